// The history replay of one loan (REPRO, then the REP steps day by day, the
// month and year ends inside, REPGL last) against the daily runs it mirrors:
// a loan carried by the runs and then replayed ends as it was; a back-dated
// payment ends as if it had been entered on its date; the other loans are
// left alone.
#include "EngineTest.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace enginetest {
namespace {

// The fixture's loan (10000.00 at 12 %, 332.14 due monthly, 10 grace days,
// late charge 5 %), made on 11/15/2024 with its first payment due 12/15.
const QDate kNote(2024, 11, 15);

class HistoryReplayTest : public EngineTest {
protected:
    void AddLoanOf(const QString& loan)
    {
        testsupport::LoanArgs args;
        args.loan = loan;
        args.noteDate = kNote;
        args.currentDueDate = QDate(2024, 12, 15);
        Loans().AddLoan(args);
        // Entered on its note date, as the new-loan form enters it that day.
        Exec("UPDATE DAILY SET ENTRYDATE = TRANSACTIONDATE WHERE LOAN = :L AND TRANSACTIONCODE = '00'", {loan});
    }
    void Exec(const QString& sql, const QVariantList& params = {})
    {
        db::Query q(Db());
        q.SetSQL(sql);
        for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
        q.ExecSQL();
    }
    // A customer payment of LOAN dated DATE and entered ENTERED.
    void Pay(const QString& loan, const QDate& date, double amount, const QDate& entered = {})
    {
        EngineTest::Post(loan, date, "01", "C", -amount, 0, 0, 0, entered.isValid() ? entered : date);
    }
    // The daily runs of FROM through THROUGH, each month end after its last
    // day and the year end after December's.
    void RunDays(const QDate& from, const QDate& through)
    {
        for (QDate d = from; d <= through; d = d.addDays(1)) {
            RunDay(d);
            if (d.day() != d.daysInMonth()) continue;
            const QDate next = d.addDays(1);
            Run("MONEND", {{"LASTMONTH", d.year() * 100 + d.month()},
                           {"NEXTMONTH", next.year() * 100 + next.month()},
                           {"MDATE", next}});
            if (d.month() == 12) Run("YREND", {{"TODAY", next}});
        }
    }
    // The replay as the history form calls it on TODAY, every call in one
    // transaction (where the calls that have nothing to do skip their
    // statements), or each call in a transaction of its own (where every
    // call runs all of its step).
    void Replay(const QString& loan, const QDate& today, bool oneTransaction = true)
    {
        const QDate note = Loan("NOTEDATE", loan).toDate();
        if (oneTransaction) Db().StartTransaction();
        Run("REPRO", {{"LOAN", loan}});
        Loans().Execute("LOG", {{"PROCESSINGTYPECODE", "H"}, {"PROCESSINGDATE", today}, {"LOAN", loan},
                                {"BEGINDATE", note}, {"ENDDATE", today.addDays(-1)}});
        const qint64 passes = std::max<qint64>(1, note.daysTo(today));
        QDate d = note;
        for (qint64 i = 0; i < passes; ++i) {
            for (const char* step : {"REP11", "REP13", "REPTRANS", "REP01", "REP05", "REP21", "REPALL", "REPDUE",
                                     "REPRATES"})
                Run(step, {{"LOAN", loan}, {"PROCESSDAY", d}});
            Run("REPPAY", {{"LOAN", loan}, {"PROCESSDAY", d}, {"TODAY", note.day()}});
            for (const char* step : {"REP99", "REPOFF", "REPLATE", "REP10"})
                Run(step, {{"LOAN", loan}, {"PROCESSDAY", d}});
            Run("REPINTER", {{"LOAN", loan}, {"PROCESSDAY", d}, {"INTERESTDAYS", 365}});
            d = d.addDays(1);
            if (d.day() == 1) {
                const QDate before = d.addMonths(-1);
                Run("REPMON", {{"LOAN", loan}, {"LASTMONTH", before.year() * 100 + before.month()},
                               {"NEXTMONTH", d.year() * 100 + d.month()}, {"MDATE", d}});
            }
            if (d.day() == 1 && d.month() == 1) Run("REPYR", {{"LOAN", loan}, {"TODAY", d}});
        }
        Run("REPGL", {{"LOAN", loan}, {"PROCESSDAY", today}});
        if (oneTransaction) Db().Commit();
    }
    // The rows of SQL (":L" bound to LOAN) as text, one line per row.
    QString Rows(const QString& sql, const QString& loan)
    {
        db::Query q(Db());
        q.SetSQL(sql);
        q.ParamByName(QStringLiteral("L")).SetValue(loan);
        q.Open();
        QString text;
        for (q.First(); !q.Eof(); q.Next()) {
            for (int i = 0; i < q.FieldCount(); ++i) {
                const QVariant v = q.Fields(i).Value();
                // Money to the cent, as the loan's books keep it.
                text += (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 6) : q.Fields(i).AsString()) +
                        QLatin1Char('|');
            }
            text += QLatin1Char('\n');
        }
        return text;
    }
    // What the runs leave of LOAN: its figures, journal, month ends and ledger.
    QString Snapshot(const QString& loan)
    {
        return Rows("SELECT * FROM LOANS WHERE LOAN = :L", loan) +
               Rows("SELECT * FROM DAILY WHERE LOAN = :L ORDER BY TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER",
                    loan) +
               Rows("SELECT * FROM MONTHLY WHERE LOAN = :L ORDER BY MONTHNUMBER", loan) +
               Rows("SELECT * FROM GLJE WHERE LOAN = :L ORDER BY TRANSACTIONDATE, ACCOUNTCODE, TRANSACTIONCODE, "
                    "TRANSACTIONNUMBER",
                    loan);
    }
    // LOAN's figures and journal without the loan's own number, to set
    // beside another loan's.
    QString Figures(const QString& loan)
    {
        return Rows("SELECT * FROM LOANS WHERE LOAN = :L", loan).section(QLatin1Char('|'), 1) +
               Rows("SELECT TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, "
                    "LATECHARGE$, BALANCE FROM DAILY WHERE LOAN = :L "
                    "ORDER BY TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER",
                    loan) +
               Rows("SELECT MONTHNUMBER, BEGINPRINCIPALBAL$, BEGININTERESTACCR$, ENDPRINCIPALBAL$, ENDINTERESTACCR$, "
                    "DAYSLATE, MONTHRATE, DUEDATE, PAYMENTDUE$ FROM MONTHLY WHERE LOAN = :L ORDER BY MONTHNUMBER",
                    loan);
    }
    // LOAN's ledger per account, to the cent.
    QString LedgerTotals(const QString& loan)
    {
        return Rows("SELECT ACCOUNTCODE, ROUND(CAST(SUM(DEBITAMOUNT$) - SUM(CREDITAMOUNT$) AS NUMERIC), 2) FROM GLJE WHERE LOAN = :L "
                    "GROUP BY ACCOUNTCODE ORDER BY ACCOUNTCODE",
                    loan);
    }
    using EngineTest::Count;
    int Count(const QString& sql, const QString& loan) { return Scalar(sql, {loan}).toInt(); }
};

