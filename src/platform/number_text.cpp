/*
 * Decides which texts read as numbers and writes a number back as its one canonical decimal text.
 * ParseNumberText trims spaces, strips valid group commas through WithoutGroupCommas, checks how
 * the number starts and lets std::from_chars read the rest. ShortestNumberText writes fixed
 * notation inside a middle range and shortest notation outside it. IsCanonicalNumberText ties the
 * two together by requiring an exact round trip.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cmath>

namespace tavelin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes the commas of "1,234,567.5" when they separate groups of three digits before the
// decimal point; returns nullopt when commas stand anywhere else.
std::optional<std::string> WithoutGroupCommas(std::string_view s) {
    // Texts without commas pass through unchanged for the caller's parse to judge.
    if (s.find(',') == std::string_view::npos) return std::string(s);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t end = s.find_first_of(".eE", i);
    if (end == std::string_view::npos) end = s.size();
    std::string_view whole = s.substr(i, end - i);
    // A comma in the decimal part or the exponent, as in "1.2,5", makes the text no number.
    if (s.find(',', end) != std::string_view::npos) return std::nullopt;
    // whole must be d{1,3}(,ddd)+
    std::size_t first = whole.find(',');
    if (first == 0 || first > 3) return std::nullopt;
    for (std::size_t k = 0; k < first; ++k)
        if (!IsDigit(whole[k])) return std::nullopt;
    // Each later group is a comma and three digits. For "-1,234.5": i is 1, end is 6, whole is
    // "1,234", the first comma stands at 1, the one group ",234" passes, and the result is
    // "-1234.5". "12,34" fails here because its group has only two digits.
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
    // The sign is taken off by hand because std::from_chars reads no leading '+'; the value is
    // negated at the end.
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
    // The whole rest must be consumed, so "1x" fails; an out-of-range exponent such as "1e999"
    // fails through the error code.
    if (ec != std::errc() || ptr != p.data() + p.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::string ShortestNumberText(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    const double magnitude = std::fabs(value);
    std::to_chars_result r;
    // In this range, fixed notation with no precision gives the shortest digits that read back
    // exactly, so 1500.0 gives "1500" rather than "1.5e+03"; outside it, std::to_chars picks the
    // shortest form.
    if (magnitude >= 1e-5 && magnitude < 1e15)
        r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

bool IsCanonicalNumberText(std::string_view text) {
    // "-0" is refused by name because ShortestNumberText(-0.0) gives "-0" and would otherwise pass
    // the round trip. "1.50" reads as 1.5, which writes "1.5", so it is not canonical.
    if (text.empty() || text == "-0") return false;
    auto value = ParseNumberText(text);
    return value && ShortestNumberText(*value) == text;
}

}  // namespace tavelin
