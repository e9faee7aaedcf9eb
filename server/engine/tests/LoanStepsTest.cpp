// The steps that work on the loans: interest, days late, due date changes,
// late charges, rate changes, schedule payments and payoffs.
#include "EngineTest.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace enginetest {
namespace {

class LoanStepsTest : public EngineTest {};

TEST_P(LoanStepsTest, InterestAccruesDailyOnTheBasisForEachDaySinceTheLastRun)
{
    struct Case {
        const char* loan;
        int basis;  // 0: not given, the system parameters' 365
        QDate lastUpdate;
        double lateDue;
        double expected;
    } const cases[] = {
        {"A365", 365, QDate(2024, 3, 9), 0, 10000 * 0.12 / 365},
        {"A360", 360, QDate(2024, 3, 9), 0, 10000 * 0.12 / 12 / 31},  // a twelfth over March's 31 days
        {"ASYS", 0, QDate(2024, 3, 9), 0, 10000 * 0.12 / 365},
        {"AGAP", 365, QDate(2024, 3, 7), 0, 3 * 10000 * 0.12 / 365},
        {"ALATE", 365, QDate(2024, 3, 9), 100, 10000 * 0.12 / 365},  // late charges bear no interest
    };
    const QDate day(2024, 3, 10);
    for (const auto& c : cases) {
        testsupport::LoanArgs loan;
        loan.loan = c.loan;
        loan.columns = {{"LASTUPDATEDATE", c.lastUpdate},
                        {"CURRENTPRINCIPALBALANCE$", 10000.0 + c.lateDue},
                        {"CURRENTLATEDUE$", c.lateDue}};
        Loans().AddLoan(loan);
    }
    Run("DAYINTER", {{"PROCESSDAY", day}, {"INTERESTDAYS", 365}});
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "A365"), cases[0].expected, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "AGAP"), cases[3].expected, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "ALATE"), cases[4].expected, 1e-9);
    EXPECT_EQ(Loan("LASTUPDATEDATE", "A365").toDate(), day);

    // The next day, on the other basis and with none given.
    SetLoan("CURRENTINTERESTACCRUED$", 0.0, "A360");
    SetLoan("CURRENTINTERESTACCRUED$", 0.0, "ASYS");
    Run("DAYINTER", {{"PROCESSDAY", day.addDays(1)}, {"INTERESTDAYS", 360}});
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "A360"), cases[1].expected, 1e-9);
    SetLoan("CURRENTINTERESTACCRUED$", 0.0, "ASYS");
    RunStep("DAYINTER", day.addDays(2));
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "ASYS"), cases[2].expected, 1e-9);

    // A day already processed accrues nothing.
    const double before = LoanFloat("CURRENTINTERESTACCRUED$", "ASYS");
    RunStep("DAYINTER", day.addDays(2));
    EXPECT_EQ(LoanFloat("CURRENTINTERESTACCRUED$", "ASYS"), before);
}

// Before its next installment falls due a loan owes what it owed, up to one
// payment; what is recorded beyond that, or nothing at all, is counted again.
TEST_P(LoanStepsTest, AmountsDueBeforeTheNextInstallment)
{
    struct Case {
        const char* loan;
        QVariant owed;  // CURRENTPAYMENTDUE$ before the run
        double expected;
    } const cases[] = {
        {"WHOLE", 100.0, 100.0},
        {"PART", 40.0, 40.0},
        {"BEYOND", 250.0, 50.0},  // two whole payments beyond the oldest's 50
        {"NOTHING", 0.0, 100.0},
        {"NULL", QVariant(), 100.0},
    };
    const QDate day(2024, 3, 10);
    for (const auto& c : cases) {
        testsupport::LoanArgs loan;
        loan.loan = c.loan;
        loan.paymentAmount = 100.0;
        loan.currentDueDate = QDate(2024, 4, 1);
        loan.columns = {{"LASTUPDATEDATE", day.addDays(-1)},
                        {"CURRENTPRINCIPALBALANCE$", 10000.0},
                        {"CURRENTINTERESTACCRUED$", 12.344},
                        {"CURRENTPAYMENTDUE$", c.owed}};
        Loans().AddLoan(loan);
    }
    RunStep("DAYINTER", day);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loan);
        const double due = LoanFloat("CURRENTPAYMENTDUE$", c.loan);
        EXPECT_DOUBLE_EQ(due, c.expected);
        // The accrued interest in cents, at most the amount due, and the rest principal.
        const double interest = std::min(std::round((12.344 + 10000 * 0.12 / 365) * 100) / 100, due);
        EXPECT_NEAR(LoanFloat("CURRENTINTERESTDUE$", c.loan), interest, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALDUE$", c.loan), due - interest, 1e-9);
        EXPECT_EQ(Loan("CURRENTDAYSLATE", c.loan).toInt(), 0);
    }
}

