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
        // A penalty of 25.00 ("90", posted in INTEREST$ as the payoff form does) is
        // a fee the principal balance carries: 5055.00 pays it all, 5025.00 of it principal.
        {"with a penalty", 5055.00, 25.00, 0, 30.00, 20.00, 5025.00, 0, 0, 0},
        // The penalty of 25.00 waived again ("91"): 5030.00 pays exactly.
        {"penalty waived", 5030.00, 25.00, 25.00, 30.00, 20.00, 5000.00, 0, 0, 0},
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
        // The penalty booked as fee income, less its waiver.
        EXPECT_NEAR(Net("4030", loan), -(c.penalty - c.penaltyWaived), 1e-9);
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

// Installments of 332.14 due 02/15/2024 with 10 grace days (late date
// 02/25), late charge 5 % = 16.607, charged 16.61; each loan pays the whole
// installment on its day (entered that day) and the days run 02/15 to 02/27.
TEST_P(ServicingTest, LateChargeFallsTheDayAfterTheLateDate)
{
    struct Case {
        const char* loan;
        QDate paid;  // null: not paid
        int charges;
        double lateDue;
        QDate dueDate;
        int daysLate;  // on 02/27
        int payments;  // CUMULATIVEPAYMENT
    } const cases[] = {
        {"ONTIME", QDate(2024, 2, 15), 0, 0, QDate(2024, 3, 15), 0, 1},
        // 10 days late: within grace.
        {"GRACE", QDate(2024, 2, 25), 0, 0, QDate(2024, 3, 15), 0, 1},
        // 11 days late: charged on 02/26 although the payment came that day.
        {"DAYAFTER", QDate(2024, 2, 26), 1, 16.61, QDate(2024, 3, 15), 0, 1},
        // Unpaid: charged once on 02/26, 12 days late on 02/27.
        {"UNPAID", QDate(), 1, 16.61, QDate(2024, 2, 15), 12, 0},
    };
    for (const auto& c : cases) {
        testsupport::LoanArgs loan;
        loan.loan = c.loan;
        loan.columns = {{"LASTUPDATEDATE", QDate(2024, 2, 14)}, {"CURRENTPAYMENTDUE$", 332.14}};
        Loans().AddLoan(loan);
        if (c.paid.isValid()) Post(c.loan, c.paid, "01", "C", -332.14);
    }
    for (QDate d(2024, 2, 15); d <= QDate(2024, 2, 27); d = d.addDays(1)) RunDay(d);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loan);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE = '10'", {c.loan}).toInt(),
                  c.charges);
        if (c.charges) {
            EXPECT_EQ(Scalar("SELECT TRANSACTIONDATE FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE = '10'", {c.loan})
                          .toDate(),
                      QDate(2024, 2, 26));
        }
        EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", c.loan), c.lateDue, 1e-9);
        EXPECT_EQ(Loan("CURRENTDUEDATE", c.loan).toDate(), c.dueDate);
        EXPECT_EQ(Loan("CURRENTDAYSLATE", c.loan).toInt(), c.daysLate);
        EXPECT_EQ(Loan("CUMULATIVEPAYMENT", c.loan).toInt(), c.payments);
    }
}

