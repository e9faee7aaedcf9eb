// The steps that apply journal rows: the payment split, installment credit,
// and what each other code does to the balances.
#include "EngineTest.h"

#include <gtest/gtest.h>
#include <iterator>
#include <vector>

#include <QMap>

namespace enginetest {
namespace {

const QDate kJournalDay(2024, 2, 15);

class JournalStepsTest : public EngineTest {
protected:
    // B = 5000.00, A = 30.00, L = 20.00: the receipt's example loan.
    void AddReceiptLoan(double lateDue = 20.0, const QString& number = QStringLiteral("1001"))
    {
        testsupport::LoanArgs loan;
        loan.loan = number;
        // Brought up to the day before: the 30.00 is all it has accrued.
        loan.columns = {{"CURRENTPRINCIPALBALANCE$", 5000.0},
                        {"CURRENTINTERESTACCRUED$", 30.0},
                        {"CURRENTLATEDUE$", lateDue},
                        {"LASTUPDATEDATE", kJournalDay.addDays(-1)}};
        Loans().AddLoan(loan);
    }
    void AddPayment(double amount, const QString& loan = QStringLiteral("1001"))
    {
        testsupport::DailyArgs row;
        row.loan = loan;
        row.transactionDate = kJournalDay;
        row.totalAmount = -amount;
        Loans().AddDailyRow(row);
    }
};

struct SplitCase {
    const char* name;
    double payment;
    double lateDue;
    double interest, late, principal, balance;
};

// One loan per case, so one run of the step serves the whole table.
QString JournalCaseLoan(int i) { return QStringLiteral("L%1").arg(i); }

// The split the customer receipt shows is the one the daily run books.
TEST_P(JournalStepsTest, CustomerPaymentIsSplitInterestThenLateChargeThenPrincipal)
{
    const SplitCase cases[] = {
        {"covers all", 100.0, 20.0, 30.0, 20.0, 50.0, 4930.0},
        {"below interest", 25.0, 20.0, 25.0, 0.0, 0.0, 5000.0},
        {"exactly interest", 30.0, 20.0, 30.0, 0.0, 0.0, 5000.0},
        {"into late charge", 40.0, 20.0, 30.0, 10.0, 0.0, 4990.0},
        {"no late charge due", 100.0, 0.0, 30.0, 0.0, 70.0, 4930.0},
        {"negative payment", -10.0, 20.0, -10.0, 0.0, 0.0, 5000.0},
    };
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        AddReceiptLoan(cases[i].lateDue, JournalCaseLoan(i));
        AddPayment(cases[i].payment, JournalCaseLoan(i));
    }
    RunStep("DAY01", kJournalDay);
    for (int i = 0; i < n; ++i) {
        const SplitCase& c = cases[i];
        const QString loan = JournalCaseLoan(i);
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Daily("INTEREST$", kJournalDay, "01", 1, loan).toDouble(), -c.interest, 1e-9);
        EXPECT_NEAR(Daily("LATECHARGE$", kJournalDay, "01", 1, loan).toDouble(), -c.late, 1e-9);
        // The late charge paid is carried in PRINCIPAL$ too, as on every late-charge row.
        EXPECT_NEAR(Daily("PRINCIPAL$", kJournalDay, "01", 1, loan).toDouble(), -(c.principal + c.late), 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", loan), c.balance, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", loan), 30.0 - c.interest, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", loan), c.lateDue - c.late, 1e-9);
        EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$", loan), c.interest, 1e-9);
        EXPECT_NEAR(LoanFloat("CUMULATIVEINTERESTPAID$", loan), c.interest, 1e-9);
        EXPECT_NEAR(LoanFloat("CUMULATIVELATEPAID$", loan), c.late, 1e-9);
        EXPECT_NEAR(LoanFloat("LASTPAYMENTAMOUNT$", loan), c.payment, 1e-9);
        EXPECT_EQ(Loan("LASTPAYMENTRECEIVEDDATE", loan).toDate(), kJournalDay);
    }
}