TEST_P(LoanStepsTest, DueDateChangeSetsTheDueDateAndDaysLateCount)
{
    Loans().AddLoan();  // due 02/15/2024
    // The days late are counted in the run's pass over the open loans.
    RunDay(QDate(2024, 2, 20));
    EXPECT_EQ(Loan("CURRENTDAYSLATE").toInt(), 5);

    testsupport::DailyArgs change;
    change.transactionDate = QDate(2024, 4, 15);  // the new due date travels in the date
    change.transactionCode = "25";
    change.moneyType = "J";
    change.totalAmount = 0;
    change.entryDate = QDate(2024, 2, 21);
    Loans().AddDailyRow(change);
    RunDay(QDate(2024, 2, 21));
    EXPECT_EQ(Loan("CURRENTDUEDATE").toDate(), QDate(2024, 4, 15));
    EXPECT_EQ(Loan("CURRENTDAYSLATE").toInt(), 0);
}

TEST_P(LoanStepsTest, LateChargeIsAssessedOnceAfterTheGraceDays)
{
    testsupport::LoanArgs percent;  // due 02/15/2024, grace 10, 5 % of 332.14
    percent.loan = "P";
    Loans().AddLoan(percent);
    testsupport::LoanArgs fixed;
    fixed.loan = "F";
    fixed.lateChargeType = "F";
    fixed.lateCharge = 25.0;
    Loans().AddLoan(fixed);
    testsupport::LoanArgs none;
    none.loan = "N";
    none.lateChargeType = "";
    Loans().AddLoan(none);

    // 10 days late is still within grace.
    for (QDate d(2024, 2, 16); d <= QDate(2024, 2, 25); d = d.addDays(1)) RunDay(d);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DAILY WHERE TRANSACTIONCODE = '10'").toInt(), 0);

    RunDay(QDate(2024, 2, 26));
    EXPECT_NEAR(Daily("TOTALAMOUNT$", QDate(2024, 2, 26), "10", 1, "P").toDouble(), 16.61, 1e-9);  // 16.607
    EXPECT_EQ(Daily("MONEYTYPECODE", QDate(2024, 2, 26), "10", 1, "P").toString(), "J");
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", "P"), 16.61, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", "F"), 25.0, 1e-9);
    EXPECT_EQ(Loan("CUMULATIVELATENUMBER", "F").toInt(), 1);
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", "F"), 10025.0, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", "N"), 0.0, 1e-9);

    // Not again for the same installment; again for the next one past its grace.
    for (QDate d(2024, 2, 27); d <= QDate(2024, 3, 25); d = d.addDays(1)) RunDay(d);
    EXPECT_EQ(Loan("CUMULATIVELATENUMBER", "F").toInt(), 1);
    RunDay(QDate(2024, 3, 26));
    EXPECT_EQ(Loan("CUMULATIVELATENUMBER", "F").toInt(), 2);
    EXPECT_NEAR(LoanFloat("CUMULATIVELATEASSESSED$", "F"), 50.0, 1e-9);
}