// A loan carried by the daily runs from its note date through 01/14 (an
// extra payment, a late charge from DAYLATE, a late payment, month ends of
// November and December and the year end) and then replayed on 01/15 comes
// out as the runs left it, ledger included; its neighbour is not touched.
TEST_P(HistoryReplayTest, ReplayOfALoanTheRunsCarriedChangesNothing)
{
    AddLoanOf("1001");
    AddLoanOf("1002");
    for (const QString& loan : {QStringLiteral("1001"), QStringLiteral("1002")}) {
        Pay(loan, QDate(2024, 11, 30), 100.0);
        Pay(loan, QDate(2024, 12, 28), 332.14);
        Pay(loan, QDate(2025, 1, 10), 50.0);
    }
    RunDays(kNote, QDate(2025, 1, 14));
    ASSERT_EQ(Count("SELECT COUNT(*) FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE = '10'", "1001"), 1);
    ASSERT_EQ(Count("SELECT COUNT(*) FROM MONTHLY WHERE LOAN = :L", "1001"), 2);
    ASSERT_GT(LoanFloat("PRIORYTDINTERESTPAID$"), 0.0);
    ASSERT_GT(LoanFloat("YTDINTERESTPAID$"), 0.0);
    const QString before = Snapshot("1001");
    const QString neighbour = Snapshot("1002");
    const int ledgerRows = Count("GLJE");

    Replay("1001", QDate(2025, 1, 15));

    EXPECT_EQ(Snapshot("1001"), before);
    EXPECT_EQ(Snapshot("1002"), neighbour);
    EXPECT_EQ(Count("GLJE"), ledgerRows);
    // Nothing left for the daily run's ledger and investor steps.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM APPLIEDJOURNAL WHERE LOAN = :L", "1001"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM REPLAYGL WHERE LOAN = :L", "1001"), 0);
}

