// The investors' runs on one loan shared 60/40 by two investors: the
// distributions of a period, and the receipts IDAILY rebuilds from the days
// the journal rows were applied.
#include "EngineTest.h"

#include "platform/db/Query.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

const QDate kFirst(2024, 2, 1);
const QDate kLast(2024, 2, 29);
const QDate kPayDays[] = {QDate(2024, 2, 15), QDate(2024, 2, 20)};

class InvestorStepsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        testsupport::LoanArgs loan;
        loan.columns = {{"CURRENTPRINCIPALBALANCE$", 5000.0}, {"CURRENTINTERESTACCRUED$", 30.0},
                        {"CURRENTLATEDUE$", 20.0}};
        Loans().AddLoan(loan);
    }

    void Share(const QString& investor, double percent)
    {
        Loans().Execute("ILOANS", {{"INVESTORID", investor}, {"LOAN", "1001"}, {"INVESTMENTAMOUNT", 50.0 * percent},
                                   {"PERCENTOFLOAN", percent}, {"SERVICINGRATE", 0.5}});
    }

    // A payment of 100 on each pay day, each applied by that day's run.
    void PayTheMonth()
    {
        for (const QDate& day : kPayDays) {
            testsupport::DailyArgs row;
            row.transactionDate = day;
            row.totalAmount = -100.0;
            Loans().AddDailyRow(row);
            RunDay(day);
        }
    }

    // The investor steps of the history run over February: IDAILY for every
    // day, then the month's fees and balances.
    void History()
    {
        for (QDate day = kFirst; day <= kLast; day = day.addDays(1))
            Run("IDAILY", {{"BEGINDATE", kFirst}, {"ENDDATE", day}, {"MONTHEND", day == kLast ? "1" : "0"}});
        Run("IUPDATE", {{"BEGINDATE", kFirst}, {"ENDDATE", kLast}});
        Run("IMONTHLY", {{"MONTHNUMBER", 2}, {"YEARNUMBER", 2024}});
    }

    double Activity(const QString& investor, const QString& codes)
    {
        return Scalar(QStringLiteral("SELECT SUM(TRANSACTIONAMOUNT) FROM INVESTORACTIVITY WHERE INVESTORID = :I "
                                     "AND ACTIVITYCODE IN (%1)")
                          .arg(codes),
                      {investor})
            .toDouble();
    }

    // Every row of TABLE in key order, one text per row.
    QStringList Rows(const QString& table, const QString& order)
    {
        db::Query q(Db());
        q.SetSQL(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList values;
            for (int i = 0; i < q.FieldCount(); ++i) values << q.Fields(i).AsString();
            rows << values.join('|');
        }
        return rows;
    }
    QStringList InvestorRows()
    {
        return Rows("INVESTORACTIVITY", "INVESTORID, TRANSACTIONDATE, ACTIVITYCODE, LOAN") +
               Rows("INVESTORBALANCES", "INVESTORID, YEARNUMBER, MONTHNUMBER");
    }
};

TEST_P(InvestorStepsTest, DistributionIsEachSharesPercentOfReceiptsLessFeesWrittenOnce)
{
    Share("INV1", 60.0);
    Share("INV2", 40.0);
    PayTheMonth();
    Run("IUPDATE", {{"BEGINDATE", kFirst}, {"ENDDATE", kLast}});
    for (const char* investor : {"INV1", "INV2"})
        EXPECT_NEAR(Activity(investor, "'PR', 'IR', 'OR'"), 200.0, 1e-9) << investor << ": the loan's whole receipts";
    const double fee = Activity("INV1", "'SF'");
    ASSERT_GT(fee, 0.0);

    for (int pass = 0; pass < 2; ++pass) {
        Run("IDISTRIB", {{"BEGINDATE", kFirst}, {"ENDDATE", kLast}, {"PAYMENTCODE", "02"}});
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM INVESTORACTIVITY WHERE ACTIVITYCODE = '02'").toInt(), 2) << pass;
        for (const auto& [investor, percent] : {std::pair{"INV1", 60.0}, std::pair{"INV2", 40.0}}) {
            EXPECT_NEAR(Activity(investor, "'02'"), std::round(percent * (200.0 - fee)) / 100.0, 1e-9)
                << investor << " pass " << pass;
            EXPECT_EQ(Scalar("SELECT TRANSACTIONDATE FROM INVESTORACTIVITY WHERE INVESTORID = :I AND "
                             "ACTIVITYCODE = '02'",
                             {investor})
                          .toDate(),
                      kLast);
        }
    }
    // Receipts outside the period count for nothing.
    Run("IDISTRIB", {{"BEGINDATE", QDate(2024, 2, 16)}, {"ENDDATE", QDate(2024, 2, 18)}, {"PAYMENTCODE", "AD"}});
    EXPECT_NEAR(Activity("INV1", "'AD'"), 0.0, 1e-9);

    Run("IMONTHLY", {{"MONTHNUMBER", 2}, {"YEARNUMBER", 2024}});
    EXPECT_NEAR(Scalar("SELECT DISTRIBUTIONPAYMENTS FROM INVESTORBALANCES WHERE INVESTORID = 'INV2' "
                       "AND YEARNUMBER = 2024 AND MONTHNUMBER = 2")
                    .toDouble(),
                Activity("INV2", "'02'"), 1e-9);

    // A receipt or fee code would be read back as one.
    EXPECT_THROW(Run("IDISTRIB", {{"BEGINDATE", kFirst}, {"ENDDATE", kLast}, {"PAYMENTCODE", "SF"}}),
                 text::Exception);
}

