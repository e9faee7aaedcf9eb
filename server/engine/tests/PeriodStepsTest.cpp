// The general ledger, month and year end, the investors' figures, the
// journal's running balance and the coupons.
#include "EngineTest.h"

#include "platform/db/Query.h"

#include <QStringList>
#include <vector>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

const QDate kDay(2024, 2, 15);

class PeriodStepsTest : public EngineTest {
protected:
    void AddReceiptLoan(const QString& number = QStringLiteral("1001"))
    {
        testsupport::LoanArgs loan;
        loan.loan = number;
        // Brought up to the day before: the 30.00 is all it has accrued.
        loan.columns = {{"CURRENTPRINCIPALBALANCE$", 5000.0}, {"CURRENTINTERESTACCRUED$", 30.0}, {"CURRENTLATEDUE$", 20.0},
                        {"LASTUPDATEDATE", kDay.addDays(-1)}};
        Loans().AddLoan(loan);
    }
    void AddPayment(double amount, const QDate& day = kDay, const QString& loan = QStringLiteral("1001"))
    {
        testsupport::DailyArgs row;
        row.loan = loan;
        row.transactionDate = day;
        row.totalAmount = -amount;
        Loans().AddDailyRow(row);
    }
    // One GLJE row expected: its account and both sides.
    struct Entry {
        const char* account;
        double debit, credit;
    };
    // The GLJE rows under WHERE (one value bound) are exactly ROWS.
    void ExpectEntries(const char* where, const QVariant& value, const std::vector<Entry>& rows)
    {
        const QString under = QStringLiteral(" FROM GLJE WHERE ") + QLatin1String(where);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*)") + under, {value}).toInt(), int(rows.size()));
        for (const Entry& e : rows) {
            SCOPED_TRACE(e.account);
            const QString row = QStringLiteral("SELECT %1") + under + QStringLiteral(" AND ACCOUNTCODE = :A");
            EXPECT_NEAR(Scalar(row.arg("DEBITAMOUNT$"), {value, e.account}).toDouble(), e.debit, 1e-9);
            EXPECT_NEAR(Scalar(row.arg("CREDITAMOUNT$"), {value, e.account}).toDouble(), e.credit, 1e-9);
        }
    }
    double Gl(const QString& account, const char* side)
    {
        return Scalar(QStringLiteral("SELECT SUM(%1) FROM GLJE WHERE ACCOUNTCODE = :A").arg(QLatin1String(side)),
                      {account})
            .toDouble();
    }
};

// Payment 100 of the receipt loan: 30 interest, 20 late charge, 50 principal,
// through the seeded accounts of "01" (cash 1010, loans 1200, interest
// receivable 1210) and of "13" for the late charge (late charges 1220).
TEST_P(PeriodStepsTest, LedgerEntriesOfAPaymentBalance)
{
    AddReceiptLoan();
    AddPayment(100.0);
    RunStep("DAY01", kDay);
    RunStep("DAYGL", kDay);
    EXPECT_NEAR(Gl("1010", "DEBITAMOUNT$"), 100.0, 1e-9);
    EXPECT_NEAR(Gl("1200", "CREDITAMOUNT$"), 50.0, 1e-9);
    EXPECT_NEAR(Gl("1210", "CREDITAMOUNT$"), 30.0, 1e-9);
    EXPECT_NEAR(Gl("1220", "CREDITAMOUNT$"), 20.0, 1e-9);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GLJE WHERE ACCOUNTCODE = '1010'").toInt(), 1) << "one row per account";
    EXPECT_NEAR(Scalar("SELECT SUM(DEBITAMOUNT$) - SUM(CREDITAMOUNT$) FROM GLJE").toDouble(), 0.0, 1e-9);
    EXPECT_EQ(Scalar("SELECT MIN(TRANSACTIONDATE) FROM GLJE").toDate(), kDay);

    // Posted once: DAYGL again adds nothing.
    RunStep("DAYGL", kDay);
    EXPECT_NEAR(Gl("1010", "DEBITAMOUNT$"), 100.0, 1e-9);
}

