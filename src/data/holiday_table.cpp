/*
 * Builds a table of Japanese holiday names with one cell per day from kFirstYear to kLastYear,
 * each month taking 31 cells. LoadHolidayTable clears the table and sets each year's rule
 * holidays. It then adds citizens' holidays between two holidays, moves the day off of a holiday
 * falling on a Sunday to the next free day, and marks the remaining Sundays. The passes must run
 * in this order, since each one reads the cells that earlier passes set.
 */
#include "data/holiday_table.h"

#include <chrono>
#include <vector>

namespace tavelin {

HolidayCells HolidayTable;

std::string_view HolidayCells::Cell(int year, int month, int day) const {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) return {};
    // Example: kFirstYear, 21 March gives (0 × 12 + 2) × 31 + 20 = 82. Days such as 30 February
    // have cells that simply stay empty.
    return cells_[((year - kFirstYear) * 12 + month - 1) * 31 + day - 1];
}

void HolidayCells::Set(int year, int month, int day, std::string_view text) {
    // There is no range check here; callers pass only dates within the table.
    cells_[((year - kFirstYear) * 12 + month - 1) * 31 + day - 1] = text;
}

namespace {

using namespace std::chrono;

constexpr std::string_view kSunday = "◇";
constexpr std::string_view kSubstitute = "振替休日";
constexpr std::string_view kCitizens = "国民の休日";

// The spring and autumn equinox days of 2011 to 2035 (day of March, day of September).
constexpr std::array<std::array<int, 2>, 25> kEquinoxDays{{
    {21, 23}, {20, 22}, {20, 23}, {21, 23}, {21, 23}, {20, 22}, {20, 23}, {21, 23}, {21, 23},
    {20, 22}, {20, 23}, {21, 23}, {21, 23}, {20, 22}, {20, 23}, {20, 23}, {21, 23}, {20, 22},
    {20, 23}, {20, 23}, {21, 23}, {20, 22}, {20, 23}, {20, 23}, {21, 23},
}};

int NthMonday(int year, int month, unsigned n) {
    // Monday[n] picks the nth Monday of the month; n = 2 in January gives 成人の日.
    return int(unsigned(year_month_day(sys_days(year_month_weekday(
                            std::chrono::year(year) / month / Monday[n]))).day()));
}

// The holidays of one year that follow from their date or weekday rule and the equinox table.
void SetRuleHolidays(int y) {
    HolidayCells& t = HolidayTable;
    t.Set(y, 1, 1, "元日");
    t.Set(y, 1, NthMonday(y, 1, 2), "成人の日");
    t.Set(y, 2, 11, "建国記念日");
    if (y <= 2018) t.Set(y, 12, 23, "天皇誕生日");
    if (y >= 2020) t.Set(y, 2, 23, "天皇誕生日");
    // The equinox table is indexed by y − kFirstYear, so the year range must lie within its 25
    // rows.
    t.Set(y, 3, kEquinoxDays[y - HolidayCells::kFirstYear][0], "春分の日");
    t.Set(y, 4, 29, "昭和の日");
    t.Set(y, 5, 3, "憲法記念日");
    t.Set(y, 5, 4, "みどりの日");
    t.Set(y, 5, 5, "こどもの日");
    // In 2020 海の日, 山の日 and スポーツの日 fall on fixed dates instead of their usual rules.
    t.Set(y, 7, y == 2020 ? 23 : NthMonday(y, 7, 3), "海の日");
    if (y >= 2016) t.Set(y, 8, y == 2020 ? 10 : 11, "山の日");
    t.Set(y, 9, NthMonday(y, 9, 3), "敬老の日");
    t.Set(y, 9, kEquinoxDays[y - HolidayCells::kFirstYear][1], "秋分の日");
    if (y <= 2019) t.Set(y, 10, NthMonday(y, 10, 2), "体育の日");
    if (y == 2020) t.Set(y, 7, 24, "スポーツの日");
    if (y >= 2021) t.Set(y, 10, NthMonday(y, 10, 2), "スポーツの日");
    t.Set(y, 11, 3, "文化の日");
    t.Set(y, 11, 23, "勤労感謝の日");
    if (y == 2019) {
        t.Set(y, 4, 30, "天皇陛下譲位");
        t.Set(y, 5, 1, "新天皇即位");
        t.Set(y, 10, 22, "即位の日");
    }
}

std::string_view CellOf(sys_days day) {
    const year_month_day d(day);
    return HolidayTable.Cell(int(d.year()), int(unsigned(d.month())), int(unsigned(d.day())));
}

void SetCell(sys_days day, std::string_view text) {
    const year_month_day d(day);
    HolidayTable.Set(int(d.year()), int(unsigned(d.month())), int(unsigned(d.day())), text);
}

bool IsSunday(sys_days day) { return weekday(day) == Sunday; }

}  // namespace

void LoadHolidayTable() {
    HolidayTable.Clear();
    for (int y = HolidayCells::kFirstYear; y <= HolidayCells::kLastYear; ++y) SetRuleHolidays(y);

    const sys_days first = sys_days(std::chrono::year(HolidayCells::kFirstYear) / January / 1);
    const sys_days last = sys_days(std::chrono::year(HolidayCells::kLastYear) / December / 31);

    // A weekday between two rule holidays becomes a holiday itself; found before any is set,
    // so only rule holidays count as neighbours.
    std::vector<sys_days> citizens;
    // The first and last days are skipped, so both neighbours lie inside the table.
    for (sys_days d = first + days(1); d < last; d += days(1))
        if (!IsSunday(d) && CellOf(d).empty() && !CellOf(d - days(1)).empty() && !CellOf(d + days(1)).empty())
            citizens.push_back(d);
    for (sys_days d : citizens) SetCell(d, kCitizens);

    // A holiday on a Sunday moves its day off to the next day without a holiday.
    for (sys_days d = first; d <= last; d += days(1)) {
        // A Sunday that already holds 振替休日 is not moved on again. Sunday marks are set only in the
        // final pass, so no "◇" counts as a holiday here.
        if (!IsSunday(d) || CellOf(d).empty() || CellOf(d) == kSubstitute) continue;
        sys_days next = d + days(1);
        while (!CellOf(next).empty()) next += days(1);
        // A substitute that would fall past the table's last day is dropped.
        if (next <= last) SetCell(next, kSubstitute);
    }

    for (sys_days d = first; d <= last; d += days(1))
        if (IsSunday(d) && CellOf(d).empty()) SetCell(d, kSunday);
}

}  // namespace tavelin