// Payments taken back, carried by the runs and then replayed, come out as
// the runs left them: an ACH payment returned by the ACH import (a "23" of
// the import's day, all principal, with its NSF fee), and a short payoff
// taken back through the general posting form (its write-off taken back).
TEST_P(HistoryReplayTest, ReplayOfPaymentsTakenBackChangesNothing)
{
    AddLoanOf("1001");
    AddLoanOf("1002");
    const auto post = [this](const QString& loan, const QDate& date, const char* code, const char* type, double total,
                             double principal, const char* reference) {
        testsupport::DailyArgs row;
        row.loan = loan;
        row.transactionDate = date;
        row.transactionCode = QString::fromLatin1(code);
        row.moneyType = QString::fromLatin1(type);
        row.totalAmount = total;
        row.principal = principal;
        row.entryDate = date;
        row.reference = QString::fromLatin1(reference);
        Loans().AddDailyRow(row);
    };
    post("1001", QDate(2024, 12, 15), "01", "C", -332.14, 0, "ACH");
    post("1001", QDate(2024, 12, 20), "23", "J", 332.14, 332.14, "ACH Code R01");
    post("1001", QDate(2024, 12, 20), "20", "J", 25.00, 25.00, "ACH Code R01");
    post("1002", QDate(2024, 12, 15), "01", "C", -332.14, 0, "");
    post("1002", QDate(2024, 12, 20), "99", "C", -9000.00, 0, "");
    post("1002", QDate(2024, 12, 23), "99", "J", 9000.00, 9000.00, "");
    RunDays(kNote, QDate(2025, 1, 14));
    ASSERT_GT(Daily("INTEREST$", QDate(2024, 12, 20), "23", 1, "1001").toDouble(), 0.0);
    ASSERT_TRUE(Loan("PAYOFFDATE", "1002").isNull());
    ASSERT_EQ(Count("SELECT COUNT(*) FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE = '93' AND EMPLOYEEID IS NULL", "1002"), 2);
    for (const QString& loan : {QStringLiteral("1001"), QStringLiteral("1002")}) {
        SCOPED_TRACE(loan.toStdString());
        const QString before = Snapshot(loan);
        Replay(loan, QDate(2025, 1, 15));
        EXPECT_EQ(Snapshot(loan), before);
    }
}

