/*
 * Checks FormatCellText against a table of cell text, format and expected display. Grouped and
 * fixed-decimal number formats round the value. Date formats rewrite slash, dash and date-time
 * text to the pattern. Text that is no number or date, an impossible date, or an empty format
 * comes back unchanged.
 */
#include "platform/grid_format.h"

#include <gtest/gtest.h>

namespace tavelin {
namespace {

TEST(GridFormat, NumberAndDateFormats) {
    struct Case {
        const char* text;
        const char* format;
        const char* shown;
    };
    // Under #,##0, 1500.6 gives 1,501 and 2.5 gives 3, so this formatting rounds halves up, unlike
    // RoundToLong, which gives 2 for 2.5.
    const Case cases[] = {
        {"1500", "#,##0", "1,500"},
        {"1234567", "#,##0", "1,234,567"},
        {"-1200", "#,##0", "-1,200"},
        {"0", "#,##0", "0"},
        {"1500.6", "#,##0", "1,501"},
        {"1,500", "#,##0", "1,500"},
        {"500円", "#,##0", "500円"},
        {"", "#,##0", ""},
        {"abc", "#,##0", "abc"},
        {"1311", "###,###,##0", "1,311"},
        {"33.333", "###0.0", "33.3"},
        {"0", "###0.0", "0.0"},
        {"2.5", "#,##0", "3"},
        {"2020/1/5", "yyyy/mm/dd", "2020/01/05"},
        {"2020-01-05", "yyyy/mm/dd", "2020/01/05"},
        {"2020/01/05 10:30", "yyyy/mm/dd", "2020/01/05"},
        {"2020/01/05 10:30", "yyyy/mm/dd hh:mm:ss", "2020/01/05 10:30:00"},
        {"2020/02/30", "yyyy/mm/dd", "2020/02/30"},
        {"未定", "yyyy/mm/dd", "未定"},
        {"1500", "", "1500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCellText(QString::fromUtf8(c.text), QString::fromUtf8(c.format)), QString::fromUtf8(c.shown))
            << c.text << " with " << c.format;
}

}  // namespace
}  // namespace tavelin
