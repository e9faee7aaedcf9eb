// Hand-worked loans whose payments are taken back (payoffs, returned checks,
// returned ACH payments) or that take an add-on under a payment code, run day
// by day from their note date through whole daily runs.
//
// Every loan is the usual one: 10,000.00 at 12 % on 365 days, noted
// 01/15/2024, 332.14 a month from 02/15/2024, grace 10 days, late charge 5 %.
// A day on 10,000.00 accrues 10,000.00 x 0.12 / 365 = 3.2876712; the first
// payment, on 02/15, finds 30 days accrued (01/16 to 02/14: 98.630137) and
// pays 98.63 interest and 233.51 principal, leaving 9,766.49, on which a day
// accrues 9,766.49 x 0.12 / 365 = 3.2109008 (0.000137 of interest is left
// over). The installment then falls due on 03/15.
#include "EngineTest.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace enginetest {
namespace {

const QDate kUsualNote(2024, 1, 15);
const QDate kUsualFirstDue(2024, 2, 15);

class TakenBackTest : public EngineTest {
public:
    struct Row {
        QDate entered;  // the run that applies it
        QDate date;
        const char* code;
        const char* moneyType;
        double total, principal, interest, late;
        const char* reference;
    };

protected:
    void AddUsualLoan(const QString& loan)
    {
        testsupport::LoanArgs args;
        args.loan = loan;
        Loans().AddLoan(args);
    }
    void PostRow(const QString& loan, const Row& r)
    {
        testsupport::DailyArgs row;
        row.loan = loan;
        row.transactionDate = r.date;
        row.transactionCode = QString::fromLatin1(r.code);
        row.moneyType = QString::fromLatin1(r.moneyType);
        row.totalAmount = r.total;
        row.principal = r.principal;
        row.interest = r.interest;
        row.lateCharge = r.late;
        row.entryDate = r.entered;
        row.reference = QString::fromLatin1(r.reference);
        Loans().AddDailyRow(row);
    }
    // Runs every day from the day after the note date through LAST, posting
    // each loan's rows on their entry day before that day's run.
    void Live(const std::vector<std::pair<QString, std::vector<Row>>>& loans, const QDate& last)
    {
        for (const auto& [loan, rows] : loans) AddUsualLoan(loan);
        for (QDate d = kUsualNote.addDays(1); d <= last; d = d.addDays(1)) {
            for (const auto& [loan, rows] : loans)
                for (const Row& r : rows)
                    if (r.entered == d) PostRow(loan, r);
            RunDay(d);
        }
    }
    double Float(const QVariant& v) { return v.toDouble(); }
    // Debit less credit of ACCOUNT for the entries of LOAN's rows of CODE on DATE.
    double Booked(const QString& loan, const QString& account, const QString& code, const QDate& date)
    {
        return Scalar("SELECT COALESCE(SUM(DEBITAMOUNT$ - CREDITAMOUNT$), 0) FROM GLJE WHERE LOAN = :L "
                      "AND ACCOUNTCODE = :A AND TRANSACTIONCODE = :C AND TRANSACTIONDATE = :D",
                      {loan, account, code, date})
            .toDouble();
    }
    // The same for the row numbered NUMBER alone.
    double BookedRow(const QString& loan, const QString& account, const QString& code, const QDate& date, int number)
    {
        return Scalar("SELECT COALESCE(SUM(DEBITAMOUNT$ - CREDITAMOUNT$), 0) FROM GLJE WHERE LOAN = :L "
                      "AND ACCOUNTCODE = :A AND TRANSACTIONCODE = :C AND TRANSACTIONDATE = :D AND TRANSACTIONNUMBER = :N",
                      {loan, account, code, date, number})
            .toDouble();
    }
    double Net(const QString& loan, const QString& account)
    {
        return Scalar("SELECT COALESCE(SUM(DEBITAMOUNT$ - CREDITAMOUNT$), 0) FROM GLJE WHERE LOAN = :L "
                      "AND ACCOUNTCODE = :A",
                      {loan, account})
            .toDouble();
    }
    int RowsOf(const QString& loan, const QString& codes)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE IN (%1)").arg(codes),
                      {loan})
            .toInt();
    }
};

