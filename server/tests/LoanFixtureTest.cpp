// The fixture's builders write what the later tests rely on.
#include "testsupport/LoanFixture.h"

#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

namespace {

// Gives the suite its own name for TEST_P. The tests run once per database through the
// instantiation at the end, and would not run without it.
class LoanFixtureTest : public testsupport::LoanDatabaseTest {};

TEST_P(LoanFixtureTest, JournalRowsAreNumberedPerLoanDateAndCode)
{
    Loans().AddLoan();
    Loans().AddLoan({.loan = "1002", .lastName = "KIM", .columns = {{"PAYOFFDATE", QDate(2024, 6, 1)},
                                                                   {"CURRENTPRINCIPALBALANCE$", 0.0}}});
    // A number restarts at 1 whenever loan, date or code changes, and counts up while all three
    // stay the same. The second call differs just in its amount, so it gets 2; an explicit number,
    // as in the last call, is kept.
    EXPECT_EQ(Loans().AddDailyRow(), 1);
    EXPECT_EQ(Loans().AddDailyRow({.totalAmount = -50}), 2);
    EXPECT_EQ(Loans().AddDailyRow({.transactionCode = "10", .moneyType = "J", .totalAmount = 5, .principal = 5,
                                   .lateCharge = 5}),
              1);
    EXPECT_EQ(Loans().AddDailyRow({.loan = "1002"}), 1);
    EXPECT_EQ(Loans().AddDailyRow({.transactionDate = QDate(2024, 2, 16)}), 1);
    EXPECT_EQ(Loans().AddDailyRow({.transactionNumber = 7}), 7);

    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT COUNT(*) FROM DAILY WHERE TRANSACTIONCODE <> :C"), {"00"}).toInt(), 6);
    // Four rows match loan 1001 and code 01: three with the default -332.14 and one with -50,
    // together -1046.42.
    EXPECT_DOUBLE_EQ(Loans().Scalar(QStringLiteral("SELECT SUM(TOTALAMOUNT$) FROM DAILY WHERE LOAN = :L AND "
                                                   "TRANSACTIONCODE = :C"), {"1001", "01"}).toDouble(),
                     -332.14 * 3 - 50);
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT ENTRYDATE FROM DAILY WHERE TRANSACTIONNUMBER = :N"), {7}).toDate(),
              QDate(2024, 2, 15));
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT PAYOFFDATE FROM LOANS WHERE LOAN = :L"), {"1002"}).toDate(),
              QDate(2024, 6, 1));
    // Loan 1002 was given a payoff date, so the one left is the default loan, whose date stays
    // null rather than blank.
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT COUNT(*) FROM LOANS WHERE PAYOFFDATE IS NULL")).toInt(), 1);
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT MATURITYDATE FROM LOANS WHERE LOAN = :L"), {"1001"}).toDate(),
              QDate(2027, 1, 15));
}

TEST_P(LoanFixtureTest, MistakesInABuilderFailLoudly)
{
    EXPECT_THROW(Loans().AddLoan({.loan = "1003", .columns = {{"NOSUCHCOLUMN", 1}}}), db::DatabaseError);
    // ACCOUNTCOD is one letter short of the real parameter ACCOUNTCODE. Any exception type will do
    // here.
    EXPECT_ANY_THROW(Loans().Execute(QStringLiteral("ACCNTADD"), {{"ACCOUNTCOD", "1"}}));
    // Has to succeed first, so that the repeat below fails on the duplicate key.
    Loans().AddEmployee();
    EXPECT_THROW(Loans().AddEmployee(), db::DatabaseError);  // the same ID twice
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(LoanFixtureTest);

} // namespace
