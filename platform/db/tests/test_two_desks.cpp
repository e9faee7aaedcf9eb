// Two desks on one database: a writer waits for the other's write and goes
// on when it ends, a wait that runs out says the database is busy, and the
// errors a user can meet read as one sentence followed by the database's text.
#include "LayerFixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

struct Outcome {
    db::DatabaseErrorKind kind = db::DatabaseErrorKind::Other;
    std::string message;  // empty: the body ran through
};

Outcome Caught(const std::function<void()>& body)
{
    try {
        body();
    } catch (const db::DatabaseError& e) {
        return {e.Kind(), e.Message().toStdString()};
    }
    return {};
}

const std::string kBusy = db::UserSentence(db::DatabaseErrorKind::Busy).toStdString();

class TwoDesks : public dbtest::LayerTest {
protected:
    void SetUp() override
    {
        dbtest::LayerTest::SetUp();
        if (IsSkipped()) return;
        AddLoan("1000", "FIRST", 100);
    }

    // BODY on a connection of its own, in a thread of its own (a connection
    // lives in the thread that made it), waiting at most WAIT_MS for locks.
    std::future<Outcome> OtherDesk(int waitMs, std::function<void(db::Database&)> body)
    {
        db::ConnectionSettings settings = Settings();
        settings.busyTimeoutMs = waitMs;
        settings.lockTimeoutMs = waitMs;
        return std::async(std::launch::async, [settings, body] {
            db::Database desk(QStringLiteral("OTHERDESK"));
            desk.SetSettings(settings);
            return Caught([&] {
                desk.Open();
                body(desk);
            });
        });
    }

    // A posting: one write transaction that reads (as a posting reads the
    // journal for its next number) and then changes the loan's row.
    static void Post(db::Database& desk, const QString& name, const std::function<void()>& afterWrite = {})
    {
        desk.StartTransaction(db::TransactionMode::Write);
        db::Query journal(desk);
        journal.SetSQL("SELECT COUNT(*) AS N FROM DAILY WHERE LOAN = :LOAN");
        journal.ParamByName("LOAN").SetAsString("1000");
        journal.Open();
        journal.Close();
        desk.ExecSQL("UPDATE LOANS SET LASTNAME = :NAME WHERE LOAN = :LOAN", {name, "1000"});
        if (afterWrite) afterWrite();
        desk.Commit();
    }

    QString LastName()
    {
        db::Query q(Db());
        q.SetSQL("SELECT LASTNAME FROM LOANS WHERE LOAN = :LOAN");
        q.ParamByName("LOAN").SetAsString("1000");
        q.Open();
        return q.FieldByName("LASTNAME").AsString();
    }

    void HoldWrite()
    {
        Db().StartTransaction(db::TransactionMode::Write);
        Db().ExecSQL("UPDATE LOANS SET LASTNAME = :NAME WHERE LOAN = :LOAN", {"HOLDER", "1000"});
    }
};

TEST_P(TwoDesks, APostingWaitsForTheOtherDeskAndCommitsWhenItEnds)
{
    HoldWrite();
    std::atomic<bool> holderEnded{false};
    std::atomic<bool> wroteWhileHeld{false};
    auto other = OtherDesk(20000, [&](db::Database& desk) {
        Post(desk, "OTHER", [&] { wroteWhileHeld = !holderEnded; });
    });
    // Long enough for the other desk to be waiting; if it starts later it
    // simply finds the lock free, and the test still holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holderEnded = true;
    Db().Commit();
    const Outcome outcome = other.get();
    EXPECT_EQ(outcome.message, "");
    EXPECT_FALSE(wroteWhileHeld) << "the other desk wrote while the first held its write";
    EXPECT_EQ(LastName(), "OTHER");
}

TEST_P(TwoDesks, AWaitThatRunsOutSaysTheDatabaseIsBusy)
{
    HoldWrite();
    const Outcome outcome = OtherDesk(200, [](db::Database& desk) { Post(desk, "OTHER"); }).get();
    EXPECT_EQ(outcome.kind, db::DatabaseErrorKind::Busy);
    EXPECT_THAT(outcome.message, StartsWith(kBusy + "\nThe database said: "));
    Db().Commit();
    EXPECT_EQ(LastName(), "HOLDER");

    // Nothing of the refused posting was kept; the same posting goes through now.
    EXPECT_EQ(OtherDesk(200, [](db::Database& desk) { Post(desk, "LATER"); }).get().message, "");
    EXPECT_EQ(LastName(), "LATER");
}

