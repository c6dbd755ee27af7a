#include "platform/flex_grid_sort.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "platform/cp932.h"
#include "platform/numbers.h"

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

bool IsAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

std::optional<double> NumberOf(const QString& text) {
    // Only texts made of ASCII can read as numbers.
    if (text.isEmpty() || !IsAscii(text)) return std::nullopt;
    const QByteArray latin = text.toLatin1();
    return ParseNumberText(std::string_view(latin.constData(), latin.size()));
}

GenericKey MakeGenericKey(const QString& text) {
    GenericKey key;
    if (auto number = NumberOf(text)) {
        key.number = *number;
        if (key.number == 0) key.number = 0;  // -0 sorts as 0
    } else {
        key.isText = true;
        key.bytes = Cp932SortBytes(text, false);
    }
    return key;
}

}  // namespace

std::string Cp932SortBytes(const QString& text, bool foldCase) {
    std::string bytes;
    if (IsAscii(text)) {
        const QByteArray latin = text.toLatin1();
        bytes.assign(latin.constData(), latin.size());
    } else {
        const QByteArray utf8 = text.toUtf8();
        bytes = ToCp932(std::string_view(utf8.constData(), utf8.size()));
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

bool GenericLess(const QString& a, const QString& b) { return MakeGenericKey(a) < MakeGenericKey(b); }

bool NoCaseLess(const QString& a, const QString& b) {
    return Cp932SortBytes(a, true) < Cp932SortBytes(b, true);
}

std::vector<std::size_t> SortedPositions(std::size_t count,
                                         const std::function<const QString&(std::size_t)>& textAt,
                                         FlexSort order) {
    std::vector<std::size_t> positions(count);
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    const bool descending = order == FlexSort::GenericDescending || order == FlexSort::NoCaseDescending;
    // Keys are made once per row; descending compares them the other way round, so equal keys
    // keep their order in both directions.
    auto sortBy = [&](const auto& keys) {
        std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
            return descending ? keys[b] < keys[a] : keys[a] < keys[b];
        });
    };
    if (order == FlexSort::GenericAscending || order == FlexSort::GenericDescending) {
        std::vector<GenericKey> keys(count);
        for (std::size_t i = 0; i < count; ++i) keys[i] = MakeGenericKey(textAt(i));
        sortBy(keys);
    } else {
        std::vector<std::string> keys(count);
        for (std::size_t i = 0; i < count; ++i) keys[i] = Cp932SortBytes(textAt(i), true);
        sortBy(keys);
    }
    return positions;
}

}  // namespace tavelin