TEST_P(PeriodStepsTest, LedgerTurnsSidesForMoneyTakenBackAndSkipsBlankAccounts)
{
    AddReceiptLoan();
    testsupport::DailyArgs returned;
    returned.transactionCode = "21";
    returned.moneyType = "R";
    returned.totalAmount = 100.0;
    returned.principal = 70.0;
    returned.interest = 30.0;
    returned.lateCharge = 20.0;
    Loans().AddDailyRow(returned);
    testsupport::DailyArgs status;
    status.transactionCode = "26";
    status.moneyType = "J";
    status.totalAmount = 0;
    Loans().AddDailyRow(status);
    for (const char* step : {"DAY21", "DAYTRANS", "DAYGL"}) RunStep(step, kDay);
    EXPECT_NEAR(Gl("1010", "CREDITAMOUNT$"), 100.0, 1e-9);
    EXPECT_NEAR(Gl("1200", "DEBITAMOUNT$"), 50.0, 1e-9);
    EXPECT_NEAR(Gl("1220", "DEBITAMOUNT$"), 20.0, 1e-9);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GLJE WHERE TRANSACTIONCODE = '26'").toInt(), 0);
    EXPECT_NEAR(Scalar("SELECT SUM(DEBITAMOUNT$) - SUM(CREDITAMOUNT$) FROM GLJE").toDouble(), 0.0, 1e-9);
}

