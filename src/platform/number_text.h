// Numbers as texts: which texts read as numbers (for the grid's generic sort and the workbook
// save), and the one decimal text of a number (for cells read from workbooks).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavelin {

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
