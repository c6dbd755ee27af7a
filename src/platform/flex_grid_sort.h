// The grid's four sort orders, as keys computed once per sort.
//
// Generic order: a text that reads as a number (ParseNumberText) sorts as that number, every
// number before every other text, other texts (the empty text first) by their code page 932
// bytes. This is a strict weak ordering, so sorting never misbehaves on mixed columns.
// Case-insensitive text order: code page 932 bytes with the letters A-Z and Ａ-Ｚ folded to
// a-z and ａ-ｚ; it reproduces the order of the built-in comment templates.
// Descending orders are the exact reverse; rows with equal keys keep their order (stable).
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tavelin {

// The values are those of the original control's sort settings.
enum class FlexSort : int {
    GenericAscending = 1,
    GenericDescending = 2,
    NoCaseAscending = 5,
    NoCaseDescending = 6,
};

// The code page 932 bytes of `text`, with letters folded to lower case when `foldCase` is set
// (only lead bytes and single-byte letters are folded, never the second byte of a pair).
std::string Cp932SortBytes(const QString& text, bool foldCase);

// The comparisons behind the orders, for tests and for screens that compare two texts.
bool GenericLess(const QString& a, const QString& b);
bool NoCaseLess(const QString& a, const QString& b);

// The positions 0..count-1 in the order they are to stand after a stable sort of the texts
// `textAt(0)` .. `textAt(count - 1)` in `order`. Keys are computed once per text.
std::vector<std::size_t> SortedPositions(std::size_t count,
                                         const std::function<const QString&(std::size_t)>& textAt,
                                         FlexSort order);
// The same for keys already made with Cp932SortBytes(text, true): the case-insensitive orders.
std::vector<std::size_t> SortedPositions(const std::vector<std::string>& noCaseKeys, bool descending);

}  // namespace tavelin