// The entries of one journal row to one account are one GLJE row holding
// both sides, whichever of the row's legs share the account; a leg without
// an amount books nothing, and a GLJE row of the same key takes the entries
// added into it. An adjustment "93" (not turned) through accounts A to D.
TEST_P(PeriodStepsTest, LedgerAddsTheEntriesOfARowToOneAccountIntoOneRow)
{
    AddReceiptLoan();
    struct Case {
        const char* what;
        const char* accounts[4];  // principal debit and credit, interest debit and credit
        double principal, interest, already;  // already: the debit a GLJE row of A holds before
        std::vector<Entry> rows;
    } const cases[] = {
        {"both debits to one account", {"A", "B", "A", "B"}, 100, 30, 0, {{"A", 130, 0}, {"B", 0, 130}}},
        {"a debit and a credit to one account", {"A", "B", "B", "A"}, 100, 30, 0, {{"A", 100, 30}, {"B", 30, 100}}},
        {"both sides of the principal to one account, no interest", {"A", "A", "C", "D"}, 100, 0, 0, {{"A", 100, 100}}},
        {"a negative principal swaps its sides", {"A", "B", "A", "B"}, -100, 30, 0, {{"A", 30, 100}, {"B", 100, 30}}},
        {"no principal: the interest's accounts alone", {"A", "B", "C", "A"}, 0, 30, 0, {{"A", 0, 30}, {"C", 30, 0}}},
        {"added into the row already booked", {"A", "B", "A", "B"}, 100, 30, 5, {{"A", 135, 0}, {"B", 0, 130}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDate date = kDay.addDays(-++n);
        Db().ExecSQL(QStringLiteral("UPDATE TRANSACTIONS SET PRINCIPALDEBITACCOUNT = :PD, PRINCIPALCREDITACCOUNT = :PC, "
                                    "INTERESTDEBITACCOUNT = :ID, INTERESTCREDITACCOUNT = :IC WHERE TRANSACTIONCODE = '93'"),
                     {c.accounts[0], c.accounts[1], c.accounts[2], c.accounts[3]});
        Post("1001", date, "93", "J", c.principal + c.interest, c.principal, c.interest, 0, kDay);
        RunStep("DAYTRANS", kDay);
        if (c.already != 0)
            Db().ExecSQL(QStringLiteral("INSERT INTO GLJE (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, "
                                        "TRANSACTIONNUMBER, DEBITAMOUNT$, CREDITAMOUNT$) "
                                        "SELECT TRANSACTIONDATE, 'A', LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER, :D, 0 "
                                        "FROM DAILY WHERE TRANSACTIONDATE = :T AND TRANSACTIONCODE = '93'"),
                         {c.already, date});
        RunStep("DAYGL", kDay);
        ExpectEntries("TRANSACTIONDATE = :T", date, c.rows);
    }
}

// The late charge of money received goes through the accounts of "13" even
// when the payment's own code is missing from TRANSACTIONS, and to the blank
// account when "13" is missing, never through the payment's own accounts.
// Payment 100 of the receipt loan: 50 principal, 20 late charge, 30 interest.
TEST_P(PeriodStepsTest, LedgerBooksTheLateChargeOfAPaymentThroughTheLateChargeCode)
{
    struct Case {
        const char* missing;  // the code whose TRANSACTIONS row is gone for DAYGL
        std::vector<Entry> rows;
    } const cases[] = {
        {"13", {{"1010", 80, 0}, {"1200", 0, 50}, {"", 20, 20}, {"1210", 0, 30}}},
        {"01", {{"", 80, 80}, {"1010", 20, 0}, {"1220", 0, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        const QString loan = QStringLiteral("M%1").arg(QLatin1String(c.missing));
        const QVariant code = QString::fromLatin1(c.missing);
        AddReceiptLoan(loan);
        AddPayment(100.0, kDay, loan);
        RunStep("DAY01", kDay);
        // Gone for the ledger alone: kept under an unused code meanwhile.
        Db().ExecSQL(QStringLiteral("UPDATE TRANSACTIONS SET TRANSACTIONCODE = 'YY' WHERE TRANSACTIONCODE = :C"), {code});
        RunStep("DAYGL", kDay);
        Db().ExecSQL(QStringLiteral("UPDATE TRANSACTIONS SET TRANSACTIONCODE = :C WHERE TRANSACTIONCODE = 'YY'"), {code});
        ExpectEntries("LOAN = :L", loan, c.rows);
    }
}

// PostgreSQL: APPLIEDJOURNAL keeps room on its pages for the flags the run
// writes into its rows, on a database made before the setting too.
TEST_P(PeriodStepsTest, AppliedJournalKeepsRoomForTheRunsFlags)
{
    if (Driver() != QLatin1String("postgres")) GTEST_SKIP() << "a storage setting of PostgreSQL";
    const QString roomy = QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE oid = 'appliedjournal'::regclass "
                                         "AND reloptions @> ARRAY['fillfactor=25']");
    AddReceiptLoan();
    AddPayment(100.0);
    RunDay(kDay);
    EXPECT_EQ(Scalar(roomy).toInt(), 1);
    Db().ExecSQL(QStringLiteral("ALTER TABLE APPLIEDJOURNAL RESET (fillfactor)"));
    ASSERT_EQ(Scalar(roomy).toInt(), 0);
    AddPayment(100.0, kDay.addDays(1));
    RunDay(kDay.addDays(1));
    EXPECT_EQ(Scalar(roomy).toInt(), 1) << "an older database's table";
    EXPECT_NEAR(Gl("1010", "DEBITAMOUNT$"), 200.0, 1e-9);
}

TEST_P(PeriodStepsTest, MonthEndWritesOneRowPerLoanOnce)
{
    Loans().AddLoan();
    AddPayment(332.14, QDate(2024, 2, 15));
    for (QDate d(2024, 2, 1); d <= QDate(2024, 2, 29); d = d.addDays(1)) RunDay(d);
    testsupport::LoanArgs paidOff;
    paidOff.loan = "OLD";
    paidOff.columns = {{"PAYOFFDATE", QDate(2024, 1, 10)}};
    Loans().AddLoan(paidOff);

    Run("MONEND", {{"LASTMONTH", 202402}, {"NEXTMONTH", 202403}, {"MDATE", QDate(2024, 3, 1)}});
    EXPECT_EQ(Count("MONTHLY"), 1) << "the loan paid off before the month has none";
    const QString row = QStringLiteral("SELECT %1 FROM MONTHLY WHERE LOAN = '1001' AND MONTHNUMBER = 202402");
    const double principalPaid = -Daily("PRINCIPAL$", QDate(2024, 2, 15), "01").toDouble();
    EXPECT_NEAR(Scalar(row.arg("BEGINPRINCIPALBAL$")).toDouble(), 10000.0, 1e-6);
    EXPECT_NEAR(Scalar(row.arg("ENDPRINCIPALBAL$")).toDouble(), 10000.0 - principalPaid, 1e-6);
    EXPECT_NEAR(Scalar(row.arg("ENDINTERESTACCR$")).toDouble(), LoanFloat("CURRENTINTERESTACCRUED$"), 1e-9);
    EXPECT_EQ(Scalar(row.arg("DUEDATE")).toDate(), QDate(2024, 3, 15));
    EXPECT_NEAR(Scalar(row.arg("MONTHRATE")).toDouble(), 12.0, 1e-9);
    EXPECT_NEAR(Scalar(row.arg("PAYMENTDUE$")).toDouble(), 332.14, 1e-9);

    const double end = Scalar(row.arg("ENDPRINCIPALBAL$")).toDouble();
    SetLoan("CURRENTPRINCIPALBALANCE$", 1.0);
    Run("MONEND", {{"LASTMONTH", 202402}, {"NEXTMONTH", 202403}, {"MDATE", QDate(2024, 3, 1)}});
    EXPECT_EQ(Scalar(row.arg("ENDPRINCIPALBAL$")).toDouble(), end) << "a month given twice changes nothing";

    // The next month begins where this one ended.
    Run("MONEND", {{"LASTMONTH", 202403}, {"NEXTMONTH", 202404}, {"MDATE", QDate(2024, 4, 1)}});
    EXPECT_EQ(Scalar("SELECT BEGINPRINCIPALBAL$ FROM MONTHLY WHERE MONTHNUMBER = 202403").toDouble(), end);
    EXPECT_THROW(Run("MONEND", {{"LASTMONTH", 202413}}), text::Exception);
}

TEST_P(PeriodStepsTest, YearEndMovesYearToDateInterestOnce)
{
    testsupport::LoanArgs loan;
    loan.columns = {{"YTDINTERESTPAID$", 812.5}, {"PRIORYTDINTERESTPAID$", 100.0}};
    Loans().AddLoan(loan);
    Run("YREND", {{"TODAY", QDate(2025, 1, 3)}});
    EXPECT_NEAR(LoanFloat("PRIORYTDINTERESTPAID$"), 812.5, 1e-9);
    EXPECT_EQ(LoanFloat("YTDINTERESTPAID$"), 0.0);

    // Logged, the year is closed: a second year end this year keeps the figure.
    Loans().Execute("LOG", {{"PROCESSINGTYPECODE", "Y"}, {"PROCESSINGDATE", QDate(2025, 1, 1)},
                            {"LOAN", "          "}, {"BEGINDATE", QDate(2024, 1, 1)}, {"ENDDATE", QDate(2024, 12, 31)}});
    SetLoan("YTDINTERESTPAID$", 5.0);
    Run("YREND", {{"TODAY", QDate(2025, 1, 20)}});
    EXPECT_NEAR(LoanFloat("PRIORYTDINTERESTPAID$"), 812.5, 1e-9);
    EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$"), 5.0, 1e-9);
}

// An investor holding 40 % of the receipt loan at a servicing rate of 0.5 %.
TEST_P(PeriodStepsTest, InvestorsGetTheirReceiptsFeesAndMonthlyBalances)
{
    AddReceiptLoan();
    Loans().Execute("ILOANS", {{"INVESTORID", "INV1"}, {"LOAN", "1001"}, {"INVESTMENTAMOUNT", 2000.0},
                               {"PERCENTOFLOAN", 40.0}, {"SERVICINGRATE", 0.5}});
    AddPayment(100.0);
    RunDay(kDay);
    const QString activity =
        QStringLiteral("SELECT TRANSACTIONAMOUNT FROM INVESTORACTIVITY WHERE INVESTORID = 'INV1' AND ACTIVITYCODE = :C");
    EXPECT_NEAR(Scalar(activity, {"PR"}).toDouble(), 50.0, 1e-9);  // the loan's whole receipt
    EXPECT_NEAR(Scalar(activity, {"IR"}).toDouble(), 30.0, 1e-9);
    EXPECT_NEAR(Scalar(activity, {"OR"}).toDouble(), 20.0, 1e-9);
    EXPECT_EQ(Scalar("SELECT TRANSACTIONDATE FROM INVESTORACTIVITY WHERE ACTIVITYCODE = 'PR'").toDate(), kDay);
    EXPECT_EQ(Count("APPLIEDJOURNAL"), 0) << "ledger and investors have taken the day's rows";

    Run("MONEND", {{"LASTMONTH", 202402}, {"NEXTMONTH", 202403}, {"MDATE", QDate(2024, 3, 1)}});
    Run("IUPDATE", {{"BEGINDATE", QDate(2024, 2, 1)}, {"ENDDATE", QDate(2024, 2, 29)}});
    Run("IUPDATE", {{"BEGINDATE", QDate(2024, 2, 1)}, {"ENDDATE", QDate(2024, 2, 29)}});
    const double fee = 4930.0 * 0.5 / 1200;  // the balance holds the late charge until it is paid
    EXPECT_NEAR(Scalar(activity, {"SF"}).toDouble(), fee, 1e-9) << "written again, not added";

    Run("IMONTHLY", {{"MONTHNUMBER", 2}, {"YEARNUMBER", 2024}});
    Run("IMONTHLY", {{"MONTHNUMBER", 2}, {"YEARNUMBER", 2024}});
    const QString balance = QStringLiteral(
        "SELECT %1 FROM INVESTORBALANCES WHERE INVESTORID = 'INV1' AND YEARNUMBER = 2024 AND MONTHNUMBER = 2");
    EXPECT_EQ(Count("INVESTORBALANCES"), 1);
    EXPECT_NEAR(Scalar(balance.arg("PRINCIPALRECEIVED")).toDouble(), 20.0, 1e-9);
    EXPECT_NEAR(Scalar(balance.arg("INTERESTRECEIVED")).toDouble(), 12.0, 1e-9);
    EXPECT_NEAR(Scalar(balance.arg("OTHERRECEIVED")).toDouble(), 8.0, 1e-9);
    EXPECT_NEAR(Scalar(balance.arg("SERVICEFEES")).toDouble(), fee * 0.4, 1e-9);
    EXPECT_NEAR(Scalar(balance.arg("BEGINNINGCAPITAL")).toDouble(), 2000.0, 1e-9);  // 40 % of 5000
    EXPECT_NEAR(Scalar(balance.arg("ENDINGCAPITAL")).toDouble(), 1980.0, 1e-9);
}

TEST_P(PeriodStepsTest, LedgerFillsTheRunningPrincipalBalanceInDateOrder)
{
    Loans().AddLoan();  // note 10000
    testsupport::DailyArgs addOn;
    addOn.transactionDate = QDate(2024, 2, 10);
    addOn.transactionCode = "93";
    addOn.moneyType = "J";
    addOn.totalAmount = 500;
    addOn.principal = 500;
    Loans().AddDailyRow(addOn);
    AddPayment(332.14, QDate(2024, 2, 15));
    RunDay(QDate(2024, 2, 10));
    RunDay(QDate(2024, 2, 15));
    testsupport::DailyArgs pending;
    pending.transactionDate = QDate(2024, 2, 20);
    Loans().AddDailyRow(pending);
    Run("LEDGER");
    const double principalPaid = -Daily("PRINCIPAL$", QDate(2024, 2, 15), "01").toDouble();
    EXPECT_NEAR(Daily("BALANCE", QDate(2024, 2, 10), "93").toDouble(), 10500.0, 1e-9);
    EXPECT_NEAR(Daily("BALANCE", QDate(2024, 2, 15), "01").toDouble(), 10500.0 - principalPaid, 1e-9);
    EXPECT_NEAR(Daily("BALANCE", QDate(2024, 2, 15), "01").toDouble(), LoanFloat("CURRENTPRINCIPALBALANCE$"), 1e-9);
    EXPECT_TRUE(Daily("BALANCE", QDate(2024, 2, 20), "01").isNull()) << "not applied yet";
}

TEST_P(PeriodStepsTest, CouponsAreTheNextTwelveDueDatesUpToMaturity)
{
    testsupport::LoanArgs loan;  // due 02/15/2024, payment 332.14, 5 % late, grace 10
    loan.currentDueDate = QDate(2024, 1, 31);
    loan.noteDate = QDate(2023, 12, 31);
    loan.maturityTerm = 6;  // matures 06/30/2024
    loan.columns = {{"TAXPAYMENTAMOUNT", 20.0}, {"INSURANCEPAYMENTAMOUNT", 10.0}, {"OTHERPAYMENTAMOUNT", 5.0}};
    Loans().AddLoan(loan);
    Run("COUPON", {{"LOAN", "1001"}});
    Run("COUPON", {{"LOAN", "1001      "}});  // replaced, also for a padded loan number
    EXPECT_EQ(Count("COUPONS"), 6);
    const QString coupon = QStringLiteral("SELECT %1 FROM COUPONS WHERE LOAN = '1001' AND DUEDATE = :D");
    EXPECT_NEAR(Scalar(coupon.arg("TOTALPAYMENT"), {QDate(2024, 2, 29)}).toDouble(), 332.14 + 35.0, 1e-9);
    EXPECT_NEAR(Scalar(coupon.arg("ESCROWIMPOUND"), {QDate(2024, 2, 29)}).toDouble(), 30.0, 1e-9);
    EXPECT_NEAR(Scalar(coupon.arg("LATECHARGE"), {QDate(2024, 3, 31)}).toDouble(), 332.14 * 0.05, 1e-9);
    EXPECT_EQ(Scalar(coupon.arg("LATEDATE"), {QDate(2024, 4, 30)}).toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(Scalar("SELECT MAX(DUEDATE) FROM COUPONS").toDate(), QDate(2024, 6, 30));

    Run("COUPON", {{"LOAN", "NONE"}});
    EXPECT_EQ(Count("COUPONS"), 6);
}

// Coupons fall on the due dates of the loan's payment frequency.
TEST_P(PeriodStepsTest, CouponsFollowThePaymentFrequency)
{
    struct Case {
        const char* frequency;
        int paymentDay;
        QDate firstDue;
        const char* firstFour;  // the first four due dates
        QDate twelfth;
    } const cases[] = {
        {"W", 5, QDate(2024, 2, 5), "02/05 02/12 02/19 02/26", QDate(2024, 4, 22)},  // + 11 x 7 days
        {"B", 5, QDate(2024, 2, 5), "02/05 02/19 03/04 03/18", QDate(2024, 7, 8)},   // + 11 x 14 days
        // 15th and 30th (February: its last day), from 01/30 to 07/15.
        {"S", 15, QDate(2024, 1, 30), "01/30 02/15 02/29 03/15", QDate(2024, 7, 15)},
        {"Q", 31, QDate(2024, 1, 31), "01/31 04/30 07/31 10/31", QDate(2026, 10, 31)},
        {"Y", 29, QDate(2024, 2, 29), "02/29 02/28 02/28 02/28", QDate(2035, 2, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        testsupport::LoanArgs loan;
        loan.loan = QStringLiteral("C") + QLatin1String(c.frequency);
        loan.paymentFrequency = QString::fromLatin1(c.frequency);
        loan.currentDueDate = c.firstDue;
        loan.maturityTerm = 360;
        loan.columns = {{"PAYMENTDAY", c.paymentDay}};
        Loans().AddLoan(loan);
        Run("COUPON", {{"LOAN", loan.loan}});
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM COUPONS WHERE LOAN = :L", {loan.loan}).toInt(), 12);
        db::Query q(Db());
        q.SetSQL(QStringLiteral("SELECT DUEDATE FROM COUPONS WHERE LOAN = :L ORDER BY DUEDATE"));
        q.ParamByName(QStringLiteral("L")).SetValue(loan.loan);
        q.Open();
        QStringList dates;
        for (q.First(); !q.Eof() && dates.size() < 4; q.Next())
            dates << q.Fields(0).AsDateTime().toString(QStringLiteral("MM/dd"));
        EXPECT_EQ(dates.join(QLatin1Char(' ')), QString::fromLatin1(c.firstFour));
        EXPECT_EQ(Scalar("SELECT MAX(DUEDATE) FROM COUPONS WHERE LOAN = :L", {loan.loan}).toDate(), c.twelfth);
    }
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(PeriodStepsTest);

} // namespace
} // namespace enginetest