TEST_P(JournalStepsTest, TwoPaymentsOfADayAreSplitInPostingOrder)
{
    AddReceiptLoan();
    AddPayment(20.0);
    AddPayment(50.0);
    RunStep("DAY01", kJournalDay);
    EXPECT_NEAR(Daily("INTEREST$", kJournalDay, "01", 1).toDouble(), -20.0, 1e-9);
    EXPECT_NEAR(Daily("PRINCIPAL$", kJournalDay, "01", 1).toDouble(), 0.0, 1e-9);
    EXPECT_NEAR(Daily("INTEREST$", kJournalDay, "01", 2).toDouble(), -10.0, 1e-9);
    EXPECT_NEAR(Daily("LATECHARGE$", kJournalDay, "01", 2).toDouble(), -20.0, 1e-9);
    EXPECT_NEAR(Daily("PRINCIPAL$", kJournalDay, "01", 2).toDouble(), -40.0, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$"), 4960.0, 1e-9);
    EXPECT_NEAR(LoanFloat("LASTPAYMENTAMOUNT$"), 70.0, 1e-9);  // the day's payments together
}

// Each payment takes what the loan's payments before it (by date, code and
// number) left; a negative amount is all interest and takes nothing; another
// loan's payments of the day are its own.
TEST_P(JournalStepsTest, PaymentsOfAStepAreSplitInDateCodeAndNumberOrder)
{
    AddReceiptLoan();
    AddReceiptLoan(20.0, QStringLiteral("1002"));
    struct Case {
        int datedIn;
        const char* code;
        int number;
        double received;
        double interest, late, principal;  // the row's parts as written
    } const cases[] = {
        {0, "02", 1, 30.0, 0.0, -15.0, -30.0},
        {0, "01", 2, 25.0, -20.0, -5.0, -5.0},
        {0, "01", 1, -5.0, 5.0, 0.0, 0.0},
        {-1, "01", 1, 10.0, -10.0, 0.0, 0.0},
    };
    // Posted last first: the order is the key's, not the posting's.
    for (const Case& c : cases) {
        testsupport::DailyArgs row;
        row.transactionDate = kJournalDay.addDays(c.datedIn);
        row.transactionCode = QString::fromLatin1(c.code);
        row.transactionNumber = c.number;
        row.totalAmount = -c.received;
        row.entryDate = kJournalDay;
        Loans().AddDailyRow(row);
    }
    AddPayment(100.0, QStringLiteral("1002"));
    RunStep("DAY01", kJournalDay);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        const QDate dated = kJournalDay.addDays(c.datedIn);
        EXPECT_NEAR(Daily("INTEREST$", dated, c.code, c.number).toDouble(), c.interest, 1e-9);
        EXPECT_NEAR(Daily("LATECHARGE$", dated, c.code, c.number).toDouble(), c.late, 1e-9);
        EXPECT_NEAR(Daily("PRINCIPAL$", dated, c.code, c.number).toDouble(), c.principal, 1e-9);
    }
    EXPECT_NEAR(Daily("INTEREST$", kJournalDay, "01", 1, "1002").toDouble(), -30.0, 1e-9);
    EXPECT_NEAR(Daily("LATECHARGE$", kJournalDay, "01", 1, "1002").toDouble(), -20.0, 1e-9);
    EXPECT_NEAR(Daily("PRINCIPAL$", kJournalDay, "01", 1, "1002").toDouble(), -70.0, 1e-9);
}

TEST_P(JournalStepsTest, PaymentsMoveTheDueDateByWholeInstallments)
{
    struct Case {
        double payment;
        QDate dueDate;
        double stillDue;
    } const cases[] = {
        {100.00, QDate(2024, 2, 15), 232.14},
        {332.14, QDate(2024, 3, 15), 332.14},
        {400.00, QDate(2024, 3, 15), 264.28},
        {664.28, QDate(2024, 4, 15), 332.14},
    };
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        testsupport::LoanArgs loan;  // payment 332.14 due 02/15/2024
        loan.loan = JournalCaseLoan(i);
        Loans().AddLoan(loan);
        AddPayment(cases[i].payment, JournalCaseLoan(i));
    }
    RunStep("DAY01", kJournalDay);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].payment);
        EXPECT_EQ(Loan("CURRENTDUEDATE", JournalCaseLoan(i)).toDate(), cases[i].dueDate);
        EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", JournalCaseLoan(i)), cases[i].stillDue, 1e-6);
    }
}

