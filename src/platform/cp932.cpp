#include "platform/cp932.h"

#include <iconv.h>

#include <atomic>
#include <mutex>

#include <cerrno>
#include <stdexcept>
#include <vector>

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

    // Converts in one pass; an input sequence that cannot be converted is replaced by
    // `replacement` and skipped by `skip` bytes (1 for a bad code page 932 byte, the UTF-8
    // length of an unmappable character).
    std::string Run(std::string_view in, std::string_view replacement, bool utf8Input) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char* dst = out.data();
        size_t dstLeft = out.size();
        while (srcLeft > 0) {
            if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                size_t used = dst - out.data();
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = out.size() - used;
                continue;
            }
            // EILSEQ or EINVAL (a sequence cut short at the end): replace and skip.
            size_t skip = utf8Input ? Utf8Length(static_cast<unsigned char>(*src)) : 1;
            if (skip > srcLeft) skip = srcLeft;
            src += skip;
            srcLeft -= skip;
            size_t used = dst - out.data();
            if (dstLeft < replacement.size()) {
                out.resize(out.size() * 2 + replacement.size());
                dst = out.data() + used;
                dstLeft = out.size() - used;
            }
            out.replace(used, replacement.size(), replacement);
            dst += replacement.size();
            dstLeft -= replacement.size();
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(dst - out.data());
        return out;
    }

private:
    static size_t Utf8Length(unsigned char lead) {
        if (lead >= 0xF0) return 4;
        if (lead >= 0xE0) return 3;
        if (lead >= 0xC0) return 2;
        return 1;
    }
    iconv_t cd_;
};

// The code page 932 bytes of characters of the Basic Multilingual Plane as ToCp932 converts
// them ("?" when there are none), each converted the first time any thread meets it.
class Cp932Encoding {
public:
    void Append(std::u16string_view text, std::string& out) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i];
            if (unit >= 0xD800 && unit <= 0xDFFF) {
                // A surrogate pair is one character outside the plane, a lone surrogate none:
                // neither has a code page 932 form.
                if (unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
                out += '?';
                continue;
            }
            if (!known_[unit].load(std::memory_order_acquire)) {
                const std::lock_guard lock(mutex_);
                if (!known_[unit].load(std::memory_order_relaxed)) {
                    bytes_[unit] = ToCp932(Utf8Of(unit));
                    known_[unit].store(true, std::memory_order_release);
                }
            }
            out += bytes_[unit];
        }
    }

private:
    static std::string Utf8Of(char16_t c) {
        std::string out;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
        return out;
    }
    std::vector<std::string> bytes_ = std::vector<std::string>(0x10000);  // set once, before known_
    std::vector<std::atomic<bool>> known_ = std::vector<std::atomic<bool>>(0x10000);
    std::mutex mutex_;
};

}  // namespace

std::string ToCp932(std::string_view utf8) {
    thread_local Converter c("CP932", "UTF-8");
    return c.Run(utf8, "?", true);
}

std::string ToCp932(std::u16string_view utf16) {
    static Cp932Encoding encoding;
    std::string out;
    out.reserve(utf16.size() * 2);
    encoding.Append(utf16, out);
    return out;
}

std::string FromCp932(std::string_view cp932) {
    // Plain ASCII needs no conversion; most fields of a record are.
    bool ascii = true;
    for (char ch : cp932)
        if (static_cast<unsigned char>(ch) >= 0x80) { ascii = false; break; }
    if (ascii) return std::string(cp932);
    thread_local Converter c("UTF-8", "CP932");
    return c.Run(cp932, "\xEF\xBF\xBD", false);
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