// A transaction kept open while a form is shown takes no write lock, so
// another desk posts meanwhile.
TEST_P(TwoDesks, AReadTransactionKeepsNoOtherDeskFromPosting)
{
    Db().StartTransaction(db::TransactionMode::Read);
    EXPECT_EQ(LastName(), "FIRST");
    EXPECT_EQ(OtherDesk(200, [](db::Database& desk) { Post(desk, "OTHER"); }).get().message, "");
    Db().Rollback();
    EXPECT_EQ(LastName(), "OTHER");
}

// A form's transaction that has read, while another desk wrote and
// committed, then writes: the write begins there and goes through (on SQLite
// a transaction that had read could not become a writer any more), and what
// it reads from then on is current.
TEST_P(TwoDesks, AReadTransactionThatReadWritesAfterAnotherDeskCommitted)
{
    Db().StartTransaction(db::TransactionMode::Read);
    EXPECT_EQ(LastName(), "FIRST");
    EXPECT_FALSE(Db().Writing());
    EXPECT_EQ(OtherDesk(200, [](db::Database& desk) { Post(desk, "OTHER"); }).get().message, "");
    EXPECT_EQ(Db().ExecSQL("UPDATE LOANS SET TERM = :TERM WHERE LOAN = :LOAN", {36, "1000"}), 1);
    EXPECT_TRUE(Db().Writing());
    EXPECT_EQ(LastName(), "OTHER");
    // Once written, the transaction holds the write until it ends.
    const Outcome held = OtherDesk(200, [](db::Database& desk) { Post(desk, "LATER"); }).get();
    EXPECT_EQ(held.kind, db::DatabaseErrorKind::Busy) << held.message;
    Db().Commit();
    EXPECT_FALSE(Db().Writing());
    db::Query q(Db());
    q.SetSQL("SELECT TERM, LASTNAME FROM LOANS WHERE LOAN = :LOAN");
    q.ParamByName("LOAN").SetAsString("1000");
    q.Open();
    EXPECT_EQ(q.FieldByName("TERM").AsInteger(), 36);
    EXPECT_EQ(q.FieldByName("LASTNAME").AsString(), "OTHER");
}

// The first write of a Read transaction waits for another desk's write like
// a Write transaction does; one that waits in vain says the database is busy,
// has written nothing, and the same transaction writes once the desk is done.
// Ending it undoes what it wrote, and one that never wrote ends with nothing.
TEST_P(TwoDesks, AReadTransactionsFirstWriteWaitsAndAWaitInVainLeavesItWhole)
{
    std::promise<void> holds;
    std::promise<void> release;
    auto other = OtherDesk(20000, [&](db::Database& desk) {
        Post(desk, "OTHER", [&] {
            holds.set_value();
            release.get_future().wait();
        });
    });
    holds.get_future().wait();
    Db().ExecSQL(Driver() == "postgres" ? "SET lock_timeout = 200" : "PRAGMA busy_timeout = 200");
    Db().StartTransaction(db::TransactionMode::Read);
    const Outcome waited =
        Caught([&] { Db().ExecSQL("UPDATE LOANS SET TERM = :TERM WHERE LOAN = :LOAN", {36, "1000"}); });
    EXPECT_EQ(waited.kind, db::DatabaseErrorKind::Busy) << waited.message;
    EXPECT_THAT(waited.message, StartsWith(kBusy));
    EXPECT_TRUE(Db().InTransaction());
    release.set_value();
    EXPECT_EQ(other.get().message, "");

    EXPECT_EQ(Db().ExecSQL("UPDATE LOANS SET TERM = :TERM WHERE LOAN = :LOAN", {36, "1000"}), 1);
    Db().Rollback();
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(LastName(), "OTHER");
    db::Query q(Db());
    q.SetSQL("SELECT TERM FROM LOANS WHERE LOAN = :LOAN");
    q.ParamByName("LOAN").SetAsString("1000");
    q.Open();
    EXPECT_TRUE(q.FieldByName("TERM").IsNull());
    q.Close();

    Db().StartTransaction(db::TransactionMode::Read);
    EXPECT_EQ(LastName(), "OTHER");
    Db().Commit();
    EXPECT_FALSE(Db().InTransaction());
}

// A writer that reads before it writes (a number to take, a stored
// procedure, a Write guard inside the form's transaction) begins the write
// first, so what it reads is read inside the write.
TEST_P(TwoDesks, BeginWriteMakesWhatFollowsPartOfTheWrite)
{
    Db().StartTransaction(db::TransactionMode::Read);
    {
        db::TransactionGuard guard(Db(), db::TransactionMode::Write);
        EXPECT_FALSE(guard.OwnsTransaction());
        EXPECT_TRUE(Db().Writing());
    }
    EXPECT_TRUE(Db().InTransaction());
    // SQLite: the whole database is the writer's (PostgreSQL locks rows as
    // they are written).
    if (Driver() == "sqlite") {
        const Outcome held = OtherDesk(200, [](db::Database& desk) { Post(desk, "OTHER"); }).get();
        EXPECT_EQ(held.kind, db::DatabaseErrorKind::Busy) << held.message;
    }
    Db().Rollback();
    EXPECT_EQ(OtherDesk(200, [](db::Database& desk) { Post(desk, "OTHER"); }).get().message, "");

    // Outside a transaction it begins nothing.
    Db().BeginWrite();
    EXPECT_FALSE(Db().Writing());
    EXPECT_FALSE(Db().InTransaction());
}