// The first payment, on its due date.
TakenBackTest::Row FirstPayment(const char* reference = "")
{
    return {kUsualFirstDue, kUsualFirstDue, "01", "C", -332.14, 0, 0, 0, reference};
}

// Paid off on 03/01 with 9,814.65: 15 days accrued since 02/15 (02/15 to
// 02/29) are 15 x 3.2109008 = 48.163512 (+ 0.000137), paid as 48.16 interest
// and 9,766.49 principal; nothing is left to write off. Taken back on 03/04,
// the loan is open again as it stood before the payoff: principal 9,766.49,
// accrued 48.16, interest paid this year 98.63 + 48.16 - 48.16 = 98.63, due
// 03/15 with 332.14 owed, and it accrues from the payoff's date: on 03/10,
// 10 days (03/01 to 03/10) = 32.109008, so 48.16 + 32.109008 + 0.0037 (what
// the payoff's split left, 48.163649 - 48.16, dropped when it closed: 0).
// The take-back books the payoff's entries reversed: 1200 debited 9,766.49,
// 1210 debited 48.16, 1010 credited 9,814.65; nothing to interest income.
// 03/15 unpaid: charged 5 % of 332.14 = 16.607, 16.61, on 03/26.
TEST_P(TakenBackTest, APayoffTakenBackReopensTheLoan)
{
    const QDate payoff(2024, 3, 1), back(2024, 3, 4);
    struct Case {
        const char* loan;
        Row takeBack;
    } const cases[] = {
        // The general posting form: "99" keeps the sign typed, money type "J", all principal.
        {"GENERAL", {back, back, "99", "J", 9814.65, 9814.65, 0, 0, ""}},
        // A reversal row of the payoff, as a total only, dated the payoff's date.
        {"REVERSAL", {back, payoff, "99", "R", 9814.65, 0, 0, 0, ""}},
    };
    std::vector<std::pair<QString, std::vector<Row>>> loans;
    for (const Case& c : cases)
        loans.push_back({c.loan, {FirstPayment(), {payoff, payoff, "99", "C", -9814.65, 0, 0, 0, ""}, c.takeBack}});
    Live(loans, back.addDays(-1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        EXPECT_EQ(Loan("PAYOFFDATE", c.loan).toDate(), payoff);
        EXPECT_NEAR(Float(Daily("INTEREST$", payoff, "99", 1, c.loan)), -48.16, 1e-9);
        EXPECT_EQ(LoanFloat("CURRENTPRINCIPALBALANCE$", c.loan), 0.0);
    }
    for (QDate d = back; d <= QDate(2024, 3, 10); d = d.addDays(1)) {
        for (const Case& c : cases)
            if (c.takeBack.entered == d) PostRow(c.loan, c.takeBack);
        RunDay(d);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        const QString loan = c.loan;
        EXPECT_TRUE(Loan("PAYOFFDATE", loan).isNull());
        const int row = c.takeBack.date == payoff ? 2 : 1;
        EXPECT_NEAR(Float(Daily("PRINCIPAL$", c.takeBack.date, "99", row, loan)), 9766.49, 1e-9);
        EXPECT_NEAR(Float(Daily("INTEREST$", c.takeBack.date, "99", row, loan)), 48.16, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", loan), 9766.49, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", loan), 48.16 + 10 * 9766.49 * 0.12 / 365, 1e-6);
        EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$", loan), 98.63, 1e-9);
        EXPECT_EQ(Loan("CURRENTDUEDATE", loan).toDate(), QDate(2024, 3, 15));
        EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", loan), 332.14, 1e-9);
        EXPECT_EQ(Loan("CUMULATIVEPAYMENT", loan).toInt(), 1);
        // The payoff wrote nothing off, so nothing is taken back of that.
        EXPECT_EQ(RowsOf(loan, "'92', '93', '94'"), 0);
        const int number = c.takeBack.date == payoff ? 2 : 1;
        EXPECT_NEAR(BookedRow(loan, "1200", "99", c.takeBack.date, number), 9766.49, 1e-9);
        EXPECT_NEAR(BookedRow(loan, "1210", "99", c.takeBack.date, number), 48.16, 1e-9);
        EXPECT_NEAR(BookedRow(loan, "1010", "99", c.takeBack.date, number), -9814.65, 1e-9);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GLJE WHERE LOAN = :L AND TRANSACTIONCODE = '99' AND TRANSACTIONDATE = :D "
                         "AND TRANSACTIONNUMBER = :N AND ACCOUNTCODE NOT IN ('1010', '1200', '1210')",
                         {loan, c.takeBack.date, number})
                      .toInt(),
                  0);
        // 1200 moved by the rows alone (the fixture's loan books no note):
        // -233.51 - 9,766.49 + 9,766.49.
        EXPECT_NEAR(Net(loan, "1200"), -233.51, 1e-9);
        EXPECT_NEAR(Net(loan, "4010"), 0.0, 1e-9);
    }
    // Billed, charged and counted late again.
    for (QDate d(2024, 3, 11); d <= QDate(2024, 3, 26); d = d.addDays(1)) RunDay(d);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        EXPECT_NEAR(Float(Daily("LATECHARGE$", QDate(2024, 3, 26), "10", 1, c.loan)), 16.61, 1e-9);
        EXPECT_EQ(Loan("CURRENTDAYSLATE", c.loan).toInt(), 11);
    }
}

