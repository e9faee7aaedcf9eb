// Hand-worked loans through whole daily runs: payoffs and what they leave,
// loans brought to zero, rows posted to closed loans, and money kept in cents.
// Every expected figure is worked out beside its case.
#include "EngineTest.h"

#include "platform/db/Query.h"
#include "platform/text/Rounding.h"

#include <tuple>

#include <gtest/gtest.h>
#include <iterator>

namespace enginetest {
namespace {

class ServicingTest : public EngineTest {
protected:
    // A loan standing at principal owed W, accrued interest A and late charge
    // due L (the principal balance B = W + L carries the late charge), brought
    // up to DAY - 1, and its books opened in agreement: 1200 holds W, 1210 A
    // (in cents) and 1220 L.
    void AddStandingLoan(const QString& loan, double owed, double accrued, double late, const QDate& day)
    {
        testsupport::LoanArgs args;
        args.loan = loan;
        args.columns = {{"CURRENTPRINCIPALBALANCE$", owed + late},
                        {"CURRENTINTERESTACCRUED$", accrued},
                        {"CURRENTLATEDUE$", late},
                        {"LASTUPDATEDATE", day.addDays(-1)},
                        {"CURRENTDUEDATE", day.addDays(20)}};
        Loans().AddLoan(args);
        // The new-loan row stands for the opening below.
        Exec("DELETE FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE = '00'", {loan});
        OpenAccount(loan, "1200", owed, 1, day.addDays(-1));
        OpenAccount(loan, "1210", text::RoundTo2(accrued), 2, day.addDays(-1));
        OpenAccount(loan, "1220", late, 3, day.addDays(-1));
    }
    // An opening entry: ACCOUNT debited AMOUNT against the opening account 3999.
    void OpenAccount(const QString& loan, const QString& account, double amount, int number, const QDate& date)
    {
        for (const auto& [code, debit, credit] : {std::tuple{account, amount, 0.0}, std::tuple{QStringLiteral("3999"), 0.0, amount}})
            Exec("INSERT INTO GLJE (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                 "DEBITAMOUNT$, CREDITAMOUNT$) VALUES (:D, :A, :L, '00', :N, :X, :Y)",
                 {date, code, loan, number, debit, credit});
    }
    void Post(const QString& loan, const QDate& date, const QString& code, const QString& moneyType, double total,
              double principal = 0, double interest = 0, double late = 0)
    {
        testsupport::DailyArgs row;
        row.loan = loan;
        row.transactionDate = date;
        row.transactionCode = code;
        row.moneyType = moneyType;
        row.totalAmount = total;
        row.principal = principal;
        row.interest = interest;
        row.lateCharge = late;
        Loans().AddDailyRow(row);
    }
    void Exec(const QString& sql, const QVariantList& params)
    {
        db::Query q(Db());
        q.SetSQL(sql);
        for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
        q.ExecSQL();
    }
    // Debit less credit of ACCOUNT for LOAN.
    double Net(const QString& account, const QString& loan)
    {
        return Scalar("SELECT COALESCE(SUM(DEBITAMOUNT$ - CREDITAMOUNT$), 0) FROM GLJE WHERE ACCOUNTCODE = :A "
                      "AND LOAN = :L",
                      {account, loan})
            .toDouble();
    }
    double WriteOff(const QString& loan, const QDate& date, const QString& code)
    {
        return Scalar("SELECT COALESCE(SUM(TOTALAMOUNT$), 0) FROM DAILY WHERE LOAN = :L AND TRANSACTIONDATE = :D "
                      "AND TRANSACTIONCODE = :C AND EMPLOYEEID IS NULL",
                      {loan, date, code})
            .toDouble();
    }
    int Unbalanced()
    {
        return Scalar("SELECT COUNT(*) FROM (SELECT LOAN FROM GLJE GROUP BY TRANSACTIONDATE, LOAN, TRANSACTIONCODE, "
                      "TRANSACTIONNUMBER HAVING ABS(SUM(DEBITAMOUNT$) - SUM(CREDITAMOUNT$)) > 0.000001) u")
            .toInt();
    }
};

QString CaseLoan(int i) { return QStringLiteral("P%1").arg(i); }

const QDate kPayDay(2024, 3, 1);

// Each loan owes W 4980.00, A 30.004 (30.00 in cents) and L 20.00 on the
// payoff day; the payoff is split interest, late charge, principal, and the
// write-off rows take what is left.
TEST_P(ServicingTest, PayoffClosesTheLoanWithItsWriteOffOnTheBooks)
{
    struct Case {
        const char* name;
        double payoff;
        double penalty, penaltyWaived;  // a "90" and a "91" posted with the payoff
        double interestPaid, latePaid, principalPaid;
        double writeOff93, writeOff94, writeOff92;  // the rows' totals
    } const cases[] = {
        // 30.00 + 20.00 + 4980.00 = 5030.00: nothing left to write off
        // (PRINCIPAL$ carries the late charge paid: 4980.00 + 20.00).
        {"exact", 5030.00, 0, 0, 30.00, 20.00, 5000.00, 0, 0, 0},
        // 5000.00 - 30.00 - 20.00 = 4950.00 principal: 4980.00 - 4950.00 = 30.00 written off.
        {"short", 5000.00, 0, 0, 30.00, 20.00, 4970.00, -30.00, 0, 0},
        // 5060.00 - 50.00 = 5010.00 principal: 30.00 over, owed back (+30.00).
        {"over", 5060.00, 0, 0, 30.00, 20.00, 5030.00, 30.00, 0, 0},
        // 20.00 all interest: 10.00 interest (10.004), 20.00 late and 4980.00 written off.
        {"below the interest", 20.00, 0, 0, 20.00, 0, 0, -4980.00, -10.00, -20.00},
    };
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        AddStandingLoan(CaseLoan(i), 4980.00, 30.004, 20.00, kPayDay);
        Post(CaseLoan(i), kPayDay, "99", "C", -cases[i].payoff);
        if (cases[i].penalty) Post(CaseLoan(i), kPayDay, "90", "J", cases[i].penalty, 0, cases[i].penalty);
        if (cases[i].penaltyWaived)
            Post(CaseLoan(i), kPayDay, "91", "J", -cases[i].penaltyWaived, 0, -cases[i].penaltyWaived);
    }
    RunDay(kPayDay);
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        const QString loan = CaseLoan(i);
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Daily("INTEREST$", kPayDay, "99", 1, loan).toDouble(), -c.interestPaid, 1e-9);
        EXPECT_NEAR(Daily("LATECHARGE$", kPayDay, "99", 1, loan).toDouble(), -c.latePaid, 1e-9);
        EXPECT_NEAR(Daily("PRINCIPAL$", kPayDay, "99", 1, loan).toDouble(), -c.principalPaid, 1e-9);
        EXPECT_NEAR(WriteOff(loan, kPayDay, "93"), c.writeOff93, 1e-9);
        EXPECT_NEAR(WriteOff(loan, kPayDay, "94"), c.writeOff94, 1e-9);
        EXPECT_NEAR(WriteOff(loan, kPayDay, "92"), c.writeOff92, 1e-9);
        EXPECT_EQ(Loan("PAYOFFDATE", loan).toDate(), kPayDay);
        for (const char* column : {"CURRENTPRINCIPALBALANCE$", "CURRENTINTERESTACCRUED$", "CURRENTLATEDUE$",
                                   "CURRENTPAYMENTDUE$"})
            EXPECT_EQ(LoanFloat(column, loan), 0.0) << column;
        // Every control account of the loan is back at 0; the cash took the
        // payoff, and the adjustments account the write-off of principal.
        EXPECT_NEAR(Net("1200", loan) + Net("1230", loan), 0.0, 1e-9);
        EXPECT_NEAR(Net("1210", loan), 0.0, 1e-9);
        EXPECT_NEAR(Net("1220", loan), 0.0, 1e-9);
        EXPECT_NEAR(Net("1010", loan), c.payoff, 1e-9);
        EXPECT_NEAR(Net("5010", loan), -c.writeOff93, 1e-9);
    }
    EXPECT_EQ(Unbalanced(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GLJE WHERE COALESCE(TRIM(ACCOUNTCODE), '') = ''").toInt(), 0);

    // The day again writes nothing more; the closed loans accrue nothing.
    const int rows = Count("DAILY");
    const int entries = Count("GLJE");
    RunDay(kPayDay);
    RunDay(kPayDay.addDays(1));
    EXPECT_EQ(Count("DAILY"), rows);
    EXPECT_EQ(Count("GLJE"), entries);
    EXPECT_EQ(LoanFloat("CURRENTINTERESTACCRUED$", CaseLoan(0)), 0.0);
}

// A regular payment of everything owed closes the loan as a payoff does:
// W 300.00, A 2.004 (2.00 in cents), L 0; 302.00 pays 2.00 interest and
// 300.00 principal, and the 0.004 of interest left rounds to 0.
TEST_P(ServicingTest, ALoanPaidToZeroByAPaymentCloses)
{
    AddStandingLoan("Z", 300.00, 2.004, 0, kPayDay);
    AddStandingLoan("OPEN", 300.00, 2.004, 0, kPayDay);
    Post("Z", kPayDay, "01", "C", -302.00);
    Post("OPEN", kPayDay, "01", "C", -301.99);  // one cent short: stays open
    RunDay(kPayDay);
    EXPECT_EQ(Loan("PAYOFFDATE", "Z").toDate(), kPayDay);
    EXPECT_NEAR(Daily("INTEREST$", kPayDay, "01", 1, "Z").toDouble(), -2.00, 1e-9);
    EXPECT_EQ(LoanFloat("CURRENTPRINCIPALBALANCE$", "Z"), 0.0);
    EXPECT_EQ(LoanFloat("CURRENTPAYMENTDUE$", "Z"), 0.0);
    EXPECT_TRUE(Loan("PAYOFFDATE", "OPEN").isNull());
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", "OPEN"), 0.01, 1e-9);

    // Past its due date and grace days: no late charge, no days late, no interest.
    for (QDate d = kPayDay.addDays(1); d <= kPayDay.addDays(40); d = d.addDays(1)) RunDay(d);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DAILY WHERE LOAN = 'Z' AND TRANSACTIONCODE = '10'").toInt(), 0);
    EXPECT_EQ(Loan("CURRENTDAYSLATE", "Z").toInt(), 0);
    EXPECT_EQ(LoanFloat("CURRENTINTERESTACCRUED$", "Z"), 0.0);
    EXPECT_GT(Loan("CURRENTDAYSLATE", "OPEN").toInt(), 0);
}

// The search dialogs still offer a paid-off loan: a row posted to it is
// applied and booked, and the loan is charged and accrues nothing.
TEST_P(ServicingTest, RowsPostedToAClosedLoanReachItsBalancesAndTheLedger)
{
    AddStandingLoan("C", 0, 0, 0, kPayDay);
    SetLoan("PAYOFFDATE", QDate(2024, 2, 1), "C");
    SetLoan("CURRENTDUEDATE", QDate(2024, 2, 15), "C");
    Post("C", kPayDay, "93", "J", 15.00, 15.00);  // principal adjustment +15.00
    RunDay(kPayDay);
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", "C"), 15.00, 1e-9);
    EXPECT_NEAR(Net("1200", "C"), 15.00, 1e-9);
    EXPECT_NEAR(Net("5010", "C"), -15.00, 1e-9);
    EXPECT_EQ(Loan("PAYOFFDATE", "C").toDate(), QDate(2024, 2, 1));
    const int entries = Count("GLJE");
    RunDay(kPayDay);  // given again: nothing more
    EXPECT_EQ(Count("GLJE"), entries);
    RunDay(kPayDay.addDays(1));
    EXPECT_EQ(LoanFloat("CURRENTINTERESTACCRUED$", "C"), 0.0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DAILY WHERE LOAN = 'C' AND TRANSACTIONCODE = '10'").toInt(), 0);
    EXPECT_EQ(Loan("CURRENTDAYSLATE", "C").toInt(), 0);
    EXPECT_EQ(Loan("CURRENTDUEDATE", "C").toDate(), QDate(2024, 2, 15));
}

// The split and the late charges are in cents, rounded half to even on the
// decimal value as the text layer rounds money.
TEST_P(ServicingTest, SplitAndLateChargesAreInCents)
{
    struct Case {
        const char* loan;
        double accrued;
        double interest;  // what a payment of 100.00 pays of it
    } const cases[] = {
        {"H1", 10.005, 10.00},   // 1000.5 cents: the tie goes to the even 1000
        {"H2", 10.015, 10.02},   // 1001.5 cents: to the even 1002
        {"H3", 10.0051, 10.01},  // past the tie
        {"H4", 2.345, 2.34},     // stored as 2.34499...: still the tie of 2.345
    };
    for (const auto& c : cases) {
        AddStandingLoan(c.loan, 1000.00, c.accrued, 0, kPayDay);
        Post(c.loan, kPayDay, "01", "C", -100.00);
    }
    RunDay(kPayDay);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loan);
        EXPECT_NEAR(Daily("INTEREST$", kPayDay, "01", 1, c.loan).toDouble(), -c.interest, 1e-9);
        EXPECT_NEAR(Daily("PRINCIPAL$", kPayDay, "01", 1, c.loan).toDouble(), -(100.00 - c.interest), 1e-9);
        // The loan keeps the fraction the split did not take.
        EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", c.loan),
                    c.accrued - c.interest + 900.00 * 0.12 / 365 + c.interest * 0.12 / 365, 1e-6);
    }

    // 5 % of a payment of 330.10 is 16.505: charged 16.50 (the even cent).
    testsupport::LoanArgs late;
    late.loan = "LATE";
    late.paymentAmount = 330.10;
    late.columns = {{"LASTUPDATEDATE", QDate(2024, 2, 25)}};
    Loans().AddLoan(late);  // due 02/15/2024, grace 10: charged on 02/26
    RunDay(QDate(2024, 2, 26));
    EXPECT_NEAR(Daily("LATECHARGE$", QDate(2024, 2, 26), "10", 1, "LATE").toDouble(), 16.50, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", "LATE"), 16.50, 1e-9);
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(ServicingTest);

} // namespace
} // namespace enginetest
