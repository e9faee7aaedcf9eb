// Whole daily runs: a loan followed through a month, a day given twice, and
// a run that fails inside its transaction.
#include "EngineTest.h"

#include "platform/db/Query.h"
#include "platform/text/Rounding.h"

#include "server/LoanSchema.h"
#include "server/engine/RunProcedures.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace enginetest {
namespace {

class RunTest : public EngineTest {
protected:
    void Post(const QDate& day, const QString& code, double total)
    {
        testsupport::DailyArgs row;
        row.transactionDate = day;
        row.transactionCode = code;
        row.totalAmount = total;
        Loans().AddDailyRow(row);
    }
    void RunDays(const QDate& from, const QDate& through)
    {
        for (QDate d = from; d <= through; d = d.addDays(1)) RunDay(d);
    }
    // Everything the runs write, as text.
    QString Snapshot()
    {
        QString text;
        const char* const queries[] = {
            "SELECT * FROM LOANS ORDER BY LOAN",
            "SELECT * FROM DAILY ORDER BY LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER",
            "SELECT * FROM GLJE ORDER BY TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER",
            "SELECT * FROM INVESTORACTIVITY ORDER BY INVESTORID, TRANSACTIONDATE, ACTIVITYCODE, LOAN",
            "SELECT * FROM MONTHLY ORDER BY LOAN, MONTHNUMBER",
        };
        for (const char* sql : queries) {
            db::Query q(Db());
            q.SetSQL(QString::fromLatin1(sql));
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                for (int i = 0; i < q.FieldCount(); ++i) text += q.Fields(i).AsString() + QLatin1Char('|');
                text += QLatin1Char('\n');
            }
        }
        return text;
    }
    // Journal rows whose ledger entries do not balance.
    int UnbalancedRows()
    {
        return Scalar("SELECT COUNT(*) FROM (SELECT LOAN FROM GLJE GROUP BY TRANSACTIONDATE, LOAN, TRANSACTIONCODE, "
                      "TRANSACTIONNUMBER HAVING ABS(SUM(DEBITAMOUNT$) - SUM(CREDITAMOUNT$)) > 0.000001) u")
            .toInt();
    }
};