// The calls that skip their statements in one transaction write what every
// call run whole writes: over a late payment and its late charge, a fee, a
// variable rate whose index moves, a schedule whose phase and rate change,
// and a payoff with its write-off.
TEST_P(HistoryReplayTest, ReplayInOneTransactionWritesWhatEveryCallWrites)
{
    AddLoanOf("1001");
    Pay("1001", QDate(2024, 12, 28), 332.14);
    EngineTest::Post("1001", QDate(2024, 12, 20), "20", "J", 25.0, 25.0, 0, 0, QDate(2024, 12, 20));
    Pay("1001", QDate(2025, 1, 15), 332.14);
    Loans().Execute("RATESADD", {{"RATEINDEXCODE", "1"}, {"BEGINDATE", QDate(2024, 12, 1)}, {"ANNUALRATE", 8.0},
                                 {"ENDDATE", QDate(9999, 9, 9)}, {"APPLYSTATUS", "Y"}, {"CHANGEFREQUENCYCODE", "M"}});
    Loans().Execute("RATESADD", {{"RATEINDEXCODE", "1"}, {"BEGINDATE", QDate(2025, 1, 1)}, {"ANNUALRATE", 9.0},
                                 {"ENDDATE", QDate(9999, 9, 9)}, {"APPLYSTATUS", "Y"}, {"CHANGEFREQUENCYCODE", "M"}});
    testsupport::LoanArgs variable;
    variable.loan = QStringLiteral("V1");
    variable.noteDate = kNote;
    variable.currentDueDate = QDate(2024, 12, 15);
    variable.rateType = QStringLiteral("V");
    variable.columns = {{"RATEINDEXCODE", "1"}, {"RATEMARGIN", 1.5}};
    Loans().AddLoan(variable);
    Pay("V1", QDate(2024, 12, 15), 332.14);
    AddLoanOf("S1");
    Loans().Execute("LSCHEDUL", {{"LOAN", "S1"}, {"PHASE", 1}, {"PAYMENTAMOUNT$", 332.14}, {"INTERESTRATE", 12.0},
                                 {"BEGINDATE", kNote}, {"ENDDATE", QDate(2024, 12, 31)}});
    Loans().Execute("LSCHEDUL", {{"LOAN", "S1"}, {"PHASE", 2}, {"PAYMENTAMOUNT$", 400.0}, {"INTERESTRATE", 13.0},
                                 {"BEGINDATE", QDate(2025, 1, 1)}, {"ENDDATE", QDate(2027, 1, 15)}});
    Pay("S1", QDate(2024, 12, 15), 332.14);
    Pay("S1", QDate(2025, 1, 15), 400.0);
    AddLoanOf("P1");
    Pay("P1", QDate(2024, 12, 15), 332.14);
    EngineTest::Post("P1", QDate(2025, 1, 10), "99", "C", -9900.0, 0, 0, 0, QDate(2025, 1, 10));
    const QDate today(2025, 2, 20);
    for (const QString& loan : {QStringLiteral("1001"), QStringLiteral("V1"), QStringLiteral("S1"), QStringLiteral("P1")}) {
        SCOPED_TRACE(loan.toStdString());
        Replay(loan, today, false);
        const QString whole = Snapshot(loan);
        Replay(loan, today, true);
        EXPECT_EQ(Snapshot(loan), whole);
    }
    // What the loans went through, so the calls that skip had work to find.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE = '10'", "1001"), 1);
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTRATE", "V1"), 10.5, 1e-9);
    EXPECT_NEAR(LoanFloat("PAYMENTAMOUNT$", "S1"), 400.0, 1e-9);
    EXPECT_FALSE(Loan("PAYOFFDATE", "P1").isNull());
}