// The balances and the installment credit are one update of each loan: a
// step's rows that credit nothing still move the balances and leave the due
// date and what is owed on it.
TEST_P(JournalStepsTest, RowsThatCreditNothingLeaveTheInstallmentWhereItWas)
{
    struct Case {
        const char* step;
        const char* code;
        const char* moneyType;
        double total, principal, late;
        double payment;  // the loan's PAYMENTAMOUNT$
        double balance;  // principal balance after the step, from 5000.00
    } const cases[] = {
        {"DAY13", "13", "C", -20.0, -20.0, -20.0, 332.14, 4980.0},  // late charge paid
        {"DAY10", "10", "J", 16.61, 16.61, 16.61, 332.14, 5016.61}, // late charge assessed
        {"DAY01", "01", "C", -100.0, 0.0, 0.0, 0.0, 4930.0},        // split -30, -20, -70; no payment amount to credit
    };
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        testsupport::LoanArgs loan;  // due 02/15/2024
        loan.loan = JournalCaseLoan(i);
        loan.columns = {{"CURRENTPRINCIPALBALANCE$", 5000.0}, {"CURRENTINTERESTACCRUED$", 30.0},
                        {"CURRENTLATEDUE$", 20.0}, {"PAYMENTAMOUNT$", cases[i].payment},
                        {"CURRENTPAYMENTDUE$", 200.0}, {"LASTUPDATEDATE", kJournalDay.addDays(-1)}};
        Loans().AddLoan(loan);
        Post(JournalCaseLoan(i), kJournalDay, cases[i].code, cases[i].moneyType, cases[i].total, cases[i].principal,
             0, cases[i].late);
    }
    for (const Case& c : cases) RunStep(QString::fromLatin1(c.step), kJournalDay);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].code);
        EXPECT_EQ(Loan("CURRENTDUEDATE", JournalCaseLoan(i)).toDate(), QDate(2024, 2, 15));
        EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", JournalCaseLoan(i)), 200.0, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", JournalCaseLoan(i)), cases[i].balance, 1e-9);
        EXPECT_FALSE(Daily("BALANCE", kJournalDay, cases[i].code, 1, JournalCaseLoan(i)).isNull());
    }
}

// The day's run takes the rows entered by its day (the transaction date
// standing for an empty entry date), also among rows posted for later days.
TEST_P(JournalStepsTest, TheRunTakesTheRowsEnteredByItsDay)
{
    struct Case {
        int enteredIn;     // days from the run's day; absent: no entry date
        bool noEntryDate;
        int datedIn;       // the row's date, days from the run's day
        bool taken;
    } const cases[] = {
        {-3, false, -3, true}, {0, false, 0, true}, {1, false, 0, false}, {0, false, 30, true},
        {0, true, 0, true},    {0, true, -2, true}, {0, true, 1, false},  {40, false, 40, false},
    };
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        testsupport::LoanArgs loan;
        loan.loan = JournalCaseLoan(i);
        loan.columns = {{"LASTUPDATEDATE", kJournalDay.addDays(-1)}};
        Loans().AddLoan(loan);
        const QDate dated = kJournalDay.addDays(cases[i].datedIn);
        Post(JournalCaseLoan(i), dated, "01", "C", -50.0, 0, 0, 0, kJournalDay.addDays(cases[i].enteredIn));
        if (cases[i].noEntryDate)
            Db().ExecSQL("UPDATE DAILY SET ENTRYDATE = NULL WHERE LOAN = :LOAN", {JournalCaseLoan(i)});
    }
    RunDay(kJournalDay);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const QDate dated = kJournalDay.addDays(cases[i].datedIn);
        EXPECT_EQ(!Daily("BALANCE", dated, "01", 1, JournalCaseLoan(i)).isNull(), cases[i].taken);
    }
}

