// Conversion between the program's UTF-8 text and code page 932 (Windows-31J), the encoding of
// every text the program keeps in its own files.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

// UTF-8 to code page 932. A character that has no code page 932 form becomes "?", as does
// each malformed UTF-8 sequence. Every character costs the same, held or not.
std::string ToCp932(std::string_view utf8);
// The same from UTF-16, each character converted once and remembered: quick for many short
// texts (sort keys).
std::string ToCp932(std::u16string_view utf16);

// The code page 932 bytes of one character when it has a form that decodes back to the same
// character; empty otherwise (also for the few that ToCp932 maps one way only, such as U+00A5
// to 0x5C).
std::string Cp932Exact(char32_t ch);

// Code page 932 to UTF-8. A byte sequence that is not valid code page 932 becomes U+FFFD;
// decoding never fails and never reads past the given bytes.
std::string FromCp932(std::string_view cp932);

// True when b is the lead byte of a double-byte code page 932 character.
bool IsCp932LeadByte(unsigned char b);

// The longest prefix of the code page 932 bytes that is at most maxBytes long and does not
// end in the middle of a double-byte character.
std::string_view CutCp932(std::string_view cp932, std::size_t maxBytes);

// UTF-8 text encoded as code page 932, cut to at most maxBytes at a character boundary and
// padded with half-width spaces to exactly maxBytes.
std::string ToFixedCp932(std::string_view utf8, std::size_t maxBytes);

}  // namespace tavelin