// A short payoff with a fee on the loan: an NSF fee of 25.00 on 02/20 (the
// balance 9,791.49 carries it; interest accrues on 9,766.49), paid off on
// 03/01 with 9,000.00: 48.16 interest (as above), 8,951.84 principal, and
// 9,791.49 - 8,951.84 = 839.65 written off ("93" -839.65, booked 5010
// against 1200). Taken back on 03/04: the write-off is taken back by a "93"
// of +839.65 of the engine's own (no employee), so the balance is 9,791.49
// again, the fee is a fee again (1230 25.00, no interest on it: on 03/10
// 48.16 + 10 days on 9,766.49 = 80.269008), and 5010 nets 0.
TEST_P(TakenBackTest, AShortPayoffTakenBackTakesBackItsWriteOff)
{
    const QDate fee(2024, 2, 20), payoff(2024, 3, 1), back(2024, 3, 4);
    Live({{"SHORT",
           {FirstPayment(),
            {fee, fee, "20", "J", 25.00, 25.00, 0, 0, ""},
            {payoff, payoff, "99", "C", -9000.00, 0, 0, 0, ""},
            {back, back, "99", "J", 9000.00, 9000.00, 0, 0, ""}}}},
         QDate(2024, 3, 10));
    EXPECT_TRUE(Loan("PAYOFFDATE", "SHORT").isNull());
    EXPECT_NEAR(Float(Daily("PRINCIPAL$", payoff, "99", 1, "SHORT")), -8951.84, 1e-9);
    EXPECT_NEAR(Float(Daily("PRINCIPAL$", payoff, "93", 1, "SHORT")), -839.65, 1e-9);
    EXPECT_NEAR(Float(Daily("PRINCIPAL$", payoff, "93", 2, "SHORT")), 839.65, 1e-9);
    EXPECT_TRUE(Daily("EMPLOYEEID", payoff, "93", 2, "SHORT").isNull());
    EXPECT_NEAR(Float(Daily("PRINCIPAL$", back, "99", 1, "SHORT")), 8951.84, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", "SHORT"), 9791.49, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "SHORT"), 48.16 + 10 * 9766.49 * 0.12 / 365, 1e-6);
    EXPECT_NEAR(Scalar("SELECT FEES FROM LOANFEES WHERE LOAN = :L", {"SHORT"}).toDouble(), 25.00, 1e-9);
    EXPECT_NEAR(Net("SHORT", "5010"), 0.0, 1e-9);
    EXPECT_NEAR(Net("SHORT", "1230"), 25.00, 1e-9);
    // 1200: -233.51 - 8,951.84 - 839.65 + 8,951.84 + 839.65.
    EXPECT_NEAR(Net("SHORT", "1200"), -233.51, 1e-9);
    EXPECT_NEAR(Net("SHORT", "4010"), 0.0, 1e-9);
}

// A positive "99" with no payoff to take back (the loan is open) is no
// payoff: its 100.00 goes to principal, 9,766.49 + 100.00 = 9,866.49; nothing
// closes or is written off, and the installment of 03/15 stands.
TEST_P(TakenBackTest, APositivePayoffWithNoPayoffGoesToPrincipal)
{
    const QDate day(2024, 2, 20);
    Live({{"NOPAYOFF", {FirstPayment(), {day, day, "99", "J", 100.00, 100.00, 0, 0, ""}}}}, day);
    EXPECT_TRUE(Loan("PAYOFFDATE", "NOPAYOFF").isNull());
    EXPECT_NEAR(Float(Daily("PRINCIPAL$", day, "99", 1, "NOPAYOFF")), 100.00, 1e-9);
    EXPECT_NEAR(Float(Daily("INTEREST$", day, "99", 1, "NOPAYOFF")), 0.0, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", "NOPAYOFF"), 9866.49, 1e-9);
    EXPECT_EQ(RowsOf("NOPAYOFF", "'92', '93', '94'"), 0);
    EXPECT_EQ(Loan("CURRENTDUEDATE", "NOPAYOFF").toDate(), QDate(2024, 3, 15));
    EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", "NOPAYOFF"), 332.14, 1e-9);
    EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$", "NOPAYOFF"), 98.63, 1e-9);
    // 02/20's day accrued on the new principal: 5 days (02/15 to 02/19) on
    // 9,766.49 and one on 9,866.49 (3.2437775), with the 0.000137.
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "NOPAYOFF"),
                0.000137 + 5 * 9766.49 * 0.12 / 365 + 9866.49 * 0.12 / 365, 1e-5);
}

