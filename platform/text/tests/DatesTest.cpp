/*
 * Holds the text layer's dates to tables of input and expected value: reading month-first text,
 * writing it back, and stepping by months and days. Each text to be read goes through both the
 * throwing and the Try... form, so the two must accept and refuse the same texts. A null QDate
 * counts as 12/30/1899 when printed and when days are counted. The tests share no state and can
 * run in any order.
 */
#include "platform/text/Dates.h"

#include <gtest/gtest.h>

#include "QStringPrinter.h"

namespace {

using namespace text;

TEST(StrToDate, ReadsMonthFirstDates)
{
    // The years 49 and 50 fix where a two-digit year changes century: 49 reads as 2049, 50 as
    // 1950. Blanks and tabs around the date are ignored, and leading zeros are optional.
    const struct {
        const char* text;
        QDate expected;
    } cases[] = {
        {"01/05/2005", QDate(2005, 1, 5)},
        {"1/5/2005", QDate(2005, 1, 5)},
        {"12/31/1999", QDate(1999, 12, 31)},
        {"  02/29/2004 ", QDate(2004, 2, 29)},
        {"\t3/7/05", QDate(2005, 3, 7)},
        {"03/07/49", QDate(2049, 3, 7)},
        {"03/07/50", QDate(1950, 3, 7)},
        {"03/07/99", QDate(1999, 3, 7)},
        {"03/07/00", QDate(2000, 3, 7)},
        {"09/09/9999", QDate(9999, 9, 9)},
        {"12/30/1899", QDate(1899, 12, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToDate(QString::fromLatin1(c.text)), c.expected);
        QDate d;
        EXPECT_TRUE(TryStrToDate(QString::fromLatin1(c.text), d));
        EXPECT_EQ(d, c.expected);
    }
}

TEST(StrToDate, RejectsAnythingElseWithTheMessage)
{
    // Near misses: 02/29 in a year without one, a three-digit year, year 0000, a sign, an empty
    // part, a fourth part and a trailing letter.
    const char* bad[] = {"",          " ",          "12a",        "13/01/2005", "02/30/2005",
                         "02/29/2005", "00/10/2005", "10/00/2005", "1/5",        "1/5/2005/1",
                         "2005-01-05", "1/5/205",    "1/5/0000",   "a/b/cdef",   "01.05.2005",
                         "1//2005",    "+1/5/2005",  "01/05/2005x"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const QString s = QString::fromLatin1(text);
        // Starts from a real date, so a failed call that cleared the value would show up as well
        // as one that half filled it.
        QDate d(2001, 1, 1);
        EXPECT_FALSE(TryStrToDate(s, d));
        EXPECT_EQ(d, QDate(2001, 1, 1)) << "a failed conversion leaves the date alone";
        try {
            StrToDate(s);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid date").arg(s));
        }
    }
}

TEST(DateToStr, PrintsMonthFirstAndNullAsDateValueZero)
{
    EXPECT_EQ(DateToStr(QDate(2005, 1, 5)), "01/05/2005");
    EXPECT_EQ(DateToStr(QDate(1999, 12, 31)), "12/31/1999");
    EXPECT_EQ(DateToStr(QDate()), "12/30/1899");
    EXPECT_EQ(DateToStr(DateValueZero()), "12/30/1899");
    EXPECT_EQ(DateToStr(NoDateEntered()), "09/09/9999");
    // What DateToStr writes, StrToDate reads back.
    for (const QDate& d : {QDate(2005, 1, 5), QDate(1950, 6, 30), NoDateEntered()})
        EXPECT_EQ(StrToDate(DateToStr(d)), d);
}

TEST(DateArithmetic, LeapYearsAndMonthEnds)
{
    // 1900 and 2100 divide by 100 but not by 400 and so are common years; 2000 divides by 400 and
    // is a leap year.
    const struct {
        int year;
        bool leap;
    } years[] = {{2004, true}, {2005, false}, {1900, false}, {2000, true}, {2100, false}};
    for (const auto& y : years)
        EXPECT_EQ(IsLeapYear(y.year), y.leap) << y.year;

    EXPECT_EQ(LastDayOfMonth(QDate(2004, 2, 10)), QDate(2004, 2, 29));
    EXPECT_EQ(LastDayOfMonth(QDate(2005, 2, 1)), QDate(2005, 2, 28));
    EXPECT_EQ(LastDayOfMonth(QDate(2005, 12, 31)), QDate(2005, 12, 31));
    EXPECT_EQ(LastDayOfMonth(QDate(2005, 4, 15)), QDate(2005, 4, 30));
    EXPECT_EQ(DaysInMonth(2004, 2), 29);
    // A month outside 1 to 12 gives 0 days here, not an exception.
    EXPECT_EQ(DaysInMonth(2005, 13), 0);
}

TEST(DateArithmetic, IncMonthClampsTheDay)
{
    // A day the target month lacks becomes its last day, so January 31 plus one month is February
    // 28, or 29 in 2004. Thirteen months back from January 2005 crosses two year starts, to
    // December 2003.
    const struct {
        QDate from;
        int months;
        QDate expected;
    } cases[] = {
        {QDate(2005, 1, 31), 1, QDate(2005, 2, 28)},
        {QDate(2004, 1, 31), 1, QDate(2004, 2, 29)},
        {QDate(2005, 3, 31), -1, QDate(2005, 2, 28)},
        {QDate(2005, 1, 15), 12, QDate(2006, 1, 15)},
        {QDate(2005, 11, 30), 3, QDate(2006, 2, 28)},
        {QDate(2005, 5, 31), 0, QDate(2005, 5, 31)},
        {QDate(2005, 1, 5), -13, QDate(2003, 12, 5)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncMonth(c.from, c.months), c.expected) << DateToStr(c.from).toStdString() << " " << c.months;
}

TEST(DateArithmetic, EncodeDateAndDaysBetween)
{
    EXPECT_EQ(EncodeDate(2005, 2, 28), QDate(2005, 2, 28));
    // Years 0 and 10000 lie just outside the accepted range.
    for (auto [y, m, d] : {std::tuple{2005, 2, 29}, {2005, 13, 1}, {2005, 0, 1}, {0, 1, 1}, {10000, 1, 1}})
        EXPECT_THROW(EncodeDate(y, m, d), EConvertError) << y << "-" << m << "-" << d;

    // 31 days of January and 28 of February make 59; swapping the dates gives the same count,
    // never a negative one.
    EXPECT_EQ(DaysBetween(QDate(2005, 1, 1), QDate(2005, 3, 1)), 59);
    EXPECT_EQ(DaysBetween(QDate(2005, 3, 1), QDate(2005, 1, 1)), 59);
    EXPECT_EQ(DaysBetween(QDate(2005, 1, 1), QDate(2005, 1, 1)), 0);
    // The null date stands for 12/30/1899, two days before 1/1/1900.
    EXPECT_EQ(DaysBetween(QDate(), QDate(1900, 1, 1)), 2);
}

} // namespace
