// Text normalisations shared by every screen and by the record readers.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

// Upper case, then full width to half width as the Japanese locale maps it: full-width ASCII
// forms, the ideographic space, katakana (voiced ones as base letter plus separate mark) and
// the punctuation 。「」、・ー become half width; hiragana and kanji stay.
std::string ToUpperNarrow(std::string_view utf8);
// Full width to half width alone, as ToUpperNarrow maps it; upper and lower case stay.
std::string ToNarrow(std::string_view utf8);

// A text read from a fixed-width field: everything from the first NUL on is dropped, then
// half-width spaces are removed at both ends; other white space stays.
std::string TrimFixedField(std::string_view field);

// What a one-line text keeps of `text`: everything before its first line break (CR or LF).
inline std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

// Appends the UTF-8 form of one Unicode character.
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace tavelin
