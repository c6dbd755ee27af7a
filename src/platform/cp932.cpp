#include "platform/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "platform/text.h"

namespace tavelin {
namespace {

// One iconv conversion descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in one pass; an input byte that cannot be converted is replaced by
    // `replacement` and skipped.
    std::string Run(std::string_view in, std::string_view replacement) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char* dst = out.data();
        size_t dstLeft = out.size();
        while (srcLeft > 0) {
            if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
            const int error = errno;
            if (error == E2BIG || dstLeft < replacement.size()) {
                const size_t used = dst - out.data();
                out.resize(out.size() * 2 + replacement.size());
                dst = out.data() + used;
                dstLeft = out.size() - used;
            }
            if (error == E2BIG) continue;
            // EILSEQ or EINVAL (a sequence cut short at the end): replace and skip one byte.
            ++src;
            --srcLeft;
            std::copy(replacement.begin(), replacement.end(), dst);
            dst += replacement.size();
            dstLeft -= replacement.size();
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(dst - out.data());
        return out;
    }

private:
    iconv_t cd_;
};

// ---- encoding -------------------------------------------------------------------------------
//
// iconv stops at every character it cannot convert and then works its way back through its
// buffers, which costs tens of microseconds each time; so text is encoded one character at a
// time through a table, and iconv converts each character of the table once, alone.

// One entry per character of the Basic Multilingual Plane, filled the first time the character
// is met: 0 not yet known; otherwise kKnown, the byte count in bits 16 and 17 (0: no code page
// 932 form), the bytes in bits 0 to 15, and kExact when they decode back to the character.
// An entry only ever goes from 0 to its one value, so threads may share the table.
constexpr std::uint32_t kKnown = 1u << 31;
constexpr std::uint32_t kExact = 1u << 30;
std::atomic<std::uint32_t> encodeTable[0x10000];

std::uint32_t LookUpCp932(char32_t ch) {
    std::string utf8;
    AppendUtf8(utf8, ch);
    thread_local Converter converter("CP932", "UTF-8");
    const std::string bytes = converter.Run(utf8, "");
    std::uint32_t entry = kKnown;
    if (bytes.size() == 1 || bytes.size() == 2) {
        entry |= static_cast<std::uint32_t>(bytes.size()) << 16;
        for (unsigned char b : bytes) entry = (entry & ~0xFFFFu) | ((entry << 8) & 0xFF00u) | b;
        if (FromCp932(bytes) == utf8) entry |= kExact;
    }
    return entry;
}

std::uint32_t Cp932Entry(char32_t ch) {
    if (ch > 0xFFFF) return kKnown;  // code page 932 holds characters of the BMP only
    std::atomic<std::uint32_t>& slot = encodeTable[ch];
    std::uint32_t entry = slot.load(std::memory_order_relaxed);
    if (entry == 0) {
        entry = LookUpCp932(ch);
        slot.store(entry, std::memory_order_relaxed);
    }
    return entry;
}

int EntryLength(std::uint32_t entry) { return static_cast<int>((entry >> 16) & 3); }

void AppendEntryBytes(std::uint32_t entry, std::string& out) {
    if (EntryLength(entry) == 2) out += static_cast<char>((entry >> 8) & 0xFF);
    out += static_cast<char>(entry & 0xFF);
}

// The character's code page 932 bytes, or "?" when it has none.
void AppendEncoded(std::uint32_t entry, std::string& out) {
    if (EntryLength(entry) == 0) out += '?';
    else AppendEntryBytes(entry, out);
}

// The length of a UTF-8 sequence by its first byte, as far as it is skipped when invalid.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Decodes the UTF-8 sequence at the start of `in`: its character and length, or length 0 when
// it is not the shortest form of a Unicode scalar value.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view in) {
    const auto lead = static_cast<unsigned char>(in[0]);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = Utf8Length(lead);
    if (length == 1 || lead >= 0xF5 || in.size() < length) return {0, 0};
    char32_t ch = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(in[k]);
        if ((b & 0xC0) != 0x80) return {0, 0};
        ch = (ch << 6) | (b & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < kSmallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {0, 0};
    return {ch, length};
}

}  // namespace

std::string ToCp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [ch, length] = DecodeUtf8(utf8.substr(i));
        if (length == 0) {
            out += '?';
            i += std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
            continue;
        }
        i += length;
        AppendEncoded(Cp932Entry(ch), out);
    }
    return out;
}

std::string Cp932Exact(char32_t ch) {
    std::string out;
    const std::uint32_t entry = Cp932Entry(ch);
    if ((entry & kExact) != 0) AppendEntryBytes(entry, out);
    return out;
}

std::string ToCp932(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 2);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate pair is one character outside the plane, a lone surrogate none:
            // neither has a code page 932 form.
            if (unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) ++i;
            out += '?';
            continue;
        }
        AppendEncoded(Cp932Entry(unit), out);
    }
    return out;
}

std::string FromCp932(std::string_view cp932) {
    // Plain ASCII needs no conversion; most fields of a record are.
    bool ascii = true;
    for (char ch : cp932)
        if (static_cast<unsigned char>(ch) >= 0x80) { ascii = false; break; }
    if (ascii) return std::string(cp932);
    thread_local Converter c("UTF-8", "CP932");
    return c.Run(cp932, "\xEF\xBF\xBD");
}

bool IsCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::string_view CutCp932(std::string_view cp932, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < cp932.size()) {
        std::size_t len = IsCp932LeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
        if (i + len > maxBytes) break;
        i += len;
    }
    return cp932.substr(0, std::min(i, cp932.size()));
}

std::string ToFixedCp932(std::string_view utf8, std::size_t maxBytes) {
    std::string field(CutCp932(ToCp932(utf8), maxBytes));
    field.resize(maxBytes, ' ');
    return field;
}

}  // namespace tavelin
