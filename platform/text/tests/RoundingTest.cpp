/*
 * Checks rounding to a number of decimals where an exact tie goes to the even digit, and its
 * two-decimal shorthand for cents.
 */
#include "platform/text/Rounding.h"

#include <gtest/gtest.h>

#include "QStringPrinter.h"

namespace {

TEST(RoundHalfEven, TiesGoToTheEvenDigitOfTheDecimalValue)
{
    // The tie is judged on the decimal value, not the binary one: 1.015 is stored slightly below
    // the tie yet gives 1.02, while 2.345 gives 2.34. Minus one decimal rounds to tens, so 125
    // becomes 120.
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.345, 2, 2.34},   {2.355, 2, 2.36},    {0.125, 2, 0.12},   {0.135, 2, 0.14},
        {2.3451, 2, 2.35},  {2.3449, 2, 2.34},   {-2.345, 2, -2.34}, {-2.355, 2, -2.36},
        {1.005, 2, 1.0},    {1.015, 2, 1.02},    {0.5, 0, 0},        {1.5, 0, 2},
        {2.5, 0, 2},        {-0.5, 0, 0},        {0.004, 2, 0},      {0.005, 2, 0},
        {0.015, 2, 0.02},   {999.995, 2, 1000},  {12345678.125, 2, 12345678.12},
        {1.23456, 4, 1.2346}, {1.00005, 4, 1.0},  {125, -1, 120},     {5, 2, 5},
        {1.1 + 1.245, 2, 2.34}, // 2.3449999999999998 in binary
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(text::RoundHalfEven(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
}

TEST(RoundHalfEven, RoundTo2IsCents)
{
    EXPECT_DOUBLE_EQ(text::RoundTo2(10.125), 10.12);
    EXPECT_DOUBLE_EQ(text::RoundTo2(10.135), 10.14);
    EXPECT_DOUBLE_EQ(text::RoundTo2(100.0 / 3), 33.33);
    EXPECT_DOUBLE_EQ(text::RoundHalfEven(0.125), 0.12) << "two decimals by default";
}

} // namespace
