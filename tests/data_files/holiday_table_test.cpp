// The marks of the holiday table for 2011 to 2035.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "data/holiday_table.h"

namespace tavelin {
namespace {

using namespace std::chrono;

// Each test in this suite reads the one shared HolidayTable, which is loaded once for the whole
// suite rather than once per test.
class HolidayTableTest : public ::testing::Test {
protected:
    // gtest runs this before the first test of the suite, so every HolidayTable.Cell call below
    // reads a loaded table.
    static void SetUpTestSuite() { LoadHolidayTable(); }

    // Every day of the table with its mark.
    template <class F>
    static void ForEachDay(F f) {
        // Walks every day from 2011-01-01 through 2035-12-31 inclusive: 25 years with six leap
        // years (2012 to 2032), so 9131 calls in date order.
        for (sys_days d = sys_days(2011y / January / 1); d <= sys_days(2035y / December / 31); d += days(1)) {
            const year_month_day ymd(d);
            // The casts through unsigned are needed because chrono's month and day convert only to
            // unsigned, while Cell takes plain ints.
            const int y = int(ymd.year()), m = int(unsigned(ymd.month())), day = int(unsigned(ymd.day()));
            f(y, m, day, weekday(d) == Sunday, HolidayTable.Cell(y, m, day));
        }
    }
};

// Because an unmarked day returns early, an unmarked Sunday fails the test; every Sunday must
// therefore carry either "◇" or a holiday text.
TEST_F(HolidayTableTest, CountsOfMarks) {
    std::map<std::string_view, int> byText;
    int marked = 0, sundayHolidays = 0;
    ForEachDay([&](int, int, int, bool sunday, std::string_view mark) {
        if (mark.empty()) {
            EXPECT_FALSE(sunday) << "an unmarked Sunday";
            return;
        }
        ++marked;
        ++byText[mark];
        if (mark == "◇") {
            EXPECT_TRUE(sunday);
        }
        // Counts the Sundays that carry a holiday text in place of "◇".
        if (sunday && mark != "◇") ++sundayHolidays;
    });
    // The marks split as 1706 = 1261 "◇" + 445 holiday texts. The 1261 "◇" Sundays plus the 44
    // holiday Sundays give 1305, every Sunday from 2011-01-02 to 2035-12-30.
    EXPECT_EQ(marked, 1706);
    EXPECT_EQ(byText["◇"], 1261);
    EXPECT_EQ(marked - byText["◇"], 445);
    EXPECT_EQ(sundayHolidays, 44);
    // Only the equal counts are checked here; the next test checks which days carry the substitute
    // mark.
    EXPECT_EQ(byText["振替休日"], 44);
    EXPECT_EQ(byText["国民の休日"], 4);
    // The empty mark never reaches byText, so the size counts only the distinct non-empty marks.
    EXPECT_EQ(byText.size(), 23u);  // "◇" and the 22 holiday texts
}

// ForEachDay visits days in date order, so both vectors come out chronological and can be compared
// whole against the lists.
TEST_F(HolidayTableTest, SubstituteAndCitizensHolidaysFallOnTheirListedDays) {
    std::vector<std::string> substitutes, citizens;
    ForEachDay([&](int y, int m, int d, bool, std::string_view mark) {
        // Month and day are not zero-padded, giving forms such as "2015/9/22".
        const std::string date = std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d);
        if (mark == "振替休日") substitutes.push_back(date);
        if (mark == "国民の休日") citizens.push_back(date);
    });
    EXPECT_EQ(citizens, (std::vector<std::string>{"2015/9/22", "2019/5/2", "2026/9/22", "2032/9/21"}));
    const std::vector<std::string> listed = {
        "2012/1/2",  "2012/4/30", "2012/12/24", "2013/5/6",  "2013/11/4",  "2014/5/6",  "2014/11/24",
        "2015/5/6",  "2016/3/21", "2017/1/2",   "2018/2/12", "2018/4/30",  "2018/9/24", "2018/12/24",
        "2019/5/6",  "2019/8/12", "2019/11/4",  "2020/2/24", "2020/5/6",   "2023/1/2",  "2024/2/12",
        "2024/5/6",  "2024/8/12", "2024/9/23",  "2024/11/4", "2025/2/24",  "2025/5/6",  "2025/11/24",
        "2026/5/6",  "2027/3/22", "2029/2/12",  "2029/4/30", "2029/9/24",  "2030/5/6",  "2030/8/12",
        "2030/11/4", "2031/2/24", "2031/5/6",   "2031/11/24", "2033/3/21", "2034/1/2",  "2035/2/12",
        "2035/4/30", "2035/9/24"};
    // The 44 listed dates agree with the substitute count in CountsOfMarks.
    EXPECT_EQ(substitutes, listed);
}

// Besides named days, the cases cover days outside 2011 to 2035, February 30 and months 0 and 13.
// For all of these, Cell must return an empty mark rather than fail.
TEST_F(HolidayTableTest, MarksOfParticularDays) {
    struct Case {
        int y, m, d;
        const char* mark;
    } cases[] = {
        {2012, 1, 1, "元日"},          {2012, 1, 2, "振替休日"},       {2012, 12, 23, "天皇誕生日"},
        {2012, 12, 24, "振替休日"},    {2012, 12, 30, "◇"},           {2014, 5, 4, "みどりの日"},
        {2014, 5, 5, "こどもの日"},    {2014, 5, 6, "振替休日"},       {2015, 9, 21, "敬老の日"},
        {2015, 9, 22, "国民の休日"},   {2015, 9, 23, "秋分の日"},      {2015, 8, 11, ""},
        {2016, 8, 11, "山の日"},       {2019, 4, 30, "天皇陛下譲位"},  {2019, 5, 1, "新天皇即位"},
        {2019, 5, 2, "国民の休日"},    {2019, 5, 3, "憲法記念日"},     {2019, 5, 4, "みどりの日"},
        {2019, 5, 5, "こどもの日"},    {2019, 5, 6, "振替休日"},       {2019, 10, 22, "即位の日"},
        {2019, 12, 23, ""},            {2020, 2, 23, "天皇誕生日"},    {2020, 7, 23, "海の日"},
        {2020, 7, 24, "スポーツの日"}, {2020, 8, 10, "山の日"},        {2020, 10, 12, ""},
        {2021, 7, 19, "海の日"},       {2021, 8, 11, "山の日"},        {2021, 10, 11, "スポーツの日"},
        {2021, 7, 22, ""},             {2021, 7, 23, ""},              {2019, 10, 14, "体育の日"},
        {2013, 1, 14, "成人の日"},     {2035, 12, 30, "◇"},           {2035, 12, 31, ""},
        {2024, 2, 30, ""},             {2010, 1, 1, ""},               {2036, 1, 1, ""},
        {2011, 0, 1, ""},              {2011, 13, 1, ""},              {2011, 1, 32, ""},
    };
    // The date is streamed so that a failing case names its day.
    for (const Case& c : cases)
        EXPECT_EQ(HolidayTable.Cell(c.y, c.m, c.d), c.mark) << c.y << "/" << c.m << "/" << c.d;
}

}  // namespace
}  // namespace tavelin
