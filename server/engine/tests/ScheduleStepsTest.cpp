// The payment calculator's work row (CALC) and a loan's amortization
// schedule (AMORTISE), as the calculator and the schedule dialog call them.
#include "EngineTest.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

class ScheduleStepsTest : public EngineTest {
protected:
    // A loan of 10,000.00 at 12 % (the fixture's defaults), monthly.
    void AddLoan(const QString& loan = QStringLiteral("1001"), const QVariantMap& columns = {})
    {
        testsupport::LoanArgs args;
        args.loan = loan;
        args.paymentAmount = 888.49;
        args.maturityTerm = 12;
        args.columns = columns;
        Loans().AddLoan(args);
    }
    // AMORTISE with one phase of N payments of PAY at RATE.
    void Amortise(const QString& loan, int sumOfDigits, int n, double pay, double rate, int days = 365)
    {
        Run(QStringLiteral("AMORTISE"), {{"LOAN", loan}, {"SUMOFDIGITS", sumOfDigits}, {"N1", n}, {"PAY1", pay},
                                         {"IR1", rate}, {"N2", 0}, {"PAY2", 0.0}, {"IR2", 0.0}, {"N3", 0},
                                         {"PAY3", 0.0}, {"IR3", 0.0}, {"N4", 0}, {"PAY4", 0.0}, {"IR4", 0.0},
                                         {"INTERESTDAYS", days}});
    }
    struct Row {
        int number;
        double principal, interest, total, cumulative, balance;
    };
    std::vector<Row> Rows()
    {
        db::Query q(Db());
        q.SetSQL("SELECT PAYMENTNUMBER, PRINCIPALAMOUNT, INTERESTAMOUNT, TOTALPAYMENT, CUMULATIVEINTEREST, "
                 "PRINCIPALBALANCE FROM AMORTIZATION ORDER BY PAYMENTNUMBER");
        q.Open();
        std::vector<Row> rows;
        for (; !q.Eof(); q.Next())
            rows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsFloat(), q.Fields(2).AsFloat(), q.Fields(3).AsFloat(),
                            q.Fields(4).AsFloat(), q.Fields(5).AsFloat()});
        return rows;
    }
    static void ExpectRow(const Row& r, int number, double principal, double interest, double total,
                          double cumulative, double balance)
    {
        EXPECT_EQ(r.number, number);
        EXPECT_NEAR(r.principal, principal, 1e-9) << "payment " << number;
        EXPECT_NEAR(r.interest, interest, 1e-9) << "payment " << number;
        EXPECT_NEAR(r.total, total, 1e-9) << "payment " << number;
        EXPECT_NEAR(r.cumulative, cumulative, 1e-9) << "payment " << number;
        EXPECT_NEAR(r.balance, balance, 1e-9) << "payment " << number;
    }
};

TEST_P(ScheduleStepsTest, CalcKeepsOnlyTheLatestCalculation)
{
    Run(QStringLiteral("CALC"), {{"PAYMENTAMOUNT", 888.4878867834}, {"LOANAMOUNT", 10000.0}, {"TERM", 12},
                                 {"ANNUALRATE", 12.0}});
    Run(QStringLiteral("CALC"), {{"PAYMENTAMOUNT", 50.0}, {"LOANAMOUNT", 600.0}, {"TERM", 12}, {"ANNUALRATE", 0.0}});
    ASSERT_EQ(Count("CALCULATOR"), 1);
    EXPECT_EQ(Scalar("SELECT CALCULATORID FROM CALCULATOR").toString().trimmed(), "1");
    EXPECT_DOUBLE_EQ(Scalar("SELECT PAYMENTAMOUNT FROM CALCULATOR").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(Scalar("SELECT LOANAMOUNT FROM CALCULATOR").toDouble(), 600.0);
    EXPECT_EQ(Scalar("SELECT TERM FROM CALCULATOR").toInt(), 12);
    EXPECT_DOUBLE_EQ(Scalar("SELECT ANNUALRATE FROM CALCULATOR").toDouble(), 0.0);
}

// Interest on the balance for one month of a 365-day year: 10,000.00 at 12 %
// is 100.00; the last payment pays the balance with its interest.
TEST_P(ScheduleStepsTest, InterestOnTheBalanceAndTheLastPaymentPaysWhatIsLeft)
{
    AddLoan();
    Amortise("1001", 78, 12, 888.49, 12.0);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 12u);
    ExpectRow(rows[0], 1, 788.49, 100.00, 888.49, 100.00, 9211.51);
    EXPECT_NEAR(rows[1].interest, 92.12, 1e-9);
    ExpectRow(rows[11], 12, 879.67, 8.80, 888.47, 661.86, 0.00);
    double principal = 0;
    for (const Row& r : rows) principal += r.principal;
    EXPECT_NEAR(principal, 10000.0, 1e-6);
}