// A returned check (or a reversal) posted as a total only takes back the
// split of the payment it returns. Each loan stands at W 4980.00, A 30.00,
// L 20.00, installment 100.00 due 03/21; on 03/01 it is paid, on 03/05 the
// return is entered (dated 03/01, as the payment).
TEST_P(ServicingTest, ReturnedPaymentTakesBackItsOwnSplit)
{
    struct Case {
        const char* name;
        const char* payCode;  // "": no payment
        double paid;
        const char* returnCode;
        const char* returnType;
        double returnedInterest, returnedLate, returnedPrincipal;  // the return row's parts
        double balance;  // principal balance after the return
        double lateDue;
        QDate dueDate;
        int payments;
    } const cases[] = {
        // 100.00 paid 30.00 interest, 20.00 late charge, 50.00 principal: all back.
        {"returned check", "01", 100.00, "21", "R", 30.00, 20.00, 70.00, 5000.00, 20.00, QDate(2024, 3, 21), 0},
        {"reversal", "01", 100.00, "01", "R", 30.00, 20.00, 70.00, 5000.00, 20.00, QDate(2024, 3, 21), 0},
        // No payment to take back: the 100.00 goes to principal, and the
        // installment it stood for is owed again (03/21 back to 02/21).
        {"unsplit", "", 0, "21", "R", 0, 0, 100.00, 5100.00, 20.00, QDate(2024, 2, 21), -1},
        // A late charge payment of 20.00 returned: the late charge is due again,
        // the installment and its due date stay.
        {"late charge payment", "13", 20.00, "21", "R", 0, 20.00, 20.00, 5000.00, 20.00, QDate(2024, 3, 21), 0},
    };
    const QDate paid(2024, 3, 1);
    const QDate entered(2024, 3, 5);
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        AddStandingLoan(CaseLoan(i), 4980.00, 30.00, 20.00, paid);
        SetLoan("PAYMENTAMOUNT$", 100.00, CaseLoan(i));
        SetLoan("CURRENTPAYMENTDUE$", 100.00, CaseLoan(i));
        if (*c.payCode) Post(CaseLoan(i), paid, c.payCode, "C", -c.paid);
        testsupport::DailyArgs back;
        back.loan = CaseLoan(i);
        back.transactionDate = paid;
        back.transactionCode = c.returnCode;
        back.moneyType = c.returnType;
        back.totalAmount = *c.payCode ? c.paid : 100.00;
        back.entryDate = entered;
        Loans().AddDailyRow(back);
    }
    for (QDate d = paid; d <= entered; d = d.addDays(1)) RunDay(d);
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        const QString loan = CaseLoan(i);
        SCOPED_TRACE(c.name);
        const int number = QLatin1String(c.returnCode) == QLatin1String(c.payCode) ? 2 : 1;
        EXPECT_NEAR(Daily("INTEREST$", paid, c.returnCode, number, loan).toDouble(), c.returnedInterest, 1e-9);
        EXPECT_NEAR(Daily("LATECHARGE$", paid, c.returnCode, number, loan).toDouble(), c.returnedLate, 1e-9);
        EXPECT_NEAR(Daily("PRINCIPAL$", paid, c.returnCode, number, loan).toDouble(), c.returnedPrincipal, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", loan), c.balance, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", loan), c.lateDue, 1e-9);
        EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$", loan), 0.0, 1e-9);  // the interest paid went back
        EXPECT_EQ(Loan("CURRENTDUEDATE", loan).toDate(), c.dueDate);
        EXPECT_EQ(Loan("CUMULATIVEPAYMENT", loan).toInt(), c.payments);
        // The books follow: 1200 W, 1220 L, and the interest receivable
        // back where the payment took it from.
        EXPECT_NEAR(Net("1200", loan) + Net("1230", loan), c.balance - c.lateDue, 1e-9);
        EXPECT_NEAR(Net("1220", loan), c.lateDue, 1e-9);
        EXPECT_NEAR(Net("1210", loan), 30.00, 1e-9);
    }
    EXPECT_EQ(Unbalanced(), 0);
}

