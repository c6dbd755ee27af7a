/*
 * Pins down three number-text helpers. ParseNumberText takes signed decimals, commas in groups of
 * three, exponents and surrounding spaces, and gives an empty optional for anything else.
 * ShortestNumberText writes the shortest text that parses back to the same double.
 * IsCanonicalNumberText accepts only texts that writer would produce unchanged.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavelin {
namespace {

TEST(NumberText, ParsesNumbersAndRefusesOtherTexts) {
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    // Commas must split the integer part into groups of exactly three, so 1,50 and 1,5000 fail
    // while 12,345,678.25 passes; a leading point and leading zeros are accepted, while inf, nan,
    // hex and doubled signs are not.
    const Case cases[] = {
        {"0", true, 0},          {"1500", true, 1500},     {"-3", true, -3},
        {"+7", true, 7},         {"10.5", true, 10.5},     {".5", true, 0.5},
        {" 42 ", true, 42},      {"1,500", true, 1500},    {"12,345,678.25", true, 12345678.25},
        {"1e5", true, 100000},   {"2.5E-3", true, 0.0025}, {"007", true, 7},
        {"", false, 0},          {" ", false, 0},          {"abc", false, 0},
        {"1-2", false, 0},       {"1,50", false, 0},       {"1,5000", false, 0},
        {"2020/01/05", false, 0}, {"inf", false, 0},       {"nan", false, 0},
        {"0x10", false, 0},      {"--1", false, 0},        {"1.2.3", false, 0},
        {"\xEF\xBC\x91\xEF\xBC\x92", false, 0},  // full-width "１２"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto value = ParseNumberText(c.text);
        // ASSERT rather than EXPECT, so a text that is wrongly refused ends the test before the
        // empty optional is dereferenced below.
        ASSERT_EQ(value.has_value(), c.number);
        if (c.number) {
            EXPECT_DOUBLE_EQ(*value, c.value);
        }
    }
}

TEST(NumberText, ShortestTextReadsBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    // From 1e15 up the text switches to exponent form with a sign and at least two exponent
    // digits, as 2.5e-07 also shows, while 123456789012345 still prints in full; 1/3 needs sixteen
    // digits to read back.
    const Case cases[] = {
        {0, "0"},           {1500, "1500"},     {-3, "-3"},         {10.5, "10.5"},
        {0.1, "0.1"},       {100000, "100000"}, {123456789012345, "123456789012345"},
        {0.001, "0.001"},   {1e15, "1e+15"},    {1e20, "1e+20"},    {2.5e-7, "2.5e-07"},
        {43831, "43831"},   {1.0 / 3, "0.3333333333333333"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestNumberText(c.value), c.text);
        // The written text must parse back to the identical double, not merely a close one.
        EXPECT_EQ(*ParseNumberText(ShortestNumberText(c.value)), c.value);
    }
}

TEST(NumberText, CanonicalTextsAreThoseThatRoundTrip) {
    // A text is canonical only if ShortestNumberText of its value gives it back, so leading zeros,
    // commas, trailing zeros, spaces, -0, a plus sign, exponents, a bare leading point and a
    // trailing point all fail.
    for (const char* yes : {"1500", "10.5", "-3", "0", "0.1", "43831"}) EXPECT_TRUE(IsCanonicalNumberText(yes)) << yes;
    for (const char* no : {"007", "1,500", "1.50", " 3", "-0", "+3", "1e5", "", "abc", ".5", "1."})
        EXPECT_FALSE(IsCanonicalNumberText(no)) << no;
}

}  // namespace
}  // namespace tavelin