// The day's charge follows the "10" rows its own loan already has that day,
// whatever other loans or days hold.
TEST_P(LoanStepsTest, ALateChargeTakesTheNumberAfterItsLoansRowsOfTheDay)
{
    for (const char* loan : {"P", "F", "G"}) {
        testsupport::LoanArgs args;  // due 02/15/2024, grace 10
        args.loan = loan;
        args.lateChargeType = "F";
        args.lateCharge = 25.0;
        Loans().AddLoan(args);
    }
    const QDate day(2024, 2, 26);
    for (QDate d(2024, 2, 16); d < day; d = d.addDays(1)) RunDay(d);
    // F has two late charges typed for the day, G one of the day before.
    Post("F", day, "10", "J", 5.0, 5.0, 0, 5.0);
    Post("F", day, "10", "J", 6.0, 6.0, 0, 6.0);
    Post("G", day.addDays(-1), "10", "J", 7.0, 7.0, 0, 7.0);
    RunDay(day);

    auto charges = [&](const char* loan) {
        return Scalar("SELECT COUNT(*) FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE = '10' AND EMPLOYEEID IS NULL "
                      "AND TOTALAMOUNT$ = 25",
                      {loan})
            .toInt();
    };
    EXPECT_NEAR(Daily("TOTALAMOUNT$", day, "10", 1, "P").toDouble(), 25.0, 1e-9);
    EXPECT_NEAR(Daily("TOTALAMOUNT$", day, "10", 3, "F").toDouble(), 25.0, 1e-9);
    EXPECT_NEAR(Daily("TOTALAMOUNT$", day, "10", 1, "G").toDouble(), 25.0, 1e-9);
    for (const char* loan : {"P", "F", "G"}) EXPECT_EQ(charges(loan), 1) << loan;
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", "F"), 36.0, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", "G"), 32.0, 1e-9);
}

TEST_P(LoanStepsTest, VariableRateTakesTheNewIndexRateWithinItsCaps)
{
    struct Case {
        const char* loan;
        const char* rateType;
        double annualCap, lifetimeCap;
        double expected;
    } const cases[] = {
        {"V", "V", 0, 0, 9.5},      // index 8 + margin 1.5
        {"VA", "V", 1, 0, 11.0},    // annual cap: from 12 down by at most 1
        {"VL", "V", 0, 2, 10.0},    // lifetime cap: within 12 +/- 2
        {"FX", "F", 0, 0, 12.0},    // fixed rate: unchanged
    };
    Loans().Execute("RATESADD", {{"RATEINDEXCODE", "1"}, {"BEGINDATE", QDate(2024, 3, 1)}, {"ANNUALRATE", 8.0},
                                 {"ENDDATE", QDate(9999, 9, 9)}, {"APPLYSTATUS", "Y"}, {"CHANGEFREQUENCYCODE", "M"}});
    Loans().Execute("RATESADD", {{"RATEINDEXCODE", "1"}, {"BEGINDATE", QDate(2024, 3, 5)}, {"ANNUALRATE", 2.0},
                                 {"ENDDATE", QDate(9999, 9, 9)}, {"APPLYSTATUS", "N"}, {"CHANGEFREQUENCYCODE", "M"}});
    for (const auto& c : cases) {
        testsupport::LoanArgs loan;
        loan.loan = c.loan;
        loan.rateType = c.rateType;
        loan.columns = {{"RATEMARGIN", 1.5}, {"ANNUALCAP", c.annualCap}, {"LIFETIMECAP", c.lifetimeCap},
                        {"LASTUPDATEDATE", QDate(2024, 2, 29)}};
        Loans().AddLoan(loan);
    }
    RunStep("DAYRATES", QDate(2024, 3, 1));
    for (const auto& c : cases) EXPECT_NEAR(LoanFloat("CURRENTINTERESTRATE", c.loan), c.expected, 1e-9) << c.loan;
    // A rate row applied once is not applied again on later days.
    SetLoan("CURRENTINTERESTRATE", 7.0, "V");
    SetLoan("LASTUPDATEDATE", QDate(2024, 3, 1), "V");
    RunStep("DAYRATES", QDate(2024, 3, 2));
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTRATE", "V"), 7.0, 1e-9);
}

TEST_P(LoanStepsTest, PaymentDayTakesTheScheduledPaymentOfThePhase)
{
    Loans().AddLoan();  // payment day 15
    Loans().Execute("LSCHEDUL", {{"LOAN", "1001"}, {"PHASE", 1}, {"PAYMENTAMOUNT$", 332.14}, {"INTERESTRATE", 12.0},
                                 {"BEGINDATE", QDate(2024, 1, 15)}, {"ENDDATE", QDate(2024, 6, 14)}});
    Loans().Execute("LSCHEDUL", {{"LOAN", "1001"}, {"PHASE", 2}, {"PAYMENTAMOUNT$", 400.0}, {"INTERESTRATE", 13.0},
                                 {"BEGINDATE", QDate(2024, 6, 15)}, {"ENDDATE", QDate(2027, 1, 15)}});
    // The installment of 05/15 is the first phase's; 32.14 already received toward it.
    SetLoan("CURRENTDUEDATE", QDate(2024, 5, 15));
    SetLoan("CURRENTPAYMENTDUE$", 300.0);
    Run("DAYPAY", {{"PROCESSDAY", QDate(2024, 6, 14)}, {"TODAY", 14}});
    EXPECT_NEAR(LoanFloat("PAYMENTAMOUNT$"), 332.14, 1e-9);
    // Once the installment of 06/15 is the current one, it is the second phase's.
    SetLoan("CURRENTDUEDATE", QDate(2024, 6, 15));
    Run("DAYPAY", {{"PROCESSDAY", QDate(2024, 6, 15)}, {"TODAY", 15}});
    EXPECT_NEAR(LoanFloat("PAYMENTAMOUNT$"), 400.0, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$"), 400.0 - 32.14, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTRATE"), 13.0, 1e-9);
}

