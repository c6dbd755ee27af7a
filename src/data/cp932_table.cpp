#include "data/cp932_table.h"

#include <QString>

#include <array>
#include <vector>

#include "platform/cp932.h"

namespace tavelin {

namespace {

constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kTrails = 0xFD - kFirstTrail;

// The UTF-8 form of one code page 932 character: at most three bytes (all lie in the BMP).
struct Utf8Char {
    char bytes[3] = {};
    unsigned char length = 0;  // 0 in a pair entry: the pair is no character
};

Utf8Char ToUtf8Char(std::string_view utf8) {
    Utf8Char c;
    if (utf8.size() > sizeof c.bytes) return c;
    std::copy(utf8.begin(), utf8.end(), c.bytes);
    c.length = static_cast<unsigned char>(utf8.size());
    return c;
}

// The UTF-16 form of a code page 932 character (every one lies in the BMP).
char16_t ToUtf16Char(const Utf8Char& c) {
    const QString text = QString::fromUtf8(c.bytes, c.length);
    return text.size() == 1 ? text[0].unicode() : u'\uFFFD';
}

// The UTF-8 and UTF-16 text of every single byte and of every lead-and-trail pair, taken from
// FromCp932; the lead byte of a pair that is no character decodes alone, as FromCp932 does it.
class Cp932Table {
public:
    Cp932Table() : pairs_(256 * kTrails) {
        for (unsigned b = 0; b < 256; ++b) single_[b] = ToUtf8Char(FromCp932(std::string(1, char(b))));
        // All pairs in one conversion, each followed by a NUL that splits them apart again.
        std::string joined;
        for (unsigned lead = 0x80; lead < 256; ++lead)
            if (IsCp932LeadByte(lead))
                for (unsigned trail = kFirstTrail; trail < 0xFD; ++trail) joined += {char(lead), char(trail), '\0'};
        const std::string decoded = FromCp932(joined);
        std::size_t start = 0;
        for (unsigned lead = 0x80; lead < 256; ++lead) {
            if (!IsCp932LeadByte(lead)) continue;
            for (unsigned trail = kFirstTrail; trail < 0xFD; ++trail) {
                const std::size_t end = decoded.find('\0', start);
                const std::string_view text(decoded.data() + start, end - start);
                if (text.rfind("\uFFFD", 0) != 0) pairs_[Index(lead, trail)] = ToUtf8Char(text);
                start = end + 1;
            }
        }
        for (unsigned b = 0; b < 256; ++b) single16_[b] = ToUtf16Char(single_[b]);
        pairs16_.resize(pairs_.size());
        for (std::size_t i = 0; i < pairs_.size(); ++i)
            if (pairs_[i].length != 0) pairs16_[i] = ToUtf16Char(pairs_[i]);
    }

    // Writes the UTF-8 form of `bytes` to `dst`, which has room for three bytes per input
    // byte, and returns its end.
    char* Decode(std::string_view bytes, char* dst) const {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto lead = static_cast<unsigned char>(bytes[i]);
            if (lead < 0x80) {  // ASCII stands for itself
                *dst++ = char(lead);
                ++i;
                continue;
            }
            const std::size_t pair = PairAt(bytes, i);
            const Utf8Char& c = pair ? pairs_[pair] : single_[lead];
            for (unsigned k = 0; k < c.length; ++k) *dst++ = c.bytes[k];
            i += pair ? 2 : 1;
        }
        return dst;
    }

    // The same as UTF-16, one unit per character, into `dst`, which has room for one unit per
    // input byte; returns its end.
    char16_t* Decode16(std::string_view bytes, char16_t* dst) const {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto lead = static_cast<unsigned char>(bytes[i]);
            if (lead < 0x80) {
                *dst++ = char16_t(lead);
                ++i;
                continue;
            }
            const std::size_t pair = PairAt(bytes, i);
            *dst++ = pair ? pairs16_[pair] : single16_[lead];
            i += pair ? 2 : 1;
        }
        return dst;
    }

private:
    // The table index of the pair that starts at `i` when the two bytes form a character, else 0
    // (no character's pair sits at index 0: its lead byte would be 0).
    std::size_t PairAt(std::string_view bytes, std::size_t i) const {
        if (i + 1 >= bytes.size()) return 0;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto trail = static_cast<unsigned char>(bytes[i + 1]);
        if (trail < kFirstTrail || trail >= 0xFD) return 0;
        const std::size_t index = Index(lead, trail);
        return pairs_[index].length != 0 ? index : 0;
    }

    static std::size_t Index(unsigned lead, unsigned trail) { return lead * kTrails + trail - kFirstTrail; }
    std::array<Utf8Char, 256> single_;
    std::vector<Utf8Char> pairs_;  // non-empty only for lead bytes
    std::array<char16_t, 256> single16_{};
    std::vector<char16_t> pairs16_;
};

const Cp932Table& Table() {
    static const Cp932Table table;
    return table;
}

}  // namespace

QString QStringFromCp932(std::string_view bytes) {
    if (bytes.empty()) return QString();
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t* begin = reinterpret_cast<char16_t*>(text.data());
    text.truncate(Table().Decode16(bytes, begin) - begin);
    return text;
}

void AppendFromCp932(std::string_view bytes, std::string& out) {
    const Cp932Table& table = Table();
    // Short texts (every record field) decode on the stack and are appended at their final size.
    char buffer[1024];
    if (bytes.size() * 3 <= sizeof buffer) {
        out.append(buffer, table.Decode(bytes, buffer));
        return;
    }
    const std::size_t base = out.size();
    out.resize(base + bytes.size() * 3);
    out.resize(std::size_t(table.Decode(bytes, out.data() + base) - out.data()));
}

}  // namespace tavelin