// A payment and its return (or reversal) entered before the same run: the
// return waits for the payment's split and takes back exactly that, so the
// loan ends as its twin that had neither row. Each loan stands at W 4980.00,
// A 30.00, L 20.00, installment 100.00 due 03/21, brought up to 02/29.
TEST_P(ServicingTest, APaymentTakenBackInItsOwnRunLeavesTheLoanAsItsTwin)
{
    struct Case {
        const char* name;
        const char* payCode;
        double paid;
        const char* returnCode;
        double returnedInterest, returnedLate, returnedPrincipal;  // the return row's parts
    } const cases[] = {
        {"returned check", "01", 100.00, "21", 30.00, 20.00, 70.00},
        {"reversal", "01", 100.00, "01", 30.00, 20.00, 70.00},
        {"principal payment returned", "02", 100.00, "21", 30.00, 20.00, 70.00},
        {"interest only returned", "05", 40.00, "21", 40.00, 0, 0},
        {"late charge payment reversed", "13", 20.00, "13", 0, 20.00, 20.00},
    };
    const QDate paid(2024, 3, 1);
    const QString twin = QStringLiteral("TWIN");
    const int n = int(std::size(cases));
    for (int i = 0; i <= n; ++i) {
        const QString loan = i < n ? CaseLoan(i) : twin;
        AddStandingLoan(loan, 4980.00, 30.00, 20.00, paid);
        SetLoan("PAYMENTAMOUNT$", 100.00, loan);
        SetLoan("CURRENTPAYMENTDUE$", 100.00, loan);
        if (i == n) break;
        Post(loan, paid, cases[i].payCode, "C", -cases[i].paid);
        Post(loan, paid, cases[i].returnCode, "R", cases[i].paid);
    }
    RunDay(paid);
    RunDay(paid.addDays(1));
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        const QString loan = CaseLoan(i);
        SCOPED_TRACE(c.name);
        const int number = QLatin1String(c.returnCode) == QLatin1String(c.payCode) ? 2 : 1;
        EXPECT_NEAR(Daily("INTEREST$", paid, c.returnCode, number, loan).toDouble(), c.returnedInterest, 1e-9);
        EXPECT_NEAR(Daily("LATECHARGE$", paid, c.returnCode, number, loan).toDouble(), c.returnedLate, 1e-9);
        EXPECT_NEAR(Daily("PRINCIPAL$", paid, c.returnCode, number, loan).toDouble(), c.returnedPrincipal, 1e-9);
        for (const char* column : {"CURRENTPRINCIPALBALANCE$", "CURRENTINTERESTACCRUED$", "CURRENTLATEDUE$",
                                   "CURRENTPAYMENTDUE$", "YTDINTERESTPAID$"})
            EXPECT_NEAR(LoanFloat(column, loan), LoanFloat(column, twin), 1e-9) << column;
        for (const char* column : {"CURRENTDUEDATE", "CUMULATIVEPAYMENT"})
            EXPECT_EQ(Loan(column, loan), Loan(column, twin)) << column;
        // The two rows' entries cancel account by account.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM (SELECT ACCOUNTCODE FROM GLJE WHERE LOAN = :L AND TRANSACTIONCODE <> '00' "
                         "GROUP BY ACCOUNTCODE HAVING ABS(SUM(DEBITAMOUNT$ - CREDITAMOUNT$)) > 0.000001) u",
                         {loan})
                      .toInt(),
                  0);
        EXPECT_GT(Scalar("SELECT COUNT(*) FROM GLJE WHERE LOAN = :L AND TRANSACTIONCODE = :C", {loan, c.returnCode}).toInt(),
                  0);
    }
    EXPECT_EQ(Unbalanced(), 0);
}