TEST_P(JournalStepsTest, ReturnedCheckTakesThePaymentBackOut)
{
    AddReceiptLoan();
    SetLoan("PAYMENTAMOUNT$", 100.0);
    AddPayment(100.0);
    RunStep("DAY01", kJournalDay);
    ASSERT_EQ(Loan("CURRENTDUEDATE").toDate(), QDate(2024, 3, 15));

    // The returned-check form copies the payment row's parts with the sign turned.
    testsupport::DailyArgs returned;
    returned.transactionDate = kJournalDay;
    returned.transactionCode = "21";
    returned.moneyType = "R";
    returned.totalAmount = 100.0;
    returned.principal = -Daily("PRINCIPAL$", kJournalDay, "01").toDouble();
    returned.interest = -Daily("INTEREST$", kJournalDay, "01").toDouble();
    returned.lateCharge = -Daily("LATECHARGE$", kJournalDay, "01").toDouble();
    returned.entryDate = QDate(2024, 2, 20);
    Loans().AddDailyRow(returned);
    RunStep("DAY21", QDate(2024, 2, 19));  // not yet entered: stays pending
    EXPECT_EQ(LoanFloat("CUMULATIVERETURNCHECKS"), 0);
    RunStep("DAY21", QDate(2024, 2, 20));

    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$"), 5000.0, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$"), 30.0, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$"), 20.0, 1e-9);
    EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$"), 0.0, 1e-9);
    EXPECT_EQ(Loan("CURRENTDUEDATE").toDate(), QDate(2024, 2, 15));
    EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$"), 100.0, 1e-9);
    EXPECT_EQ(Loan("CUMULATIVERETURNCHECKS").toInt(), 1);
}