// Note 10000.00 of 01/15/2024 at 12 %, 332.14 due on the 15th, 10 grace days,
// late charge 5 % of the payment.
TEST_P(RunTest, LoanFollowedThroughAMonth)
{
    Loans().AddLoan();
    Loans().Execute("ILOANS", {{"INVESTORID", "INV1"}, {"LOAN", "1001"}, {"INVESTMENTAMOUNT", 10000.0},
                               {"PERCENTOFLOAN", 100.0}, {"SERVICINGRATE", 0.25}});
    const double daily = 10000 * 0.12 / 365;
    RunDays(QDate(2024, 1, 16), QDate(2024, 2, 14));
    EXPECT_NEAR(LoanFloat("CURRENTINTERESTACCRUED$"), 30 * daily, 1e-6);

    // A part payment: all interest first, the rest principal; the installment stays due.
    Post(QDate(2024, 2, 20), "01", -200.0);
    RunDays(QDate(2024, 2, 15), QDate(2024, 2, 20));
    // Through 02/19 (the payment is applied before the day accrues): 35 days,
    // 115.0685 accrued, of which the split takes the 115.07 in cents.
    const double interest1 = text::RoundTo2(35 * daily);
    EXPECT_NEAR(Daily("INTEREST$", QDate(2024, 2, 20), "01").toDouble(), -interest1, 1e-6);
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$"), 10000 - (200 - interest1), 1e-6);
    EXPECT_EQ(Loan("CURRENTDUEDATE").toDate(), QDate(2024, 2, 15));
    EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$"), 132.14, 1e-6);
    EXPECT_EQ(Loan("CURRENTDAYSLATE").toInt(), 5);

    // Past the grace days: one late charge, on what is unpaid of the installment.
    RunDays(QDate(2024, 2, 21), QDate(2024, 2, 29));
    const double late = text::RoundTo2(132.14 * 0.05);  // 6.607: 6.61
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$"), late, 1e-9);
    EXPECT_EQ(Loan("CUMULATIVELATENUMBER").toInt(), 1);
    EXPECT_EQ(Loan("CURRENTDAYSLATE").toInt(), 14);
    Run("MONEND", {{"LASTMONTH", 202402}, {"NEXTMONTH", 202403}, {"MDATE", QDate(2024, 3, 1)}});
    EXPECT_EQ(Scalar("SELECT DAYSLATE FROM MONTHLY WHERE MONTHNUMBER = 202402").toInt(), 14);

    // A payment that covers interest, the late charge and two installments.
    const double balanceBefore = LoanFloat("CURRENTPRINCIPALBALANCE$");
    Post(QDate(2024, 3, 1), "01", -500.0);
    RunDay(QDate(2024, 3, 1));
    // 02/20 to 03/01 on the principal owed, plus the -0.0015 the first split left.
    const double interest2 = text::RoundTo2(35 * daily - interest1 + 10 * (balanceBefore - late) * 0.12 / 365);
    EXPECT_NEAR(Daily("INTEREST$", QDate(2024, 3, 1), "01").toDouble(), -interest2, 1e-6);
    EXPECT_NEAR(Daily("LATECHARGE$", QDate(2024, 3, 1), "01").toDouble(), -late, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$"), 0.0, 1e-9);
    EXPECT_NEAR(LoanFloat("CUMULATIVELATEPAID$"), late, 1e-9);
    EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALBALANCE$"), balanceBefore - (500 - interest2), 1e-6);
    EXPECT_EQ(Loan("CURRENTDUEDATE").toDate(), QDate(2024, 4, 15));
    // The installments take the 200.00 and the 500.00 less the late charge it paid.
    EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$"), 332.14 - (200 + 500 - late - 664.28), 1e-6);
    EXPECT_EQ(Loan("CURRENTDAYSLATE").toInt(), 0);
    EXPECT_NEAR(LoanFloat("YTDINTERESTPAID$"), interest1 + interest2, 1e-6);

    // Payoff of everything owed: the loan closes.
    RunDays(QDate(2024, 3, 2), QDate(2024, 3, 4));
    // A payoff quoted to the cent closes to exactly 0: nothing is written off.
    const double owed =
        text::RoundTo2(LoanFloat("CURRENTPRINCIPALBALANCE$")) + text::RoundTo2(LoanFloat("CURRENTINTERESTACCRUED$"));
    Post(QDate(2024, 3, 5), "99", -owed);
    RunDay(QDate(2024, 3, 5));
    EXPECT_EQ(Loan("PAYOFFDATE").toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(LoanFloat("CURRENTPRINCIPALBALANCE$"), 0.0);
    EXPECT_EQ(LoanFloat("CURRENTINTERESTACCRUED$"), 0.0);
    EXPECT_EQ(Loan("LASTPAYMENTRECEIVEDDATE").toDate(), QDate(2024, 3, 5));
    EXPECT_NEAR(LoanFloat("LASTPAYMENTAMOUNT$"), owed, 1e-9);

    // Every applied row is in the ledger, balanced; cash took in all three payments.
    EXPECT_EQ(UnbalancedRows(), 0);
    EXPECT_NEAR(Scalar("SELECT SUM(DEBITAMOUNT$) - SUM(CREDITAMOUNT$) FROM GLJE").toDouble(), 0.0, 1e-6);
    EXPECT_NEAR(Scalar("SELECT SUM(DEBITAMOUNT$) FROM GLJE WHERE ACCOUNTCODE = '1010'").toDouble(), 700 + owed, 1e-6);
    // 01, 10, 99 and the interest February accrued, booked by its month end as "94".
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT TRANSACTIONCODE) FROM GLJE").toInt(), 4);
    EXPECT_NEAR(Scalar("SELECT SUM(DEBITAMOUNT$) FROM GLJE WHERE TRANSACTIONCODE = '94' AND ACCOUNTCODE = '1210'")
                    .toDouble(),
                interest1 + interest2, 1e-6);
    // The investor received the principal and interest of the three payments.
    EXPECT_NEAR(Scalar("SELECT SUM(TRANSACTIONAMOUNT) FROM INVESTORACTIVITY WHERE ACTIVITYCODE IN ('PR', 'IR', 'OR')")
                    .toDouble(),
                700 + owed, 1e-6);
    // Only the new-loan row LSETUP wrote, entered today, is still to come.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DAILY WHERE BALANCE IS NULL AND TRANSACTIONCODE <> '00'").toInt(), 0);
}

TEST_P(RunTest, ADayGivenTwiceChangesNothingTheSecondTime)
{
    Loans().AddLoan();
    testsupport::LoanArgs late;
    late.loan = "1002";
    late.currentDueDate = QDate(2024, 1, 31);
    Loans().AddLoan(late);
    Loans().Execute("ILOANS", {{"INVESTORID", "INV1"}, {"LOAN", "1001"}, {"PERCENTOFLOAN", 50.0}});
    RunDay(QDate(2024, 2, 14));
    Post(QDate(2024, 2, 15), "01", -400.0);
    const QDate day(2024, 2, 15);
    RunDay(day);
    const QString once = Snapshot();
    ASSERT_GT(Count("GLJE"), 0);
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM DAILY WHERE TRANSACTIONCODE = '10'").toInt(), 1);
    RunDay(day);
    EXPECT_EQ(Snapshot(), once);
    // An earlier day changes nothing either.
    RunDay(QDate(2024, 2, 1));
    EXPECT_EQ(Snapshot(), once);
}

TEST_P(RunTest, AFailingProcedureInsideATransactionLeavesNothingOnceRolledBack)
{
    Loans().AddLoan();
    Post(QDate(2024, 2, 15), "01", -400.0);
    const QString before = Snapshot();
    Db().StartTransaction();
    for (const char* step : {"DAYREV", "DAY21", "DAY11", "DAY13", "DAYTRANS", "DAY01", "DAY05", "DAYALL", "DAYDUE"})
        RunStep(step, QDate(2024, 2, 15));
    ASSERT_NE(Snapshot(), before);
    EXPECT_THROW(Run("IMONTHLY", {{"MONTHNUMBER", 13}, {"YEARNUMBER", 2024}}), text::Exception);
    EXPECT_TRUE(Db().InTransaction()) << "the caller's transaction is the caller's to end";
    Db().Rollback();
    EXPECT_EQ(Snapshot(), before);
    // The day then runs as if nothing had happened.
    RunDay(QDate(2024, 2, 15));
    EXPECT_FALSE(Daily("BALANCE", QDate(2024, 2, 15), "01").isNull());
}

// Another desk posts while the day runs: the run applies the rows that were
// there when it began and leaves the others for the next run, whichever step
// would have taken them. On PostgreSQL each posting commits between the
// run's procedures; on SQLite it waits for the run's transaction to end.
TEST_P(RunTest, ARunAppliesOnlyTheRowsPostedBeforeItBegan)
{
    for (const char* loan : {"1001", "1002"}) {
        testsupport::LoanArgs args;
        args.loan = loan;
        args.columns = {{"LASTUPDATEDATE", QDate(2024, 2, 14)}, {"CURRENTLATEDUE$", 10.0},
                        {"CURRENTPRINCIPALBALANCE$", 10010.0}, {"CURRENTINTERESTACCRUED$", 25.0}};
        Loans().AddLoan(args);
    }
    const QDate day(2024, 2, 15);
    for (const char* loan : {"1001", "1002"}) {
        testsupport::DailyArgs row;
        row.loan = loan;
        row.transactionDate = day;
        Loans().AddDailyRow(row);
    }
    // Rows another desk posts to loan 1001 after the procedure named, each
    // of them one the steps that follow would take: payments (DAY01, or
    // DAYALL wholly as principal), an interest-only payment (DAY05), a
    // typed late charge (DAY10).
    struct Posting {
        const char* after;
        const char* code;
        const char* moneyType;
        int number;
        double total;
    };
    const Posting postings[] = {
        {"DAYREV", "01", "C", 2, -100.0}, {"DAY01", "01", "C", 3, -50.0}, {"DAY01", "05", "C", 1, -20.0},
        {"DAYLATE", "10", "J", 1, 7.0},
    };
    db::ConnectionSettings settings = Loans().Settings();
    settings.busyTimeoutMs = 60000;
    settings.lockTimeoutMs = 60000;
    auto otherDesk = [settings, day](const Posting& p) {
        return std::async(std::launch::async, [settings, day, p] {
            db::Database desk(QStringLiteral("OTHERDESK"));
            desk.SetSettings(settings);
            desk.SetCatalog(&server::LoanCatalog());
            desk.Open();
            desk.StartTransaction(db::TransactionMode::Write);
            desk.ExecSQL("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
                         "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE) VALUES (:LOAN, "
                         ":D, :CODE, :N, 'ADMIN', :MONEYTYPE, :TOTAL, 0, 0, 0, :D)",
                         {"1001", day, p.code, p.number, p.moneyType, p.total, day});
            desk.Commit();
        });
    };
    const bool waitsForTheRun = Driver() == QLatin1String("sqlite");
    std::vector<std::future<void>> pending;
    Db().StartTransaction();
    for (const QString& step : engine::DailyChain()) {
        QVariantMap values{{"PROCESSDAY", day}};
        if (step == QLatin1String("DAYPAY")) values.insert("TODAY", day.day());
        if (step == QLatin1String("DAYINTER")) values.insert("INTERESTDAYS", 365);
        Run(step, values);
        for (const Posting& p : postings) {
            if (step != QLatin1String(p.after)) continue;
            pending.push_back(otherDesk(p));
            if (!waitsForTheRun) pending.back().get();
        }
    }
    Run(QStringLiteral("IDAILY"), {{"BEGINDATE", QDate(2024, 2, 1)}, {"ENDDATE", day}, {"MONTHEND", "0"}});
    Db().Commit();
    for (auto& f : pending)
        if (f.valid()) f.get();

    for (const Posting& p : postings)
        EXPECT_TRUE(Daily("BALANCE", day, p.code, p.number).isNull()) << p.code << " " << p.number;
    // The loan with the postings stands as its twin without them.
    const db::TableDef* loans = server::LoanCatalog().Table(QStringLiteral("LOANS"));
    for (const auto& column : loans->columns) {
        if (column.name != QLatin1String("LOAN")) {
            EXPECT_EQ(Loan(column.name, "1001").toString(), Loan(column.name, "1002").toString()) << column.name.toStdString();
        }
    }
    EXPECT_NEAR(LoanFloat("LASTPAYMENTAMOUNT$"), 332.14, 1e-9);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GLJE WHERE LOAN = '1001'").toInt(),
              Scalar("SELECT COUNT(*) FROM GLJE WHERE LOAN = '1002'").toInt());

    // The next day's run takes them: the payments split interest first.
    RunDay(day.addDays(1));
    for (const Posting& p : postings)
        EXPECT_FALSE(Daily("BALANCE", day, p.code, p.number).isNull()) << p.code << " " << p.number;
    EXPECT_LT(Daily("INTEREST$", day, "01", 2).toDouble(), 0.0);
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(RunTest);

} // namespace
} // namespace enginetest
