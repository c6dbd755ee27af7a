/*
 * Narrows text to halfwidth forms with ICU's Fullwidth-Halfwidth transliterator, optionally
 * uppercasing it first; it also trims fixed-width text fields and appends code points as UTF-8.
 * ToUpperNarrow and ToNarrow both go through Narrowed, which converts UTF-8 to an ICU string,
 * transforms it and converts it back.
 */
#include "platform/text.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/locid.h>

#include <memory>

namespace tavelin {

namespace {

const icu::Transliterator* NarrowTransliterator() {
    // Built once, on first use; if ICU cannot create it, nullptr is kept and Narrowed leaves the
    // width of the text unchanged.
    static const std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Fullwidth-Halfwidth", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return transliterator.get();
}

std::string Narrowed(std::string_view utf8, bool upper) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Uppercasing follows Japanese locale rules and comes before narrowing.
    if (upper) text.toUpper(icu::Locale::getJapanese());
    if (const icu::Transliterator* narrow = NarrowTransliterator()) narrow->transliterate(text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace

std::string ToUpperNarrow(std::string_view utf8) { return Narrowed(utf8, true); }

std::string ToNarrow(std::string_view utf8) { return Narrowed(utf8, false); }

std::string TrimFixedField(std::string_view field) {
    // Cuts at the first NUL, then strips spaces at both ends: "  AB \0xx" gives "AB", and an
    // all-space field gives an empty string.
    std::size_t nul = field.find('\0');
    if (nul != std::string_view::npos) field = field.substr(0, nul);
    std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = field.find_last_not_of(' ');
    return std::string(field.substr(first, last - first + 1));
}

void AppendUtf8(std::string& out, char32_t ch) {
    // Example: U+00E9 takes the two-byte branch, giving 0xC3 0xA9.
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

}  // namespace tavelin
