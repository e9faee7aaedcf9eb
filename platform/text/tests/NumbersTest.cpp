/*
 * Checks reading and writing of floating point and whole numbers: accepted texts with their
 * values, refused texts with the exact message, and the printed form of a value. Refusals go
 * through one helper that tries the Try... form first and the throwing form second, for either
 * number type.
 */
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include "QStringPrinter.h"

namespace {

using namespace text;

// A rejected text: the Try... form says false and leaves the value alone, the
// throwing form raises EConvertError with the class library's message.
template <typename T>
void ExpectRejected(const char* text, bool (*tryConvert)(const QString&, T&), T (*convert)(const QString&),
                    const char* kind)
{
    SCOPED_TRACE(text);
    // 42 converts to int and double alike, and none of the refused texts could yield it.
    T v = 42;
    EXPECT_FALSE(tryConvert(text, v));
    EXPECT_EQ(v, 42);
    try {
        convert(text);
        // Without this a conversion that returned normally would pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid %2").arg(text, kind));
    }
}

TEST(StrToFloat, ReadsPlainNumbers)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"0", 0},        {"12.5", 12.5},   {" -3.25 ", -3.25}, {"+7", 7},   {".5", 0.5},
        {"5.", 5},       {"1e3", 1000},    {"2.5E-2", 0.025},  {"1000000.01", 1000000.01},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.expected) << c.text;
        double v = -1;
        EXPECT_TRUE(TryStrToFloat(c.text, v)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.expected) << c.text;
    }
}

TEST(StrToFloat, RejectsWhatIsNotANumber)
{
    // Group separators, currency and percent signs are refused, as are "nan" and "inf", which the
    // C library would read. "1e999" is well formed but too large for a double.
    for (const char* text : {"", "  ", "1,000", "$10", "12a", "1.2.3", "-", ".", "e5", "1e", "nan",
                             "inf", "1e999", "1 000", "--1", "12%"})
        ExpectRejected<double>(text, TryStrToFloat, StrToFloat, "floating point value");
}

TEST(StrToInt, ReadsAndRejects)
{
    // Leading zeros do not mean octal: "007" is 7. The lowest int is written as a subtraction
    // because 2147483648 itself does not fit an int.
    const struct {
        const char* text;
        int expected;
    } good[] = {{"0", 0}, {"42", 42}, {" -17 ", -17}, {"+5", 5}, {"007", 7},
                {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& c : good)
        EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;

    // 2147483648 is one past the largest int and must be refused, not wrapped.
    for (const char* text : {"", " ", "1,000", "$10", "12a", "1.5", "0x10", "2147483648", "1e3", "- 1"})
        ExpectRejected<int>(text, TryStrToInt, StrToInt, "integer value");
}

TEST(FloatToStr, ShortestFormUpTo15Digits)
{
    // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3. The exponent form starts at 1E15
    // above and is in use at 1E-5 below, while 0.0001 is still plain; negative zero loses its
    // sign.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},           {1.5, "1.5"},          {-1.5, "-1.5"},        {100, "100"},
        {0.1 + 0.2, "0.3"}, {1234567.891, "1234567.891"}, {0.0001, "0.0001"}, {0.00001, "1E-5"},
        {1e15, "1E15"},     {123456789012345, "123456789012345"}, {1.5e20, "1.5E20"},
        {-0.0, "0"},        {2.675, "2.675"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
    // What FloatToStr writes, StrToFloat reads back.
    for (double v : {1.5, -0.025, 1e-7, 98765.4321})
        EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(v)), v);
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(1234567890123LL), "1234567890123");
}

} // namespace