TEST_P(LoanStepsTest, PayoffClosesTheLoan)
{
    testsupport::LoanArgs loan;
    // Brought up to the day before: the 30.00 is all it has accrued.
    loan.columns = {{"CURRENTPRINCIPALBALANCE$", 5000.0}, {"CURRENTINTERESTACCRUED$", 30.0}, {"CURRENTLATEDUE$", 20.0},
                    {"LASTUPDATEDATE", QDate(2024, 2, 29)}};
    Loans().AddLoan(loan);
    testsupport::DailyArgs payoff;
    payoff.transactionDate = QDate(2024, 3, 1);
    payoff.transactionCode = "99";
    payoff.totalAmount = -5050.0;
    Loans().AddDailyRow(payoff);
    RunStep("DAY99", QDate(2024, 3, 1));
    EXPECT_NEAR(Daily("INTEREST$", QDate(2024, 3, 1), "99").toDouble(), -30.0, 1e-9);
    EXPECT_NEAR(Daily("LATECHARGE$", QDate(2024, 3, 1), "99").toDouble(), -20.0, 1e-9);
    EXPECT_TRUE(Loan("PAYOFFDATE").isNull());
    RunStep("DAYOFF", QDate(2024, 3, 1));
    EXPECT_EQ(Loan("PAYOFFDATE").toDate(), QDate(2024, 3, 1));
    for (const char* column : {"CURRENTPRINCIPALBALANCE$", "CURRENTINTERESTACCRUED$", "CURRENTLATEDUE$",
                               "CURRENTPAYMENTDUE$", "CURRENTDAYSLATE"})
        EXPECT_EQ(LoanFloat(column), 0.0) << column;
    EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$"), 30.0, 1e-9);
    // A closed loan accrues nothing more.
    RunDay(QDate(2024, 3, 2));
    EXPECT_EQ(LoanFloat("CURRENTINTERESTACCRUED$"), 0.0);
}

// Rows that leave principal, accrued interest and late charge due all 0 in
// cents close the loan; a cent anywhere keeps it open.
TEST_P(LoanStepsTest, ARowThatLeavesNothingOwedInCentsClosesTheLoan)
{
    struct Case {
        double balance, accrued, late;  // before a payment of 100.00, all principal
        bool closes;
    } const cases[] = {
        {100.0, 0.0, 0.0, true},     {100.004, 0.0, 0.0, true},  {99.996, 0.0, 0.0, true},
        {100.006, 0.0, 0.0, false},  {100.01, 0.0, 0.0, false},  {100.0, 0.004, 0.0, true},
        {100.0, 0.01, 0.0, false},   {100.0, 0.0, -0.01, false}, {5000.0, 0.0, 0.0, false},
    };
    const QDate day(2024, 3, 1);
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        testsupport::LoanArgs loan;
        loan.loan = QStringLiteral("L%1").arg(i);
        loan.columns = {{"CURRENTPRINCIPALBALANCE$", cases[i].balance}, {"CURRENTINTERESTACCRUED$", cases[i].accrued},
                        {"CURRENTLATEDUE$", cases[i].late}};
        Loans().AddLoan(loan);
        testsupport::DailyArgs payment;
        payment.loan = loan.loan;
        payment.transactionDate = day;
        payment.totalAmount = -100.0;
        payment.principal = -100.0;
        Loans().AddDailyRow(payment);
    }
    // Principal as posted: the parts are taken as they stand.
    RunStep("DAYALL", day);
    RunStep("DAYOFF", day);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(!Loan("PAYOFFDATE", QStringLiteral("L%1").arg(i)).isNull(), cases[i].closes);
    }
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(LoanStepsTest);

} // namespace
} // namespace enginetest