// REPRO alone puts the loan back where LSETUP started it: figures at their
// start, every journal row pending again with the payment's split undone,
// the engine's own late charge gone, no month-end rows; the loan's ledger
// and its neighbour stay.
TEST_P(HistoryReplayTest, ReproPutsTheLoanBackToItsStart)
{
    AddLoanOf("1001");
    AddLoanOf("1002");
    const QString start = Rows("SELECT * FROM LOANS WHERE LOAN = :L", "1001");
    Pay("1001", QDate(2024, 12, 28), 332.14);
    RunDays(kNote, QDate(2024, 12, 31));
    ASSERT_NE(Rows("SELECT * FROM LOANS WHERE LOAN = :L", "1001"), start);
    const QString neighbour = Snapshot("1002");
    const int ledgerRows = Count("GLJE");

    Run("REPRO", {{"LOAN", "1001"}});

    EXPECT_EQ(Rows("SELECT * FROM LOANS WHERE LOAN = :L", "1001"), start);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DAILY WHERE LOAN = :L AND BALANCE IS NOT NULL", "1001"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE = '10'", "1001"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE = '00'", "1001"), 1);
    EXPECT_DOUBLE_EQ(Daily("INTEREST$", QDate(2024, 12, 28), "01").toDouble(), 0.0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MONTHLY WHERE LOAN = :L", "1001"), 0);
    EXPECT_EQ(Count("GLJE"), ledgerRows);
    EXPECT_EQ(Snapshot("1002"), neighbour);
}

// A payment entered on 12/12 but dated 12/05: the replay applies it on its
// date, so the loan ends as its twin whose payment was entered on 12/05 and
// run day by day; the correcting ledger entries, dated the replay's day,
// balance and bring the ledger to the twin's; a second replay changes
// nothing and books nothing.
TEST_P(HistoryReplayTest, BackDatedPaymentEndsAsIfEnteredOnItsDate)
{
    AddLoanOf("1001");
    AddLoanOf("1002");
    Pay("1001", QDate(2024, 12, 5), 332.14, QDate(2024, 12, 12));
    Pay("1002", QDate(2024, 12, 5), 332.14);
    const QDate today(2024, 12, 15);
    RunDays(kNote, today.addDays(-1));
    ASSERT_NE(Figures("1001"), Figures("1002"));  // applied on 12/12, a week's interest later

    Replay("1001", today);

    EXPECT_EQ(Figures("1001"), Figures("1002"));
    EXPECT_EQ(LedgerTotals("1001"), LedgerTotals("1002"));
    const QVariantList todays = {QStringLiteral("1001"), today};
    EXPECT_GT(Scalar("SELECT COUNT(*) FROM GLJE WHERE LOAN = :L AND TRANSACTIONDATE = :D", todays).toInt(), 0);
    EXPECT_NEAR(Scalar("SELECT SUM(DEBITAMOUNT$) - SUM(CREDITAMOUNT$) FROM GLJE WHERE LOAN = :L AND TRANSACTIONDATE = :D",
                       todays)
                    .toDouble(),
                0.0, 1e-9);

    const QString once = Snapshot("1001");
    const int ledgerRows = Count("GLJE");
    Replay("1001", today);
    EXPECT_EQ(Snapshot("1001"), once);
    EXPECT_EQ(Count("GLJE"), ledgerRows);
}

// Rows entered on the replay's day are the daily run's: the replay leaves
// them pending, whatever their date.
TEST_P(HistoryReplayTest, RowsEnteredTodayAreLeftToTheDailyRun)
{
    AddLoanOf("1001");
    const QDate today(2024, 12, 15);
    RunDays(kNote, today.addDays(-1));
    Pay("1001", QDate(2024, 12, 5), 332.14, today);

    Replay("1001", today);

    EXPECT_TRUE(Daily("BALANCE", QDate(2024, 12, 5), "01").isNull());
    EXPECT_EQ(Loan("LASTUPDATEDATE").toDate(), today.addDays(-1));
    RunDay(today);
    EXPECT_FALSE(Daily("BALANCE", QDate(2024, 12, 5), "01").isNull());
}

// The replay applies its own loan's rows only: another loan's pending
// reversal ("21", the one code whose step once ran over the whole book) is
// left to the daily run.
TEST_P(HistoryReplayTest, AnotherLoansPendingRowsStayPending)
{
    AddLoanOf("1001");
    AddLoanOf("1002");
    const QDate today(2024, 12, 15);
    RunDays(kNote, today.addDays(-1));
    EngineTest::Post("1002", QDate(2024, 12, 2), "21", "J", 10.0, 10.0, 0, 0, QDate(2024, 12, 2));
    const QString before = Figures("1002");

    Replay("1001", today);

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DAILY WHERE LOAN = :L AND TRANSACTIONCODE = '21' AND BALANCE IS NULL",
                     {QStringLiteral("1002")})
                  .toInt(),
              1);
    EXPECT_EQ(Figures("1002"), before);
}

// The one-loan steps refuse a call without their loan.
TEST_P(HistoryReplayTest, OneLoanStepsNeedTheirLoan)
{
    AddLoanOf("1001");
    EXPECT_THROW(Run("REP01", {{"PROCESSDAY", kNote}}), std::exception);
    EXPECT_THROW(Run("REPRO"), std::exception);
    EXPECT_THROW(Run("REPRO", {{"LOAN", "9999"}}), std::exception);
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(HistoryReplayTest);

} // namespace
} // namespace enginetest