// The 02/15 payment returned on 02/25 (entered then, dated 02/15 as the
// returned-check form dates it): 98.63 interest and 233.51 principal go back,
// and the 10 days 02/15 to 02/24 that accrued on 9,766.49 accrue on the
// 233.51 too (0.7677085), so after 02/25's run the loan holds what 41 days
// on 10,000.00 accrue (01/16 to 02/25): 10,000.00 x 0.12 x 41 / 365 =
// 134.794521 (134.79; without the days, 134.03). The installment of 02/15 is
// owed again and, past its late date, charged 16.61 on 02/26.
TEST_P(TakenBackTest, AReturnAccruesTheDaysSinceThePaymentsDate)
{
    const QDate back(2024, 2, 25);
    struct Case {
        const char* loan;
        Row takeBack;
    } const cases[] = {
        // The returned-check form copies the payment's split, negated.
        {"CHECK", {back, kUsualFirstDue, "21", "R", 332.14, 233.51, 98.63, 0, ""}},
        // Posted as a total only: the engine finds the payment's split.
        {"TOTAL", {back, kUsualFirstDue, "21", "R", 332.14, 0, 0, 0, ""}},
        // The reversal form copies the row reversed, negated.
        {"REVERSAL", {back, kUsualFirstDue, "01", "R", 332.14, 233.51, 98.63, 0, ""}},
    };
    std::vector<std::pair<QString, std::vector<Row>>> loans;
    for (const Case& c : cases) loans.push_back({c.loan, {FirstPayment(), c.takeBack}});
    Live(loans, back);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", c.loan), 10000.00 * 0.12 * 41 / 365, 1e-6);
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", c.loan), 10000.00, 1e-9);
        EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$", c.loan), 0.0, 1e-9);
        EXPECT_EQ(Loan("CURRENTDUEDATE", c.loan).toDate(), kUsualFirstDue);
        EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", c.loan), 332.14, 1e-9);
        EXPECT_EQ(Loan("CUMULATIVEPAYMENT", c.loan).toInt(), 0);
    }
    RunDay(back.addDays(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        EXPECT_NEAR(Float(Daily("LATECHARGE$", back.addDays(1), "10", 1, c.loan)), 16.61, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", c.loan), 10000.00 * 0.12 * 42 / 365, 1e-6);
    }
}

// On a 360-day year (the system's basis) a day is 1 % of the principal
// owed / the days of its month. The 02/15 payment finds 16 of January's 31
// days and 14 of February's 29 days of 100.00 accrued (51.612903 +
// 48.275862 = 99.888765): 99.89 interest, 232.25 principal. Returned, its
// days since 02/15 accrue on the 232.25 as well, so the loan holds what the
// days accrue on 10,000.00: on 02/25, 16/31 + 25/29 of 100.00 = 137.819800;
// returned on 03/05 (the days back across February's end), 16/31 + 29/29 +
// 5/31 of 100.00 = 167.741935.
TEST_P(TakenBackTest, AReturnOnThreeSixtyDaysAccruesItsDaysByTheirMonths)
{
    Exec("UPDATE SYSTEMPARAMETERS SET INTERESTDAYS = :DAYS WHERE SYSTEMID = :ID", {360, "QVX"});
    struct Case {
        const char* loan;
        QDate back;
        double accrued;
    } const cases[] = {
        {"FEBRUARY", QDate(2024, 2, 25), 100.00 * (16.0 / 31 + 25.0 / 29)},
        {"MARCH", QDate(2024, 3, 5), 100.00 * (16.0 / 31 + 1 + 5.0 / 31)},
    };
    for (const Case& c : cases) AddUsualLoan(c.loan);
    for (QDate d = kUsualNote.addDays(1); d <= QDate(2024, 3, 5); d = d.addDays(1)) {
        for (const Case& c : cases) {
            if (d == kUsualFirstDue) PostRow(c.loan, FirstPayment());
            if (d == c.back) PostRow(c.loan, {c.back, kUsualFirstDue, "21", "R", 332.14, 232.25, 99.89, 0, ""});
        }
        RunDay(d, 360);
        for (const Case& c : cases) {
            if (d != c.back) continue;
            SCOPED_TRACE(c.loan);
            EXPECT_NEAR(Float(Daily("INTEREST$", kUsualFirstDue, "01", 1, c.loan)), -99.89, 1e-9);
            EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", c.loan), c.accrued, 1e-6);
            EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", c.loan), 10000.00, 1e-9);
        }
    }
}

// The ACH import writes a "23" dated the day of the import with all of it
// in PRINCIPAL$ (and an NSF fee "20"). It takes back the latest applied ACH
// payment of its amount not yet returned.
//
// 03/15's payment finds 29 days on 9,766.49 accrued (02/15 to 03/14:
// 93.116124, + 0.000137): 93.12 interest, 239.02 principal, leaving 9,527.47.
// Returned on 03/18, the loan is back at 9,766.49 since 02/15, so it holds
// 0.000137 + 33 days (02/15 to 03/18) x 3.2109008 = 105.959864, its fee of
// 25.00 apart (it bears no interest). A second return of the amount takes
// the 02/15 payment: then every day since the note accrued on 10,000.00, 65
// days through 03/20: 10,000.00 x 0.12 x 65 / 365 = 213.698630.
TEST_P(TakenBackTest, AnAchReturnTakesBackTheLatestAchPayment)
{
    const QDate second(2024, 3, 15), ach(2024, 3, 18), again(2024, 3, 20), early(2024, 2, 20);
    const Row paidByAch = FirstPayment("ACH");
    const Row secondByAch{second, second, "01", "C", -332.14, 0, 0, 0, "ACH"};
    const Row returned{ach, ach, "23", "J", 332.14, 332.14, 0, 0, "ACH Code R01"};
    const Row fee{ach, ach, "20", "J", 25.00, 25.00, 0, 0, "ACH Code R01"};
    Live({{"LATEST", {paidByAch, secondByAch, returned, fee}},
          {"TWICE", {paidByAch, secondByAch, returned, {again, again, "23", "J", 332.14, 332.14, 0, 0, "ACH Code R01"}}},
          // No ACH payment of 100.00, and a payment not made by ACH: the
          // total goes to principal.
          {"NOAMOUNT", {paidByAch, {early, early, "23", "J", 100.00, 100.00, 0, 0, "ACH Code R01"}}},
          {"NOTACH", {FirstPayment(), {early, early, "23", "J", 332.14, 332.14, 0, 0, "ACH Code R01"}}},
          // Its check returned already (the form copies the split): the
          // payment is not taken back twice.
          {"CHECKED",
           {paidByAch, {QDate(2024, 2, 25), kUsualFirstDue, "21", "R", 332.14, 233.51, 98.63, 0, ""},
            {QDate(2024, 2, 27), QDate(2024, 2, 27), "23", "J", 332.14, 332.14, 0, 0, "ACH Code R01"}}}},
         again);
    EXPECT_NEAR(Float(Daily("INTEREST$", ach, "23", 1, "LATEST")), 93.12, 1e-9);
    EXPECT_NEAR(Float(Daily("PRINCIPAL$", ach, "23", 1, "LATEST")), 239.02, 1e-9);
    EXPECT_NEAR(Float(Daily("PRINCIPAL$", ach, "20", 1, "LATEST")), 25.00, 1e-9);
    EXPECT_EQ(Loan("CURRENTDUEDATE", "LATEST").toDate(), second);
    EXPECT_EQ(Loan("CUMULATIVEPAYMENT", "LATEST").toInt(), 1);
    EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$", "LATEST"), 98.63, 1e-9);
    // Two more days on 9,766.49 since 03/18: 35 days in all.
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "LATEST"), 0.000137 + 35 * 9766.49 * 0.12 / 365, 1e-6);
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", "LATEST"), 9766.49 + 25.00, 1e-9);

    EXPECT_NEAR(Float(Daily("INTEREST$", again, "23", 1, "TWICE")), 98.63, 1e-9);
    EXPECT_NEAR(Float(Daily("PRINCIPAL$", again, "23", 1, "TWICE")), 233.51, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", "TWICE"), 10000.00, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$", "TWICE"), 10000.00 * 0.12 * 65 / 365, 1e-6);
    EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$", "TWICE"), 0.0, 1e-9);
    EXPECT_EQ(Loan("CUMULATIVEPAYMENT", "TWICE").toInt(), 0);
    EXPECT_EQ(Loan("CURRENTDUEDATE", "TWICE").toDate(), kUsualFirstDue);

    for (const auto& [loan, returnedAmount] : {std::pair{"NOAMOUNT", 100.00}, std::pair{"NOTACH", 332.14}}) {
        SCOPED_TRACE(loan);
        EXPECT_NEAR(Float(Daily("PRINCIPAL$", early, "23", 1, loan)), returnedAmount, 1e-9);
        EXPECT_NEAR(Float(Daily("INTEREST$", early, "23", 1, loan)), 0.0, 1e-9);
        EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$", loan), 98.63, 1e-9);
    }
    EXPECT_NEAR(Float(Daily("INTEREST$", QDate(2024, 2, 27), "23", 1, "CHECKED")), 0.0, 1e-9);
    EXPECT_NEAR(Float(Daily("PRINCIPAL$", QDate(2024, 2, 27), "23", 1, "CHECKED")), 332.14, 1e-9);
    // The payment not made by ACH keeps its split.
    EXPECT_NEAR(Float(Daily("PRINCIPAL$", kUsualFirstDue, "01", 1, "NOTACH")), -233.51, 1e-9);
}

