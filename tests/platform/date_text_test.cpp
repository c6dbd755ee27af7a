/*
 * Checks that ParseDateText accepts a four-digit year, month and day joined by one kind of
 * separator, slash or hyphen, even with spaces around, and rejects impossible dates and other
 * text, while FormatAsDate writes an accepted date zero-padded with slashes.
 */
#include <gtest/gtest.h>

#include "platform/date_text.h"

namespace tavelin {
namespace {

TEST(DateText, ReadsYearMonthDayWithOneSeparatorAndWritesThemPadded) {
    const std::pair<const char*, const char*> cases[] = {
        {"2024/5/1", "2024/05/01"},   {"2024-05-01", "2024/05/01"}, {" 2024/12/31 ", "2024/12/31"},
        {"2024/2/29", "2024/02/29"},  {"2023/2/29", nullptr},       {"2024/13/1", nullptr},
        {"2024/5-1", nullptr},        {"24/5/1", nullptr},          {"2024/05/011", nullptr},
        {"2024/5/1x", nullptr},       {"", nullptr},                {"abc", nullptr},
        {"12月頃", nullptr},
    };
    // A null expectation marks text that must not parse, which FormatAsDate then returns
    // unchanged: "2023/2/29" is no leap day and stays as written.
    for (const auto& [text, expected] : cases) {
        const std::optional<QDate> date = ParseDateText(QString::fromUtf8(text));
        EXPECT_EQ(date.has_value(), expected != nullptr) << text;
        EXPECT_EQ(FormatAsDate(QString::fromUtf8(text)), QString::fromUtf8(expected ? expected : text)) << text;
    }
}

}  // namespace
}  // namespace tavelin