// Each code's step and what its row does to principal balance B, accrued
// interest A and late charge due L (from 5000, 30, 20).
TEST_P(JournalStepsTest, EachCodeMovesTheBalancesItsNameSays)
{
    struct Case {
        const char* name;
        const char* step;
        const char* code;
        const char* moneyType;
        double total, principal, interest, late;
        double balance, accrued, lateDue;
        const char* counter;
        double counterValue;
    } const cases[] = {
        {"interest-only payment", "DAY05", "05", "C", -25, 0, -25, 0, 5000, 5, 20, "YTDINTERESTPAID$", 25},
        {"interest-only as a total", "DAY05", "05", "C", -25, 0, 0, 0, 5000, 5, 20, "YTDINTERESTPAID$", 25},
        {"late charge payment", "DAY13", "13", "C", -15, -15, 0, -15, 4985, 30, 5, "CUMULATIVELATEPAID$", 15},
        {"late charge waiver", "DAY11", "11", "J", -15, -15, 0, -15, 4985, 30, 5, "CUMULATIVELATEWAIVED$", 15},
        {"payoff late waiver", "DAY11", "92", "J", -15, -15, 0, -15, 4985, 30, 5, "CUMULATIVELATEWAIVED$", 15},
        {"late charge assessment", "DAY10", "10", "J", 15, 15, 0, 15, 5015, 30, 35, "CUMULATIVELATEASSESSED$", 15},
        {"assessment as a total", "DAY10", "10", "J", 15, 0, 0, 0, 5015, 30, 35, "CUMULATIVELATENUMBER", 1},
        {"principal add-on", "DAYTRANS", "93", "J", 500, 500, 0, 0, 5500, 30, 20, "CUMULATIVEPAYMENT", 0},
        {"interest adjustment", "DAYTRANS", "94", "J", 12, 0, 12, 0, 5000, 42, 20, "YTDINTERESTPAID$", 0},
        // Posted in INTEREST$ as the payoff form does; a fee the principal balance carries.
        {"prepayment penalty", "DAYTRANS", "90", "J", 40, 0, 40, 0, 5040, 30, 20, "YTDINTERESTPAID$", 0},
        {"penalty waiver", "DAYTRANS", "91", "J", -40, 0, -40, 0, 4960, 30, 20, "YTDINTERESTPAID$", 0},
        {"NSF fee", "DAYTRANS", "20", "J", 25, 0, 0, 0, 5025, 30, 20, "YTDINTERESTPAID$", 0},
        {"reversal of a reduction", "DAYREV", "93", "R", 200, 200, 0, 0, 5200, 30, 20, "CUMULATIVEPAYMENT", 0},
        {"status change", "DAYTRANS", "26", "J", 0, 0, 0, 0, 5000, 30, 20, "CUMULATIVEPAYMENT", 0},
        {"new-loan row", "DAYTRANS", "00", "J", 5000, 5000, 0, 0, 5000, 30, 20, "CUMULATIVEPAYMENT", 0},
        {"unknown code", "DAYALL", "77", "X", 60, 0, 0, 0, 5060, 30, 20, "CUMULATIVEPAYMENT", 0},
    };
    const int n = int(std::size(cases));
    QStringList steps;
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        AddReceiptLoan(20.0, JournalCaseLoan(i));
        testsupport::DailyArgs row;
        row.loan = JournalCaseLoan(i);
        row.transactionDate = kJournalDay;
        row.transactionCode = c.code;
        row.moneyType = c.moneyType;
        row.totalAmount = c.total;
        row.principal = c.principal;
        row.interest = c.interest;
        row.lateCharge = c.late;
        Loans().AddDailyRow(row);
        if (!steps.contains(QLatin1String(c.step))) steps << QLatin1String(c.step);
    }
    for (const QString& step : steps) RunStep(step, kJournalDay);
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        const QString loan = JournalCaseLoan(i);
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", loan), c.balance, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", loan), c.accrued, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", loan), c.lateDue, 1e-9);
        EXPECT_NEAR(LoanFloat(c.counter, loan), c.counterValue, 1e-9);
        EXPECT_FALSE(Daily("BALANCE", kJournalDay, c.code, 1, loan).isNull()) << "the row is marked applied";
    }
}

// Every row a step applies carries its loan's principal balance once the
// step has credited it, whichever way the step writes it: the payment
// split's update for a loan's only row in the step (also after a row an
// earlier step applied that day), the loan after the credit for a loan of
// several rows in the step, and for every step that does not split. Each
// loan's rows of its last step hold the loan's balance to the bit.
TEST_P(JournalStepsTest, EachAppliedRowCarriesItsLoansBalanceAfterItsStep)
{
    struct Row {
        const char* code;
        const char* moneyType;
        double total;
        double balance;  // hand-worked: B 5000.00, A 30.00, L 20.00
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;  // numbered in order within their code
    } const cases[] = {
        {"one payment", {{"01", "C", -100.0, 4930.0}}},
        {"two payments", {{"01", "C", -100.0, 4880.0}, {"01", "C", -50.0, 4880.0}}},
        {"three payments", {{"01", "C", -100.0, 4854.9}, {"01", "C", -50.0, 4854.9}, {"01", "C", -25.1, 4854.9}}},
        {"a fee, then a payment", {{"20", "J", 25.0, 5025.0}, {"01", "C", -100.0, 4955.0}}},
        {"all interest", {{"01", "C", -30.0, 5000.0}}},
        // 4950.00 pays 30.00 interest, 20.00 late charge and 4900.00 of
        // the 4980.00 owed: the write-off takes off the 80.00 left.
        {"a payoff", {{"99", "C", -4950.0, 80.0}, {"93", "J", 0.0, 0.0}}},
    };
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        AddReceiptLoan(20.0, JournalCaseLoan(i));
        for (const Row& r : cases[i].rows) {
            if (r.total == 0.0) continue;  // the engine's own
            testsupport::DailyArgs row;
            row.loan = JournalCaseLoan(i);
            row.transactionCode = QString::fromLatin1(r.code);
            row.moneyType = QString::fromLatin1(r.moneyType);
            row.totalAmount = r.total;
            Loans().AddDailyRow(row);
        }
    }
    for (const char* step : {"DAYTRANS", "DAY01", "DAY99"}) RunStep(step, kJournalDay);
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        const QString loan = JournalCaseLoan(i);
        SCOPED_TRACE(c.name);
        QMap<QString, int> numbers;
        for (const Row& r : c.rows) {
            const QVariant balance = Daily("BALANCE", kJournalDay, r.code, ++numbers[QString::fromLatin1(r.code)], loan);
            ASSERT_FALSE(balance.isNull()) << r.code << " applied";
            EXPECT_NEAR(balance.toDouble(), r.balance, 1e-9) << r.code;
        }
        const Row& last = c.rows.back();
        if (QString::fromLatin1(last.code) != QLatin1String("93"))
            EXPECT_EQ(Daily("BALANCE", kJournalDay, last.code, numbers[QString::fromLatin1(last.code)], loan).toDouble(),
                      LoanFloat("CURRENTPRINCIPALBALANCE$", loan));
    }
}