TEST_P(TwoDesks, ADuplicateKeyIsOneSentenceThenTheDatabasesText)
{
    const Outcome outcome = Caught([&] { AddLoan("1000", "AGAIN", 10); });
    EXPECT_EQ(outcome.kind, db::DatabaseErrorKind::DuplicateKey);
    const std::string sentence = db::UserSentence(db::DatabaseErrorKind::DuplicateKey).toStdString();
    EXPECT_THAT(outcome.message, StartsWith(sentence + "\nThe database said: "));
    EXPECT_GT(outcome.message.size(), sentence.size() + 20);  // the database's own text follows
    // An error of no particular kind is the database's text alone.
    const Outcome other = Caught([&] { Db().ExecSQL("SELECT NOSUCHCOLUMN FROM LOANS"); });
    EXPECT_EQ(other.kind, db::DatabaseErrorKind::Other);
    EXPECT_THAT(other.message, HasSubstr("NOSUCHCOLUMN"));
}

// PostgreSQL's own limits: the statement timeout, a lost connection, and two
// desks waiting for each other.
TEST_P(TwoDesks, PostgresTimeoutsDeadlocksAndLostConnectionsAreSaidPlainly)
{
    if (Driver() != "postgres") GTEST_SKIP() << "PostgreSQL's own limits";
    db::ConnectionSettings slow = Settings();
    slow.statementTimeoutMs = 100;
    db::Database desk(QStringLiteral("SLOWDESK"));
    desk.SetSettings(slow);
    Outcome outcome = Caught([&] { desk.ExecSQL("SELECT pg_sleep(2)"); });
    EXPECT_EQ(outcome.kind, db::DatabaseErrorKind::StatementTimeout);
    EXPECT_THAT(outcome.message, StartsWith(db::UserSentence(db::DatabaseErrorKind::StatementTimeout).toStdString()));
    EXPECT_THAT(outcome.message, HasSubstr("statement timeout"));

    db::Query pid(desk);
    pid.SetSQL("SELECT pg_backend_pid() AS PID");
    pid.Open();
    const int backend = pid.FieldByName("PID").AsInteger();
    pid.Close();
    Db().ExecSQL("SELECT pg_terminate_backend(:PID)", {backend});
    outcome = Caught([&] { desk.ExecSQL("SELECT 1"); });
    EXPECT_EQ(outcome.kind, db::DatabaseErrorKind::ConnectionLost) << outcome.message;
    EXPECT_THAT(outcome.message, StartsWith(db::UserSentence(db::DatabaseErrorKind::ConnectionLost).toStdString()));

    // Each desk holds one loan and then wants the other's.
    AddLoan("2000", "SECOND", 200);
    HoldWrite();
    std::promise<void> otherHolds;
    auto other = OtherDesk(20000, [&](db::Database& d) {
        d.StartTransaction(db::TransactionMode::Write);
        d.ExecSQL("UPDATE LOANS SET LASTNAME = :NAME WHERE LOAN = :LOAN", {"OTHER", "2000"});
        otherHolds.set_value();
        d.ExecSQL("UPDATE LOANS SET LASTNAME = :NAME WHERE LOAN = :LOAN", {"OTHER", "1000"});
        d.Commit();
    });
    ASSERT_EQ(otherHolds.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const Outcome mine = Caught([&] {
        Db().ExecSQL("UPDATE LOANS SET LASTNAME = :NAME WHERE LOAN = :LOAN", {"HOLDER", "2000"});
    });
    if (mine.kind == db::DatabaseErrorKind::Deadlock) Db().Rollback();
    else Db().Commit();
    const Outcome theirs = other.get();
    const Outcome& loser = mine.kind == db::DatabaseErrorKind::Deadlock ? mine : theirs;
    EXPECT_EQ(loser.kind, db::DatabaseErrorKind::Deadlock) << mine.message << " / " << theirs.message;
    EXPECT_THAT(loser.message, StartsWith(db::UserSentence(db::DatabaseErrorKind::Deadlock).toStdString()));
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(TwoDesks);

} // namespace
