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
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) throw Failure(kOverflow, "Overflow");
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
    if (length == 0 || length != text.size()) throw Failure(kTypeMismatch, "Type mismatch");
    return ParseNumber(text);
}

double NumericValue(std::string_view text) {
    text = SkipBlanks(text);
    std::size_t length = NumberLength(text);
    return length == 0 ? 0.0 : ParseNumber(text.substr(0, length));
}

std::int32_t RoundToLong(double value) {
    double rounded = std::nearbyint(value);  // the default rounding mode rounds a half to even
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        throw Failure(kOverflow, "Overflow");
    return static_cast<std::int32_t>(rounded);
}

float ToSingle(double value) {
    if (std::abs(value) > std::numeric_limits<float>::max()) throw Failure(kOverflow, "Overflow");
    return static_cast<float>(value);
}

std::string ShortestNumberText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace tavelin
