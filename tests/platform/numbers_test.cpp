// Number conversions of screen and file text.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/date_text.h"
#include "platform/failure.h"
#include "platform/numbers.h"

namespace tavelin {
namespace {

// Runs f and returns the number of the Failure it throws, or 0 when it returns normally;
// exceptions of other types pass through.
int FailureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

TEST(Numbers, StrictConversionTakesOnlyAWholeNumberText) {
    const std::pair<const char*, double> numbers[] = {{"12", 12},    {" 7.5 ", 7.5}, {"-3", -3},
                                                      {"+4", 4},     {".5", 0.5},    {"1e3", 1000}};
    // ToNumber allows surrounding spaces, a sign, a bare leading point and an exponent, but the
    // whole text must be one number; otherwise it throws kTypeMismatch.
    for (auto [text, value] : numbers) EXPECT_EQ(ToNumber(text), value) << text;
    for (const char* text : {"", " ", "abc", "12abc", "1 2", "inf", "nan", "-", "."})
        EXPECT_EQ(FailureOf([&] { ToNumber(text); }), kTypeMismatch) << text;
}

TEST(Numbers, NumericValueIsTheNumberAtTheStart) {
    // NumericValue reads the longest number at the start and gives 0 when there is none: 1e has no
    // exponent digits and reads as 1, and inf and Label1 read as 0.
    const std::pair<const char*, double> cases[] = {{"12abc", 12}, {"abc", 0}, {"", 0},     {"  -3.5x", -3.5},
                                                    {"1e", 1},     {"1e2x", 100}, {"Label1", 0}, {"inf", 0}};
    for (auto [text, value] : cases) EXPECT_EQ(NumericValue(text), value) << text;
}

TEST(Numbers, RoundingHalvesToEvenAndOverflow) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and -0.5 gives 0.
    const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {12.4, 12}, {12.6, 13}, {-0.5, 0}};
    for (auto [value, rounded] : cases) EXPECT_EQ(RoundToLong(value), rounded) << value;
    // 2147483648 is one past the largest 32-bit signed integer and already overflows; NaN is
    // reported as overflow too, as is 1e39, which is beyond the largest float.
    EXPECT_EQ(FailureOf([] { RoundToLong(2147483648.0); }), kOverflow);
    EXPECT_EQ(FailureOf([] { RoundToLong(std::nan("")); }), kOverflow);
    EXPECT_EQ(FailureOf([] { ToSingle(1e39); }), kOverflow);
}

TEST(Numbers, ShortestText) {
    // SingleText prints the shortest text of the float itself, so 0.1f gives 0.1 and not the
    // longer digits of the same value widened to double.
    EXPECT_EQ(SingleText(10), "10");
    EXPECT_EQ(SingleText(7.5f), "7.5");
    EXPECT_EQ(SingleText(0.1f), "0.1");
    EXPECT_EQ(SingleText(-3), "-3");
}

TEST(DateText, DatesWithOrWithoutLeadingZerosBecomeYyyyMmDd) {
    // Valid dates get two-digit month and day, slashes and no surrounding spaces; an impossible
    // date such as 2024/2/30, mixed separators and non-dates come back exactly as given.
    const std::pair<const char*, const char*> cases[] = {
        {"2024/5/1", "2024/05/01"}, {"2024-06-30", "2024/06/30"}, {" 2024/12/31 ", "2024/12/31"},
        {"2024/2/30", "2024/2/30"}, {"abc", "abc"},               {"", ""},
        {"2024/5-1", "2024/5-1"},   {"2024/03/01", "2024/03/01"}, {"2024/02/30", "2024/02/30"},
        {"0000/01/01", "0000/01/01"}};
    for (auto [text, formatted] : cases) EXPECT_EQ(FormatAsDate(text), formatted) << text;
}

}  // namespace
}  // namespace tavelin