// +500.00 posted under a payment code as an add-on ("J", positive) on 02/20
// moves the principal only: 9,766.49 + 500.00 = 10,266.49, still due 03/15
// with 332.14 owed, one payment counted (without the rule: due 01/15, 500.00
// owed and two payments).
TEST_P(TakenBackTest, AnAddOnUnderAPaymentCodeMovesThePrincipalOnly)
{
    const QDate day(2024, 2, 20);
    const char* const codes[] = {"01", "02", "05", "13"};
    std::vector<std::pair<QString, std::vector<Row>>> loans;
    for (const char* code : codes)
        loans.push_back({QStringLiteral("ADD%1").arg(QLatin1String(code)),
                         {FirstPayment(), {day, day, code, "J", 500.00, 500.00, 0, 0, ""}}});
    Live(loans, day);
    for (const auto& [loan, rows] : loans) {
        SCOPED_TRACE(loan.toStdString());
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", loan), 10266.49, 1e-9);
        EXPECT_EQ(Loan("CURRENTDUEDATE", loan).toDate(), QDate(2024, 3, 15));
        EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", loan), 332.14, 1e-9);
        EXPECT_EQ(Loan("CUMULATIVEPAYMENT", loan).toInt(), 1);
        EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", loan), 0.0, 1e-9);
        EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$", loan), 98.63, 1e-9);
        EXPECT_EQ(Loan("LASTPAYMENTRECEIVEDDATE", loan).toDate(), kUsualFirstDue);
    }
}