// A row is pending until a run on or after its entry date applies it, also
// when it was posted after that day's run had already brought the loan up to date.
TEST_P(JournalStepsTest, RowPostedAfterTheDaysRunIsAppliedByTheNext)
{
    AddReceiptLoan();
    SetLoan("LASTUPDATEDATE", kJournalDay.addDays(-1));
    RunDay(kJournalDay);
    AddPayment(100.0);
    RunDay(kJournalDay);
    EXPECT_TRUE(Daily("BALANCE", kJournalDay, "01").isNull());
    RunDay(kJournalDay.addDays(1));
    EXPECT_FALSE(Daily("BALANCE", kJournalDay, "01").isNull());
    // No interest on late charges: 30.00 + 4980.00 x 12 % / 365 = 31.637, paid 31.64.
    EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$"), 31.64, 1e-9);
}

// The last payment a loan received is the latest day among its payments that
// one step applies, and its amount is all of that day's payments, also when
// rows of earlier days (entered late) are applied with them.
TEST_P(JournalStepsTest, TheLastPaymentIsTheLatestDaysPaymentsOfTheStep)
{
    struct Paid {
        int datedIn;
        double amount;
    };
    struct Case {
        const char* name;
        std::vector<Paid> payments;  // all entered on the day
        int lastDatedIn;
        double lastAmount;
    } const cases[] = {
        {"one of the day", {{0, 20.0}}, 0, 20.0},
        {"two of the day", {{0, 20.0}, {0, 15.0}}, 0, 35.0},
        {"an earlier day's and the day's", {{-2, 30.0}, {0, 20.0}}, 0, 20.0},
        {"an earlier day's and two of the day", {{-2, 30.0}, {0, 20.0}, {0, 15.0}}, 0, 35.0},
        {"two earlier days'", {{-2, 30.0}, {-1, 12.5}, {-1, 7.25}}, -1, 19.75},
    };
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        AddReceiptLoan(20.0, JournalCaseLoan(i));
        for (const Paid& p : cases[i].payments)
            Post(JournalCaseLoan(i), kJournalDay.addDays(p.datedIn), QStringLiteral("01"), QStringLiteral("C"), -p.amount,
                 0, 0, 0, kJournalDay);
    }
    RunStep("DAY01", kJournalDay);
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loan("LASTPAYMENTRECEIVEDDATE", JournalCaseLoan(i)).toDate(), kJournalDay.addDays(c.lastDatedIn));
        EXPECT_NEAR(LoanFloat("LASTPAYMENTAMOUNT$", JournalCaseLoan(i)), c.lastAmount, 1e-9);
    }
}

TEST_P(JournalStepsTest, AStepWithoutItsDayIsRefused)
{
    Loans().AddLoan();
    EXPECT_THROW(Run("DAY01"), text::Exception);
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(JournalStepsTest);

} // namespace
} // namespace enginetest
