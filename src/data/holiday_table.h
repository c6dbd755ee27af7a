// The marks the calendars show for every day from 2011 to 2035: nothing, "◇" for a Sunday that
// is no holiday, or the name of the Japanese national holiday of that day (as known in 2019,
// with the moved holidays of 2020).
#pragma once

#include <array>
#include <string_view>

namespace tavelin {

class HolidayCells {
public:
    static constexpr int kFirstYear = 2011;
    static constexpr int kLastYear = 2035;

    // The mark of (year, month, day); empty for a day without one and for any year, month or
    // day outside the table.
    std::string_view Cell(int year, int month, int day) const;
    void Set(int year, int month, int day, std::string_view text);
    void Clear() { cells_.fill({}); }

private:
    static constexpr int kYears = kLastYear - kFirstYear + 1;
    std::array<std::string_view, kYears * 12 * 31> cells_{};
};

// The table every calendar reads; empty until LoadHolidayTable fills it.
extern HolidayCells HolidayTable;

// Writes the fixed content into HolidayTable (again the same when called again).
void LoadHolidayTable();

}  // namespace tavelin