// Of two equal payments of a day, the first return takes back the first.
TEST_P(ServicingTest, EqualPaymentsAreReturnedInNumberOrder)
{
    AddStandingLoan("EQ", 4980.00, 30.00, 20.00, kPayDay);
    Post("EQ", kPayDay, "01", "C", -100.00);  // 30.00 / 20.00 / 50.00
    Post("EQ", kPayDay, "01", "C", -100.00);  // all principal
    RunDay(kPayDay);
    Post("EQ", kPayDay, "21", "R", 100.00);
    RunDay(kPayDay.addDays(1));
    EXPECT_NEAR(Daily("INTEREST$", kPayDay, "21", 1, "EQ").toDouble(), 30.00, 1e-9);
    EXPECT_NEAR(Daily("LATECHARGE$", kPayDay, "21", 1, "EQ").toDouble(), 20.00, 1e-9);
    Post("EQ", kPayDay, "21", "R", 100.00);
    RunDay(kPayDay.addDays(2));
    EXPECT_NEAR(Daily("INTEREST$", kPayDay, "21", 2, "EQ").toDouble(), 0.0, 1e-9);
    EXPECT_NEAR(Daily("PRINCIPAL$", kPayDay, "21", 2, "EQ").toDouble(), 100.00, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", "EQ"), 5000.00, 1e-9);
    EXPECT_EQ(Loan("CUMULATIVERETURNCHECKS", "EQ").toInt(), 2);
}

// A waiver takes back what its assessment booked; a code without accounts
// still reaches the ledger, under a blank account.
TEST_P(ServicingTest, WaiverUndoesItsAssessmentAndUnknownCodesPostBlank)
{
    AddStandingLoan("W", 4980.00, 0, 0, kPayDay);
    Post("W", kPayDay, "10", "J", 15.00, 15.00, 0, 15.00);
    RunDay(kPayDay);
    EXPECT_NEAR(Net("1220", "W"), 15.00, 1e-9);  // late charges receivable
    EXPECT_NEAR(Net("4020", "W"), -15.00, 1e-9);  // late charge income
    Post("W", kPayDay.addDays(1), "11", "J", -15.00, -15.00, 0, -15.00);
    Post("W", kPayDay.addDays(1), "77", "X", 60.00);  // no such code
    RunDay(kPayDay.addDays(1));
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", "W"), 0.0, 1e-9);
    EXPECT_NEAR(LoanFloat("CUMULATIVELATEWAIVED$", "W"), 15.00, 1e-9);
    EXPECT_NEAR(Net("1220", "W"), 0.0, 1e-9);
    EXPECT_NEAR(Net("4020", "W"), 0.0, 1e-9);
    EXPECT_NEAR(Scalar("SELECT SUM(DEBITAMOUNT$) FROM GLJE WHERE ACCOUNTCODE = '' AND TRANSACTIONCODE = '77'").toDouble(),
                60.00, 1e-9);
    EXPECT_NEAR(Scalar("SELECT SUM(CREDITAMOUNT$) FROM GLJE WHERE ACCOUNTCODE = '' AND TRANSACTIONCODE = '77'").toDouble(),
                60.00, 1e-9);
    EXPECT_EQ(Unbalanced(), 0);
}

// On 360 days a month accrues a twelfth of the year's rate: 10000.00 at 12 %
// over March's 31 days accrues 100.00 (3.2258 a day), on 365 31 x 3.2877 = 101.92.
TEST_P(ServicingTest, AThreeSixtyDayMonthAccruesATwelfthOfTheRate)
{
    for (const char* loan : {"D360", "D365"}) {
        testsupport::LoanArgs args;
        args.loan = loan;
        args.currentDueDate = QDate(2024, 4, 15);
        args.columns = {{"LASTUPDATEDATE", QDate(2024, 2, 29)}};
        Loans().AddLoan(args);
    }
    for (QDate d(2024, 3, 1); d <= QDate(2024, 3, 31); d = d.addDays(1)) {
        RunDay(d, 360);
        SetLoan("LASTUPDATEDATE", d, "D365");
        SetLoan("CURRENTINTERESTACCRUED$", LoanFloat("CURRENTINTERESTACCRUED$", "D365") + 10000 * 0.12 / 365, "D365");
    }
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "D360"), 100.00, 1e-6);
    // A gap across the month end takes each month's days at its own length:
    // 02/28 to 03/02 is 1 day of February (29 days) and 2 of March (31 days).
    SetLoan("LASTUPDATEDATE", QDate(2024, 2, 28), "D360");
    SetLoan("CURRENTINTERESTACCRUED$", 0.0, "D360");
    Run("DAYINTER", {{"PROCESSDAY", QDate(2024, 3, 2)}, {"INTERESTDAYS", 360}});
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "D360"), 100.00 * (1.0 / 29 + 2.0 / 31), 1e-6);
}

