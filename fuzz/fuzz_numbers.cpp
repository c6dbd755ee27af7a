// The number and date parsers over any text, with the promises their callers rely on: a number
// text and a date text read back as what they were made from.
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/date_text.h"
#include "platform/failure.h"
#include "platform/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using namespace tavelin;
    try {
        const double value = ToNumber(text);
        RoundToLong(value);
    } catch (const Failure&) {
    }
    try {
        ToSingle(NumericValue(text));
    } catch (const Failure&) {
    }
    if (const std::optional<double> value = ParseNumberText(text)) {
        if (!std::isfinite(*value)) std::abort();  // "inf" and "nan" are no numbers
        const std::string shortest = ShortestNumberText(*value);
        if (ParseNumberText(shortest) != *value) std::abort();
        if (*value != 0 && !IsCanonicalNumberText(shortest)) std::abort();
    }
    if (size >= 8) {  // the bytes as a double and as a float
        double d;
        std::memcpy(&d, data, sizeof d);
        if (std::isfinite(d) && ParseNumberText(ShortestNumberText(d)) != d) std::abort();
        float f;
        std::memcpy(&f, data, sizeof f);
        if (std::isfinite(f) && static_cast<float>(*ParseNumberText(SingleText(f))) != f) std::abort();
    }

    const QString qtext = QString::fromUtf8(text.data(), static_cast<int>(size));
    if (const std::optional<QDate> date = ParseDateText(qtext)) {
        if (!date->isValid() || ParseDateText(DateText(*date)) != date) std::abort();
        if (FormatAsDate(qtext) != DateText(*date)) std::abort();
    } else if (FormatAsDate(qtext) != qtext) {
        std::abort();
    }
    return 0;
}