TEST_P(InvestorStepsTest, HistoryGivesALateShareItsReceiptsAndTwiceLeavesTheSameRows)
{
    Share("INV1", 60.0);
    PayTheMonth();
    Share("INV2", 40.0);  // entered after the payments were applied
    EXPECT_NEAR(Activity("INV2", "'PR', 'IR', 'OR'"), 0.0, 1e-9);

    History();
    for (const char* investor : {"INV1", "INV2"}) {
        EXPECT_NEAR(Activity(investor, "'PR', 'IR', 'OR'"), 200.0, 1e-9) << investor;
        for (const QDate& day : kPayDays)
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM INVESTORACTIVITY WHERE INVESTORID = :I AND TRANSACTIONDATE = :D "
                             "AND ACTIVITYCODE = 'PR'",
                             {investor, day})
                          .toInt(),
                      1)
                << investor << " on the day its payment was applied";
    }
    EXPECT_NEAR(Scalar("SELECT PRINCIPALRECEIVED + INTERESTRECEIVED + OTHERRECEIVED FROM INVESTORBALANCES "
                       "WHERE INVESTORID = 'INV2' AND YEARNUMBER = 2024 AND MONTHNUMBER = 2")
                    .toDouble(),
                80.0, 1e-9);

    const QStringList once = InvestorRows();
    History();
    EXPECT_EQ(InvestorRows(), once);
    // A day given again by the daily run itself leaves its rows too.
    RunDay(kPayDays[0]);
    EXPECT_EQ(InvestorRows(), once);
}

// The rows a day's steps applied wait for IDAILY; the next IDAILY rebuilds
// their day beside its own. A day INVESTORJOURNAL holds no row of (receipts
// written before it kept the days) keeps its receipts.
TEST_P(InvestorStepsTest, IDailyRebuildsTheQueuedDaysAndLeavesDaysItDidNotKeep)
{
    Share("INV1", 60.0);
    const QDate before(2024, 2, 5);
    Exec("INSERT INTO INVESTORACTIVITY (INVESTORID, TRANSACTIONDATE, ACTIVITYCODE, TRANSACTIONAMOUNT, DATAENTRYDATE, "
         "LOAN) VALUES ('INV1', :D1, 'PR', 12.5, :D2, '1001')",
         {before, before});
    for (const QDate& day : kPayDays) {
        testsupport::DailyArgs row;
        row.transactionDate = day;
        row.totalAmount = -100.0;
        Loans().AddDailyRow(row);
    }
    for (const char* step : {"DAY01", "DAYGL"}) RunStep(step, kPayDays[0]);
    RunDay(kPayDays[1]);
    for (const QDate& day : kPayDays)
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM INVESTORACTIVITY WHERE TRANSACTIONDATE = :D AND ACTIVITYCODE = 'PR'",
                         {day})
                      .toInt(),
                  1)
            << "the receipt of " << day.toString(Qt::ISODate).toStdString();
    EXPECT_NEAR(Activity("INV1", "'PR', 'IR', 'OR'"), 212.5, 1e-9);
    EXPECT_EQ(Count("APPLIEDJOURNAL"), 0);

    const QStringList once = InvestorRows();
    for (const QDate& day : {before, kPayDays[0], kPayDays[1]}) {
        Run("IDAILY", {{"BEGINDATE", kFirst}, {"ENDDATE", day}, {"MONTHEND", "0"}});
        EXPECT_EQ(InvestorRows(), once) << day.toString(Qt::ISODate).toStdString();
    }
}

// IDAILY looks its own objects up at once; on a database that lacks one of
// them it makes the engine's objects, and the day's receipts are written.
TEST_P(InvestorStepsTest, IDailyMakesTheObjectsADatabaseMadeBeforeThemLacks)
{
    Share("INV1", 60.0);
    const bool postgres = Driver() == QLatin1String("postgres");
    const QString lookUp = postgres ? QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relname = LOWER(:N)")
                                    : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = :N");
    const struct {
        const char* object;
        const char* drop;
    } cases[] = {
        {"INVESTORJOURNAL", "DROP TABLE INVESTORJOURNAL"},
        {"IX_INVESTORACTIVITY_DAY", "DROP INDEX IX_INVESTORACTIVITY_DAY"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        const QDate day = kPayDays[0].addDays(n++);
        testsupport::DailyArgs row;
        row.transactionDate = day;
        row.totalAmount = -100.0;
        Loans().AddDailyRow(row);
        for (const char* step : {"DAY01", "DAYGL"}) RunStep(step, day);
        Db().ExecSQL(QString::fromLatin1(c.drop));
        ASSERT_EQ(Scalar(lookUp, {c.object}).toInt(), 0);
        Run("IDAILY", {{"BEGINDATE", kFirst}, {"ENDDATE", day}, {"MONTHEND", "0"}});
        EXPECT_EQ(Scalar(lookUp, {c.object}).toInt(), 1);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM INVESTORACTIVITY WHERE ACTIVITYCODE = 'PR' AND TRANSACTIONDATE = :D",
                         {day})
                      .toInt(),
                  1);
        EXPECT_EQ(Count("APPLIEDJOURNAL"), 0) << "ledger and investors have taken the day's rows";
    }
}

} // namespace

LOANS_INSTANTIATE_ON_BOTH_DATABASES(InvestorStepsTest);

} // namespace enginetest