// The ledger follows the loans: after a mixed month of postings and runs
// over a handful of loans funded in January (10000.00 at 12 %, 332.14 due on
// the 15th, 10 grace days, 5 %), each month closed the day after its last
// day, every control account equals its loan column, per loan and in total,
// to the cent: 1210 the accrued interest, 1220 the late charge due, 1200 and
// 1230 together the principal balance less the late charge due.
TEST_P(ServicingTest, ControlAccountsEqualTheLoansToTheCent)
{
    const QStringList loans = {"PAYS", "LATE", "WAIVED", "NSF", "SHORT", "PENALTY"};
    for (const QString& loan : loans) {
        testsupport::LoanArgs args;
        args.loan = loan;
        Loans().AddLoan(args);
    }
    // As if set up on the note date: the new-loan rows are applied that day.
    Exec("UPDATE DAILY SET ENTRYDATE = TRANSACTIONDATE WHERE TRANSACTIONCODE = '00'", {});
    Post("PAYS", QDate(2024, 2, 15), "01", "C", -332.14);
    Post("LATE", QDate(2024, 2, 28), "01", "C", -332.14);  // charged on 02/26 first
    Post("NSF", QDate(2024, 2, 10), "20", "J", 25.00);
    Post("NSF", QDate(2024, 2, 15), "01", "C", -332.14);
    Post("SHORT", QDate(2024, 2, 20), "99", "C", -9000.00);  // the rest written off
    Post("PENALTY", QDate(2024, 2, 22), "90", "J", 50.00, 0, 50.00);
    auto runThrough = [&](const QDate& from, const QDate& through) {
        for (QDate d = from; d <= through; d = d.addDays(1)) {
            if (d == QDate(2024, 2, 20)) {
                testsupport::DailyArgs back;  // the check of 02/15 returned, as a total
                back.loan = "NSF";
                back.transactionDate = QDate(2024, 2, 15);
                back.transactionCode = "21";
                back.moneyType = "R";
                back.totalAmount = 332.14;
                Loans().AddDailyRow(back);
            }
            if (d == QDate(2024, 2, 27)) Post("WAIVED", d, "11", "J", -16.61, -16.61, 0, -16.61);
            if (d == QDate(2024, 2, 22)) {
                // A payoff quoted to the cent the evening before, with the penalty.
                const double owed = text::RoundTo2(LoanFloat("CURRENTPRINCIPALBALANCE$", "PENALTY")) +
                                    text::RoundTo2(LoanFloat("CURRENTINTERESTACCRUED$", "PENALTY")) + 50.00;
                Post("PENALTY", d, "99", "C", -owed);
            }
            RunDay(d);
        }
    };
    auto monthEnd = [&](int month) {
        Run("MONEND", {{"LASTMONTH", 202400 + month}, {"NEXTMONTH", 202401 + month}, {"MDATE", QDate(2024, month + 1, 1)}});
    };
    auto checkBooks = [&] {
        double accrued = 0, late = 0, owed = 0;
        for (const QString& loan : loans) {
            SCOPED_TRACE(loan.toStdString());
            const double a = LoanFloat("CURRENTINTERESTACCRUED$", loan);
            const double l = LoanFloat("CURRENTLATEDUE$", loan);
            const double b = LoanFloat("CURRENTPRINCIPALBALANCE$", loan);
            EXPECT_NEAR(Net("1210", loan), text::RoundTo2(a), 1e-6);
            EXPECT_NEAR(Net("1220", loan), l, 1e-6);
            EXPECT_NEAR(Net("1200", loan) + Net("1230", loan), b - l, 1e-6);
            accrued += text::RoundTo2(a);
            late += l;
            owed += b - l;
        }
        auto total = [&](const char* accounts) {
            return Scalar(QStringLiteral("SELECT SUM(DEBITAMOUNT$ - CREDITAMOUNT$) FROM GLJE WHERE ACCOUNTCODE IN (%1)")
                              .arg(QLatin1String(accounts)))
                .toDouble();
        };
        EXPECT_NEAR(total("'1210'"), accrued, 1e-6);
        EXPECT_NEAR(total("'1220'"), late, 1e-6);
        EXPECT_NEAR(total("'1200', '1230'"), owed, 1e-6);
        EXPECT_EQ(Unbalanced(), 0);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GLJE WHERE ACCOUNTCODE = ''").toInt(), 0);
    };
    runThrough(QDate(2024, 1, 15), QDate(2024, 1, 31));
    monthEnd(1);
    checkBooks();
    // Funded in January: each loan begins the month at 0.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MONTHLY WHERE MONTHNUMBER = 202401 AND BEGINPRINCIPALBAL$ = 0").toInt(), 6);
    runThrough(QDate(2024, 2, 1), QDate(2024, 2, 29));
    monthEnd(2);
    checkBooks();

    // The month's story, loan by loan.
    EXPECT_EQ(Loan("PAYOFFDATE", "SHORT").toDate(), QDate(2024, 2, 20));
    EXPECT_EQ(Loan("PAYOFFDATE", "PENALTY").toDate(), QDate(2024, 2, 22));
    EXPECT_NEAR(WriteOff("PENALTY", QDate(2024, 2, 22), "93") + WriteOff("PENALTY", QDate(2024, 2, 22), "94"), 0.0, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", "LATE"), 0.0, 1e-9);  // 16.61 charged, paid on 02/28
    EXPECT_NEAR(LoanFloat("CUMULATIVELATEPAID$", "LATE"), 16.61, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", "WAIVED"), 0.0, 1e-9);
    EXPECT_EQ(Loan("CUMULATIVEPAYMENT", "NSF").toInt(), 0);  // paid and returned
    EXPECT_EQ(Loan("CURRENTDUEDATE", "NSF").toDate(), QDate(2024, 2, 15));
    EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$", "NSF"), 0.0, 1e-9);
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(ServicingTest);

} // namespace
} // namespace enginetest
