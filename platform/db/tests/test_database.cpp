// Connection, transactions and plain statements, on both databases.
#include "LayerFixture.h"

#include <gmock/gmock.h>

using dbtest::LayerTest;
using testing::HasSubstr;

namespace {

class DatabaseTransactions : public LayerTest {};

TEST_P(DatabaseTransactions, CommitKeepsAndRollbackUndoes)
{
    Db().StartTransaction();
    EXPECT_TRUE(Db().InTransaction());
    AddLoan("1", "SMITH", 10);
    Db().Commit();
    EXPECT_FALSE(Db().InTransaction());

    Db().StartTransaction();
    AddLoan("2", "JONES", 20);
    EXPECT_EQ(LoanCount(), 2);
    Db().Rollback();
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(LoanCount(), 1);
}

TEST_P(DatabaseTransactions, StartingASecondTransactionThrows)
{
    Db().StartTransaction();
    EXPECT_THROW(Db().StartTransaction(), db::DatabaseError);
    EXPECT_TRUE(Db().InTransaction());
    Db().Rollback();
    EXPECT_THROW(Db().Commit(), db::DatabaseError);  // nothing to commit is a fault, never a silent success
    EXPECT_NO_THROW(Db().Rollback());
}

TEST_P(DatabaseTransactions, GuardOwnsOnlyWhatItStarted)
{
    {
        db::TransactionGuard guard(Db());
        EXPECT_TRUE(guard.OwnsTransaction());
        AddLoan("1", "SMITH", 10);
    }  // not committed: rolled back
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(LoanCount(), 0);

    {
        db::TransactionGuard guard(Db());
        AddLoan("1", "SMITH", 10);
        guard.Commit();
    }
    EXPECT_EQ(LoanCount(), 1);

    // Inside the caller's transaction the guard neither commits nor rolls back.
    Db().StartTransaction();
    {
        db::TransactionGuard inner(Db());
        EXPECT_FALSE(inner.OwnsTransaction());
        AddLoan("2", "JONES", 20);
        inner.Commit();
    }
    EXPECT_TRUE(Db().InTransaction());
    { db::TransactionGuard inner(Db()); }
    EXPECT_TRUE(Db().InTransaction());
    Db().Rollback();
    EXPECT_EQ(LoanCount(), 1);
}

TEST_P(DatabaseTransactions, FailedStatementLeavesTheTransactionUsable)
{
    Db().StartTransaction();
    AddLoan("1", "SMITH", 10);
    try {
        AddLoan("1", "AGAIN", 10);  // duplicate key
        FAIL() << "duplicate key accepted";
    } catch (const db::DatabaseError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    AddLoan("2", "JONES", 20);
    Db().Commit();
    EXPECT_EQ(LoanCount(), 2);
}

TEST_P(DatabaseTransactions, CloseRollsBackAndFiresAfterDisconnect)
{
    int disconnected = 0;
    Db().AfterDisconnect = [&] { ++disconnected; };
    Db().StartTransaction();
    AddLoan("1", "SMITH", 10);
    Db().Close();
    EXPECT_EQ(disconnected, 1);
    EXPECT_FALSE(Db().Connected());
    EXPECT_FALSE(Db().InTransaction());
    Db().Close();  // already closed: no second event
    EXPECT_EQ(disconnected, 1);
    // The next data access connects again.
    EXPECT_EQ(LoanCount(), 0);
    EXPECT_TRUE(Db().Connected());
}

TEST_P(DatabaseTransactions, ExecSqlBindsNamesAndReportsRows)
{
    AddLoan("1", "SMITH", 10);
    AddLoan("2", "SMITH", 20);
    AddLoan("3", "JONES", 30);
    // The same name twice takes one value; a '$' belongs to the name.
    EXPECT_EQ(Db().ExecSQL("UPDATE LOANS SET NOTEAMOUNT$ = :NOTEAMOUNT$ WHERE LASTNAME = :NAME OR LOAN = :NAME",
                           {99.5, "SMITH"}),
              2);
    EXPECT_EQ(Db().ExecSQL("DELETE FROM LOANS WHERE LOAN = ?", {"3"}), 1);
    EXPECT_THROW(Db().ExecSQL("DELETE FROM LOANS WHERE LOAN = :A AND LASTNAME = :B", {"1"}), db::DatabaseError);
    try {
        Db().ExecSQL("UPDATE NOSUCHTABLE SET X = 1");
        FAIL() << "statement on a missing table succeeded";
    } catch (const db::DatabaseError& e) {
        EXPECT_THAT(e.Message().toLower().toStdString(), HasSubstr("nosuchtable"));
    }
}

TEST_P(DatabaseTransactions, SettingsFollowTheConnection)
{
    EXPECT_EQ(Db().DriverName(), Driver());
    EXPECT_THROW(Db().SetSettings(Settings()), db::DatabaseError);  // not while open
    Db().Close();
    EXPECT_NO_THROW(Db().SetSettings(Settings()));
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(DatabaseTransactions);

} // namespace
