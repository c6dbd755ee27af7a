// Conversions between numbers and the text the screens and the settings file hold, with the
// rules of the platform's runtime: strict conversion, leading-number value, rounding half to
// even, and the shortest decimal text of a 32-bit float.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace tavelin {

// The number the whole text spells (spaces around it ignored); a text that is not a number,
// the empty text included, raises Failure 13.
double ToNumber(std::string_view text);

// The number at the start of the text, leading white space ignored; 0 when it begins with none
// ("12abc" gives 12, "abc" 0). A number beyond the range of a double ("1e999") raises Failure 6.
double NumericValue(std::string_view text);

// `value` rounded to the nearest 32-bit integer, a half to the even one; Failure 6 outside the
// 32-bit range.
std::int32_t RoundToLong(double value);

// `value` as a 32-bit float; Failure 6 when it does not fit.
float ToSingle(double value);

// The shortest decimal text that reads back as `value` (10 gives "10", 7.5 gives "7.5").
std::string SingleText(float value);

// The value of a text that reads as a number: optional half-width spaces around, an optional
// sign, digits (groups of three may be separated by commas, as "1,500"), an optional decimal
// part and an optional exponent. Anything else (empty text, "1-2", "１２", "2020/01/05",
// "inf") is no number.
std::optional<double> ParseNumberText(std::string_view text);

// The shortest decimal text that reads back as exactly `value`: whole numbers below 10^15
// without a decimal point ("1500", "-3"), other numbers from 10^-5 to 10^15 in plain decimal
// notation ("10.5", "0.001"), and the rest in exponent notation ("1e+20", "2.5e-07").
std::string ShortestNumberText(double value);

// True when `text` is exactly ShortestNumberText of its own value, so that writing it as a
// number and reading that number back gives the same text ("1500", "10.5"; not "007",
// "1,500", "1.50", " 3" or "-0").
bool IsCanonicalNumberText(std::string_view text);

}  // namespace tavelin