// Two payments of one day and amount that held back different amounts for
// the late charge they paid: a flat late charge of 100.00 on the 02/15
// installment, charged 02/26, and 200.00 paid twice on 02/27. The split
// finds 42 days (01/15 to 02/26) of 3.2876712 = 138.08 accrued: the first
// pays 138.08 interest and 61.92 late charge, the second 38.08 late charge
// and 161.92 principal. The installments take 332.14 of the 400.00 (all of
// it up to what they owe, beyond that only what is left after the 100.00 of
// late charge: 300.00), so 67.86 is held back, in posting order each at most
// its own late charge: 61.92 by the first, 5.94 by the second; the balance
// is then 10,000.00 + 100.00 - 61.92 - 200.00 = 9,838.08. A check returned
// on 03/04 by the returned-check form (its payment's split negated) takes
// back only what its own payment credited: the first's 200.00 - 61.92 =
// 138.08, the second's 200.00 - 5.94 = 194.06; so 02/15 owes that again,
// with the payment's late charge due again and its principal back.
TEST_P(TakenBackTest, AReturnTakesBackWhatItsOwnPaymentCredited)
{
    const QDate paid(2024, 2, 27), back(2024, 3, 4);
    struct Case {
        const char* loan;
        Row returned;
        double owed, lateDue, balance;
    } const cases[] = {
        {"FIRST", {back, paid, "21", "R", 200.00, 61.92, 138.08, 61.92, ""}, 138.08, 61.92, 9900.00},
        {"SECOND", {back, paid, "21", "R", 200.00, 200.00, 0, 38.08, ""}, 194.06, 38.08, 10038.08},
    };
    for (const Case& c : cases) {
        testsupport::LoanArgs args;
        args.loan = QString::fromLatin1(c.loan);
        args.lateCharge = 100.0;
        args.lateChargeType = QStringLiteral("F");
        Loans().AddLoan(args);
    }
    const Row payment{paid, paid, "01", "C", -200.00, 0, 0, 0, ""};
    for (QDate d = kUsualNote.addDays(1); d <= back; d = d.addDays(1)) {
        for (const Case& c : cases) {
            if (d == paid) {
                PostRow(c.loan, payment);
                PostRow(c.loan, payment);
            }
            if (d == back) PostRow(c.loan, c.returned);
        }
        RunDay(d);
        if (d != paid) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.loan);
            EXPECT_NEAR(Float(Daily("LATECHARGE$", paid, "01", 1, c.loan)), -61.92, 1e-9);
            EXPECT_NEAR(Float(Daily("LATECHARGE$", paid, "01", 2, c.loan)), -38.08, 1e-9);
            EXPECT_EQ(Loan("CURRENTDUEDATE", c.loan).toDate(), QDate(2024, 3, 15));
            EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", c.loan), 332.14, 1e-9);
            EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", c.loan), 9838.08, 1e-9);
            const char* held = "SELECT HELDBACK FROM PAYMENTCREDITS WHERE LOAN = :L AND TRANSACTIONNUMBER = :N";
            EXPECT_NEAR(Scalar(held, {c.loan, 1}).toDouble(), 61.92, 1e-9);
            EXPECT_NEAR(Scalar(held, {c.loan, 2}).toDouble(), 5.94, 1e-9);
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        EXPECT_EQ(Loan("CURRENTDUEDATE", c.loan).toDate(), kUsualFirstDue);
        EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", c.loan), c.owed, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", c.loan), c.lateDue, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$", c.loan), c.balance, 1e-9);
    }
}

} // namespace

LOANS_INSTANTIATE_ON_BOTH_DATABASES(TakenBackTest);

} // namespace enginetest