// A period's interest is the year's rate over the payments a year on either
// day basis (the spreadsheet's IPMT, what the engine accrues): 10,000.00 at
// 12 % is 100.00 a month on 360 days as on 365, and 23.08 a week (10,000.00
// x 12 % / 52 = 23.0769).
TEST_P(ScheduleStepsTest, EitherDayBasisChargesTheRateOverThePaymentsAYear)
{
    AddLoan();
    Amortise("1001", 78, 12, 888.49, 12.0, 360);
    auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows[0].interest, 100.00, 1e-9);

    AddLoan("1003", {{"PAYMENTFREQUENCYCODE", "W"}});
    Amortise("1003", 0, 156, 70.0, 12.0, 365);
    rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows[0].interest, 23.08, 1e-9);
}

// Code "R": the finance charge (12 x 888.49 - 10,000.00 = 661.88) is earned
// by the sum of digits, 12/78 of it by payment 1; the last payment takes what
// is left of it and of the balance.
TEST_P(ScheduleStepsTest, PrecomputedLoansEarnTheFinanceChargeBySumOfDigits)
{
    AddLoan("1001", {{"AMORTIZATIONCODE", "R"}});
    Amortise("1001", 78, 12, 888.49, 12.0);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_NEAR(rows[0].interest, 101.83, 1e-9);
    EXPECT_NEAR(rows[0].principal, 786.66, 1e-9);
    EXPECT_NEAR(rows[11].interest, 8.48, 1e-9);
    EXPECT_NEAR(rows[11].cumulative, 661.88, 1e-9);
    EXPECT_NEAR(rows[11].balance, 0.0, 1e-9);
    EXPECT_NEAR(rows[11].total, rows[11].principal + 8.48, 1e-9);

    // Without a sum of digits the loan is amortized on its balance.
    Amortise("1001", 0, 12, 888.49, 12.0);
    EXPECT_NEAR(Rows()[0].interest, 100.00, 1e-9);
}

TEST_P(ScheduleStepsTest, PhasesFollowEachOtherAndALoanWithoutPhasesPaysItsOwnPayment)
{
    AddLoan();
    Run(QStringLiteral("AMORTISE"), {{"LOAN", "1001"}, {"SUMOFDIGITS", 78}, {"N1", 2}, {"PAY1", 100.0}, {"IR1", 0.0},
                                     {"N2", 3}, {"PAY2", 3000.0}, {"IR2", 12.0}, {"N3", 0}, {"PAY3", 0.0},
                                     {"IR3", 0.0}, {"N4", 0}, {"PAY4", 0.0}, {"IR4", 0.0}, {"INTERESTDAYS", 365}});
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    ExpectRow(rows[0], 1, 100.00, 0.00, 100.00, 0.00, 9900.00);
    ExpectRow(rows[2], 3, 2902.00, 98.00, 3000.00, 98.00, 6898.00);
    ExpectRow(rows[4], 5, 3966.98, 39.67, 4006.65, 206.65, 0.00);

    // Every PAYk 0: the loan's PAYMENTAMOUNT$ (888.49) at its NOTERATE (12 %).
    Amortise("1001", 78, 12, 0.0, 0.0);
    rows = Rows();
    ASSERT_EQ(rows.size(), 12u);
    ExpectRow(rows[0], 1, 788.49, 100.00, 888.49, 100.00, 9211.51);
}

// A payment whose principal would reach the balance pays it off, and no row
// follows; another loan's call replaces every row; an unknown loan leaves none.
TEST_P(ScheduleStepsTest, TheBalancePaidOffEndsTheScheduleAndEachCallReplacesTheTable)
{
    AddLoan();
    AddLoan("1002", {{"NOTEAMOUNT$", 1000.0}});
    Amortise("1002", 0, 12, 600.0, 0.0);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    ExpectRow(rows[1], 2, 400.00, 0.00, 400.00, 0.00, 0.00);

    Amortise("1001", 78, 12, 888.49, 12.0);
    EXPECT_EQ(Count("AMORTIZATION"), 12);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM AMORTIZATION WHERE LOAN = '1002'").toInt(), 0);

    Amortise("NOSUCH", 78, 12, 888.49, 12.0);
    EXPECT_EQ(Count("AMORTIZATION"), 0);
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(ScheduleStepsTest);

} // namespace
} // namespace enginetest
