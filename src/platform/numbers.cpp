/*
 * Converts between texts and numbers by the runtime's rules. NumberLength measures how much of a
 * text forms a decimal number. ToNumber demands that this covers the whole trimmed text, while
 * NumericValue takes just the leading part; both read it through ParseNumber, which raises
 * overflow beyond a double. RoundToLong and ToSingle narrow doubles with range checks, and
 * SingleText writes the shortest float text. The number-text functions serve the grid and
 * workbook, where a text that is no number gives nullopt instead of a Failure.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/failure.h"

namespace tavelin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Length of the decimal number (sign, digits, point, exponent) at the start of `text`; 0 when
// there is none.
std::size_t NumberLength(std::string_view text) {
    // Digits may stand before the point, after it or both, but at least one is needed, so "." and
    // "-" give 0. For "12.5e3x" the length is 6. An exponent without digits is left out, so "1e"
    // and "1e+" give 1.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e])) ++e;
            i = e;
        }
    }
    return i;
}

double ParseNumber(std::string_view number) {
    // std::from_chars reads a leading '-' but no '+', so a plus sign is dropped first.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // Only out-of-range is checked, since callers pass only text that NumberLength has already
    // measured as a number.
    if (result.ec == std::errc::result_out_of_range) throw Failure(kOverflow);
    return value;
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

}  // namespace

double ToNumber(std::string_view text) {
    text = SkipBlanks(text);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    std::size_t length = NumberLength(text);
    // Blank text gives length 0, and trailing characters such as in "12abc" leave the length short
    // of the size; both raise 13.
    if (length == 0 || length != text.size()) throw Failure(kTypeMismatch);
    return ParseNumber(text);
}

double NumericValue(std::string_view text) {
    // Unlike ToNumber, trailing blanks and any characters after the number are ignored.
    text = SkipBlanks(text);
    std::size_t length = NumberLength(text);
    return length == 0 ? 0.0 : ParseNumber(text.substr(0, length));
}

std::int32_t RoundToLong(double value) {
    double rounded = std::nearbyint(value);  // the default rounding mode rounds a half to even
    // Written as a negated range test so that NaN, which fails every comparison, also raises
    // overflow. With the half-to-even rounding, 2.5 gives 2 and -3.5 gives -4.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        throw Failure(kOverflow);
    return static_cast<std::int32_t>(rounded);
}

float ToSingle(double value) {
    // Infinity exceeds the float maximum and raises overflow; values merely too small for a float,
    // such as 1e-50, narrow toward zero without a Failure.
    if (std::abs(value) > std::numeric_limits<float>::max()) throw Failure(kOverflow);
    return static_cast<float>(value);
}

std::string SingleText(float value) {
    char buffer[32];
    // std::to_chars with no format gives the shortest text that reads back as the same float, so
    // 0.1f gives "0.1" and not the longer digits of its double value.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// Removes the commas of "1,234,567.5" when they separate groups of three digits before the
// decimal point; returns nullopt when commas stand anywhere else.
std::optional<std::string> WithoutGroupCommas(std::string_view s) {
    // Texts without commas pass through unchanged for the caller to judge.
    if (s.find(',') == std::string_view::npos) return std::string(s);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t end = s.find_first_of(".eE", i);
    if (end == std::string_view::npos) end = s.size();
    std::string_view whole = s.substr(i, end - i);
    // A comma after the point or inside the exponent rejects the text.
    if (s.find(',', end) != std::string_view::npos) return std::nullopt;
    // whole must be d{1,3}(,ddd)+
    std::size_t first = whole.find(',');
    // The leading group needs one to three digits before the first comma, so ",123" and "1234,567"
    // fail.
    if (first == 0 || first > 3) return std::nullopt;
    for (std::size_t k = 0; k < first; ++k)
        if (!IsDigit(whole[k])) return std::nullopt;
    // Every later group is a comma and three digits. For "-1,234.5": i is 1, end is 6, whole is
    // "1,234", the group ",234" passes, and out becomes "-1234.5". "12,34" fails on its short
    // group.
    for (std::size_t k = first; k < whole.size(); k += 4) {
        if (whole[k] != ',' || k + 4 > whole.size()) return std::nullopt;
        for (std::size_t m = k + 1; m < k + 4; ++m)
            if (!IsDigit(whole[m])) return std::nullopt;
    }
    std::string out(s.substr(0, i));
    for (char c : whole)
        if (c != ',') out += c;
    out += s.substr(end);
    return out;
}

}  // namespace

std::optional<double> ParseNumberText(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return std::nullopt;
    auto plain = WithoutGroupCommas(s);
    if (!plain) return std::nullopt;
    std::string_view p = *plain;
    bool negative = false;
    // The sign is removed by hand because std::from_chars rejects '+'; checking what follows it
    // then keeps "+-1" out.
    if (p[0] == '+' || p[0] == '-') {
        negative = p[0] == '-';
        p.remove_prefix(1);
    }
    // A digit or a decimal point followed by a digit must come first: this rules out
    // "inf", "nan", a second sign and hexadecimal forms.
    if (p.empty()) return std::nullopt;
    if (!IsDigit(p[0]) && !(p[0] == '.' && p.size() > 1 && IsDigit(p[1]))) return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), value,
                                     std::chars_format::general);
    // The whole rest must be read: "1x" stops early and fails, and "1e999" fails through the
    // out-of-range error.
    if (ec != std::errc() || ptr != p.data() + p.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::string ShortestNumberText(double value) {
    // Non-finite values and zeros get fixed texts, and negative zero keeps its sign as "-0".
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    const double magnitude = std::fabs(value);
    std::to_chars_result r;
    // In this range, fixed notation without a precision gives the shortest digits that read back
    // exactly, as "1500" or "0.001"; beyond it, plain std::to_chars picks the shortest form, as
    // "1e+20".
    if (magnitude >= 1e-5 && magnitude < 1e15)
        r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

bool IsCanonicalNumberText(std::string_view text) {
    // ShortestNumberText(-0.0) is "-0", so without this check "-0" would pass the round trip.
    if (text.empty() || text == "-0") return false;
    auto value = ParseNumberText(text);
    return value && ShortestNumberText(*value) == text;
}

}  // namespace tavelin
