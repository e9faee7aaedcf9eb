// The month arithmetic that the derived dates and the vehicle form use.
#include "shared/LoanData.h"

#include "platform/text/Dates.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct AddTermCase {
    int months;
    const char* date;
    const char* expected;
};

void PrintTo(const AddTermCase& c, std::ostream* os)
{
    *os << c.months << " months after " << c.date;
}

class AddTermTest : public ::testing::TestWithParam<AddTermCase> {};

TEST_P(AddTermTest, KeepsTheDayOrTakesTheMonthsLastDay)
{
    const AddTermCase& c = GetParam();
    EXPECT_EQ(text::DateToStr(TdmLOANS::AddTerm(c.months, text::StrToDate(c.date))).toStdString(),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Months, AddTermTest,
    ::testing::Values(
        // Ends of months, leap years and the 1900 and 2000 centuries.
        AddTermCase{1, "01/31/2005", "02/28/2005"}, AddTermCase{1, "01/31/2004", "02/29/2004"},
        AddTermCase{12, "02/29/2000", "02/28/2001"}, AddTermCase{1, "01/31/1900", "02/28/1900"},
        AddTermCase{1, "01/31/2000", "02/29/2000"},
        // Whole years, the turn of the year and December.
        AddTermCase{0, "03/15/2005", "03/15/2005"}, AddTermCase{12, "12/15/2005", "12/15/2006"},
        AddTermCase{11, "01/10/2005", "12/10/2005"}, AddTermCase{3, "11/30/2005", "02/28/2006"},
        AddTermCase{60, "08/31/2003", "08/31/2008"}, AddTermCase{13, "12/31/2005", "01/31/2007"},
        // Negative terms count back.
        AddTermCase{-1, "03/31/2005", "02/28/2005"}, AddTermCase{-12, "01/15/2005", "01/15/2004"},
        AddTermCase{-13, "01/31/2005", "12/31/2003"}));

TEST(AddTerm, AnEmptyDateCountsAsTheZeroDate)
{
    EXPECT_EQ(TdmLOANS::AddTerm(0, QDate()), QDate(1899, 12, 30));
    EXPECT_EQ(TdmLOANS::AddTerm(2, QDate()), QDate(1900, 2, 28));
}

} // namespace
