#include "platform/flex_grid_sort.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "platform/cp932.h"
#include "platform/numbers.h"
#include "platform/parallel.h"

namespace tavelin {

namespace {

struct GenericKey {
    bool isText = false;
    double number = 0;
    std::string bytes;
};

bool operator<(const GenericKey& a, const GenericKey& b) {
    if (a.isText != b.isText) return !a.isText;  // numbers first
    if (!a.isText) return a.number < b.number;
    return a.bytes < b.bytes;
}

// The bytes of a text made of ASCII (its code page 932 form); nothing for any other text.
std::optional<std::string> AsciiBytes(const QString& text) {
    std::string bytes(std::size_t(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) return std::nullopt;
        bytes[std::size_t(i)] = char(c);
    }
    return bytes;
}

// False when `bytes` holds a character no number text has (ParseNumberText reads only digits,
// signs, a decimal point, group commas, an exponent and surrounding spaces).
bool MayBeNumber(const std::string& bytes) {
    if (bytes.empty()) return false;
    for (char c : bytes)
        if (!((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' '))
            return false;
    return true;
}

GenericKey MakeGenericKey(const QString& text) {
    GenericKey key;
    std::optional<std::string> ascii = AsciiBytes(text);
    if (!ascii) {
        key.isText = true;
        key.bytes = Cp932SortBytes(text, false);
        return key;
    }
    // Only texts made of ASCII can read as numbers.
    if (const std::optional<double> number = MayBeNumber(*ascii) ? ParseNumberText(*ascii) : std::nullopt) {
        key.number = *number == 0 ? 0 : *number;  // -0 sorts as 0
        return key;
    }
    key.isText = true;
    key.bytes = std::move(*ascii);
    return key;
}

}  // namespace

std::string Cp932SortBytes(const QString& text, bool foldCase) {
    std::string bytes;
    if (std::optional<std::string> ascii = AsciiBytes(text)) {
        bytes = std::move(*ascii);
    } else {
        bytes = ToCp932(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
    }
    if (!foldCase) return bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (IsCp932LeadByte(b)) {
            if (i + 1 < bytes.size()) {
                unsigned char t = static_cast<unsigned char>(bytes[i + 1]);
                // Full-width Ａ-Ｚ are 0x8260-0x8279, ａ-ｚ 0x8281-0x829A.
                if (b == 0x82 && t >= 0x60 && t <= 0x79) bytes[i + 1] = static_cast<char>(t + 0x21);
            }
            ++i;
        } else if (b >= 'A' && b <= 'Z') {
            bytes[i] = static_cast<char>(b + ('a' - 'A'));
        }
    }
    return bytes;
}

namespace {

// Runs make(0) .. make(count - 1); a long column is shared out among a few threads, each making
// the keys of its own rows (the texts are only read meanwhile).
void MakeKeys(std::size_t count, const std::function<void(std::size_t)>& make) {
    ForEachInParallel(count, 4096, [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) make(i);
    });
}

}  // namespace

bool GenericLess(const QString& a, const QString& b) { return MakeGenericKey(a) < MakeGenericKey(b); }

bool NoCaseLess(const QString& a, const QString& b) {
    return Cp932SortBytes(a, true) < Cp932SortBytes(b, true);
}

namespace {

// Keys are made once per row; descending compares them the other way round, so equal keys keep
// their order in both directions.
template <class Key>
std::vector<std::size_t> PositionsByKey(const std::vector<Key>& keys, bool descending) {
    std::vector<std::size_t> positions(keys.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        return descending ? keys[b] < keys[a] : keys[a] < keys[b];
    });
    return positions;
}

}  // namespace

std::vector<std::size_t> SortedPositions(std::size_t count,
                                         const std::function<const QString&(std::size_t)>& textAt,
                                         FlexSort order) {
    const bool descending = order == FlexSort::GenericDescending || order == FlexSort::NoCaseDescending;
    if (order == FlexSort::GenericAscending || order == FlexSort::GenericDescending) {
        std::vector<GenericKey> keys(count);
        MakeKeys(count, [&](std::size_t i) { keys[i] = MakeGenericKey(textAt(i)); });
        return PositionsByKey(keys, descending);
    }
    std::vector<std::string> keys(count);
    MakeKeys(count, [&](std::size_t i) { keys[i] = Cp932SortBytes(textAt(i), true); });
    return PositionsByKey(keys, descending);
}

std::vector<std::size_t> SortedPositions(const std::vector<std::string>& noCaseKeys, bool descending) {
    return PositionsByKey(noCaseKeys, descending);
}

}  // namespace tavelin
