// The borrower's name in its forms and the address block LINE2 to LINE4,
// as pure functions and as calculated fields of a query.
#include "shared/NameAddress.h"

#include "shared/tests/ReportsTestSupport.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>

namespace {

using names::NameForm;

// Runs tables of stored name and address parts through the pure functions, then checks the same
// rules on two loans read through a query. Each table row carries its input, its expected results
// and a label that names it on failure. The query case adds what the functions alone can't show:
// the cut to a width and a calculation handler that was already set.
struct NameCase {
    const char* what;
    QString first, middle, last;
    QString plain, withMiddle, firstAndLast;
};

TEST(NameAddress, CustomerNameInItsForms)
{
    // Parts are trimmed first. A blank first name drops the middle initial too, except that
    // FirstAndLast keeps its separating space and gives " LEE". An empty middle initial leaves
    // both spaces, as in "ANN  LEE".
    const NameCase cases[] = {
        {"first, middle and last", "ANN", "M", "LEE", "ANN LEE", "ANN M LEE", "ANN LEE"},
        {"first name empty", "", "M", "LEE", "LEE", "LEE", " LEE"},
        {"first name blanks only", "   ", "M", " LEE ", "LEE", "LEE", " LEE"},
        {"middle initial empty", "ANN", "", "LEE", "ANN LEE", "ANN  LEE", "ANN LEE"},
        {"padded fixed-width parts", "ANN       ", "M ", "LEE            ", "ANN LEE", "ANN M LEE", "ANN LEE"},
        {"no last name", "ANN", "", "", "ANN ", "ANN  ", "ANN "},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(names::CustomerName(c.first, c.middle, c.last, NameForm::Plain), c.plain) << c.what;
        EXPECT_EQ(names::CustomerName(c.first, c.middle, c.last, NameForm::WithMiddleInitial), c.withMiddle)
            << c.what;
        EXPECT_EQ(names::CustomerName(c.first, c.middle, c.last, NameForm::FirstAndLast), c.firstAndLast)
            << c.what;
    }
}

struct AddressCase {
    const char* what;
    QString line1, line2;
    QString expect2, expect3, expect4;
};

TEST(NameAddress, AddressBlockMovesTheCityLineUpWhenLineTwoIsBlank)
{
    const QString city = names::CityLine(" SPRINGFIELD ", "IL", "62701 1234");
    EXPECT_EQ(city, "SPRINGFIELD, IL 62701 1234");
    const AddressCase cases[] = {
        {"address line 2 present", "12 MAIN ST", "APT 4", "12 MAIN ST", "APT 4", city},
        {"address line 2 empty", "12 MAIN ST", "", "12 MAIN ST", city, " "},
        {"address line 2 blanks only", "12 MAIN ST", "    ", "12 MAIN ST", city, " "},
        {"line 1 kept as stored", " 12 MAIN ST  ", "", " 12 MAIN ST  ", city, " "},
    };
    for (const AddressCase& c : cases) {
        const names::AddressBlock b = names::Address(c.line1, c.line2, city);
        EXPECT_EQ(b.line2, c.expect2) << c.what;
        EXPECT_EQ(b.line3, c.expect3) << c.what;
        EXPECT_EQ(b.line4, c.expect4) << c.what;
    }
}

// The fields on a query over the loan database: computed per row, cut to
// their widths, after the query's own calculation.
TEST(NameAddress, CalculatedFieldsOfAQuery)
{
    testsupport::LoanFixture f;
    // No address is set here, so the street and city expected below are the fixture's defaults.
    testsupport::LoanArgs plain;
    plain.loan = "1001";
    plain.firstName = "";
    plain.lastName = "CARTER";
    f.AddLoan(plain);
    testsupport::LoanArgs longName;
    longName.loan = "1002";
    longName.firstName = "MAXIMILIAN";
    longName.lastName = "VANDERSTRAATEN";
    longName.columns = {{"ADDRESSLINE2", "SUITE 100"}};
    f.AddLoan(longName);

    db::Query q(f.Db());
    // The rows are checked by position, so the order by loan number matters.
    q.SetSQL("SELECT LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME, ADDRESSLINE1, ADDRESSLINE2, CITY, STATE, "
             "ZIPCODE FROM LOANS ORDER BY LOAN");
    int earlier = 0;
    // Set before the name and address fields are added, since a later assignment would replace the
    // handler in place. The counter shows that adding them keeps this one running.
    q.OnCalcFields = [&](db::DataSet&) { ++earlier; };
    names::NameAddressFields fields;
    fields.form = NameForm::WithMiddleInitial;
    fields.nameWidth = 20;
    fields.lineWidth = 40;
    names::AddNameAndAddressFields(q, fields);
    q.Open();

    EXPECT_EQ(q.FieldByName("CUSTOMERNAME").AsString(), "CARTER");
    EXPECT_EQ(q.FieldByName("LINE2").AsString(), "12 MAIN ST");
    EXPECT_EQ(q.FieldByName("LINE3").AsString(), "SPRINGFIELD, IL 62701 1234");
    EXPECT_EQ(q.FieldByName("LINE4").AsString(), " ");
    q.Next();
    // The full name has 10 + 2 + 14 = 26 characters, with two spaces for the missing initial; the
    // width of 20 leaves "MAXIMILIAN  VANDERST".
    EXPECT_EQ(q.FieldByName("CUSTOMERNAME").AsString(), QString("MAXIMILIAN  VANDERSTRAATEN").left(20));
    EXPECT_EQ(q.FieldByName("LINE3").AsString(), "SUITE 100");
    EXPECT_EQ(q.FieldByName("LINE4").AsString(), "SPRINGFIELD, IL 62701 1234");
    // Only that it ran is checked, as the number of calculations per row is not fixed here.
    EXPECT_GT(earlier, 0);
}

} // namespace
