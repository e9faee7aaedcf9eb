// The run lock: a desk that finds another's run under way is told so, waits,
// and then reads what that run committed; a wait that outlasts a run's time
// limit fails with the layer's error instead of hanging.
#include "LayerFixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct Desk {
    int waits = 0;                    // onWait calls
    QString lastName;                 // the loan's name read inside the lock
    db::DatabaseErrorKind error = db::DatabaseErrorKind::Other;
    bool failed = false;
};

class RunLocks : public dbtest::LayerTest {
protected:
    void SetUp() override
    {
        dbtest::LayerTest::SetUp();
        if (IsSkipped()) return;
        AddLoan("1000", "FIRST", 100);
    }

    // A run at another desk: takes the lock, reads the loan's name inside
    // it, renames the loan to NAME and commits. RUN_MS: how long a run may last.
    std::future<Desk> OtherDeskRun(const QString& name, int runMs = 60000)
    {
        db::ConnectionSettings settings = Settings();
        settings.statementTimeoutMs = runMs;
        return std::async(std::launch::async, [settings, name] {
            Desk desk;
            db::Database database(QStringLiteral("OTHERDESK"));
            database.SetSettings(settings);
            try {
                database.Open();
                db::RunLock run(database, [&] { ++desk.waits; });
                desk.lastName = ReadName(database);
                database.ExecSQL("UPDATE LOANS SET LASTNAME = :NAME WHERE LOAN = :LOAN", {name, "1000"});
                run.Commit();
            } catch (const db::DatabaseError& e) {
                desk.failed = true;
                desk.error = e.Kind();
            }
            return desk;
        });
    }

    static QString ReadName(db::Database& database)
    {
        db::Query q(database);
        q.SetSQL("SELECT LASTNAME FROM LOANS WHERE LOAN = :LOAN");
        q.ParamByName("LOAN").SetAsString("1000");
        q.Open();
        return q.FieldByName("LASTNAME").AsString();
    }
};

TEST_P(RunLocks, AFreeLockIsTakenWithoutWaitingAndEndsWithItsTransaction)
{
    int waits = 0;
    {
        db::RunLock run(Db(), [&] { ++waits; });
        EXPECT_TRUE(Db().InTransaction());
        EXPECT_FALSE(run.Waited());
        run.Commit();
    }
    EXPECT_FALSE(Db().InTransaction());
    {
        db::RunLock rolledBack(Db());
    }  // left without Commit
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(waits, 0);

    // Another desk now finds the lock free.
    const Desk other = OtherDeskRun("OTHER").get();
    EXPECT_FALSE(other.failed);
    EXPECT_EQ(other.waits, 0);

    // Inside a transaction of the caller's own it is refused.
    Db().StartTransaction(db::TransactionMode::Read);
    EXPECT_THROW(db::RunLock refused(Db()), db::DatabaseError);
    Db().Rollback();
}

TEST_P(RunLocks, ASecondRunIsToldWaitsAndThenReadsWhatTheFirstCommitted)
{
    db::RunLock first(Db());
    Db().ExecSQL("UPDATE LOANS SET LASTNAME = :NAME WHERE LOAN = :LOAN", {"FIRSTRUN", "1000"});
    auto other = OtherDeskRun("SECONDRUN");
    // Longer than a free lock takes; if the other desk starts later it only
    // waits less, and still must wait.
    EXPECT_EQ(other.wait_for(1500ms), std::future_status::timeout) << "the second run did not wait";
    first.Commit();

    const Desk second = other.get();
    EXPECT_FALSE(second.failed);
    EXPECT_EQ(second.waits, 1);
    EXPECT_EQ(second.lastName, "FIRSTRUN");
    EXPECT_EQ(ReadName(Db()), "SECONDRUN");
}

TEST_P(RunLocks, AWaitLongerThanARunMayLastFailsAndWritesNothing)
{
    db::RunLock first(Db());
    const Desk second = OtherDeskRun("SECONDRUN", 300).get();
    EXPECT_TRUE(second.failed);
    EXPECT_EQ(second.waits, 1);
    EXPECT_THAT(second.error, testing::AnyOf(db::DatabaseErrorKind::Busy, db::DatabaseErrorKind::StatementTimeout));
    first.Commit();
    EXPECT_EQ(ReadName(Db()), "FIRST");

    // The wait that failed left no lock behind: the next run goes through.
    const Desk later = OtherDeskRun("LATER").get();
    EXPECT_FALSE(later.failed);
    EXPECT_EQ(ReadName(Db()), "LATER");
}

} // namespace

LOANS_INSTANTIATE_ON_BOTH_DATABASES(RunLocks);
