// Connection, transactions and plain statements, on both databases.
#include "LayerFixture.h"

#include "platform/db/SqlText.h"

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
        db::StatementSavepoint undo(Db());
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

// When undoing a failed statement fails too, the statement's own error is the
// one reported. This statement runs under a savepoint and ends its own
// connection, so the rollback to the savepoint fails as well.
TEST_P(DatabaseTransactions, AFailedUndoOfAStatementKeepsTheStatementsOwnError)
{
    if (Driver() != "postgres") GTEST_SKIP() << "a statement that ends its own connection is PostgreSQL's";
    Db().StartTransaction();
    AddLoan("1", "SMITH", 10);
    try {
        db::StatementSavepoint undo(Db());
        Db().ExecSQL("SELECT pg_terminate_backend(pg_backend_pid())");
        FAIL() << "the connection outlived its end";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.Kind(), db::DatabaseErrorKind::ConnectionLost);
        EXPECT_THAT(e.Message().toStdString(), HasSubstr("The connection to the loan database was lost."));
        EXPECT_THAT(e.DatabaseText().toStdString(), HasSubstr("terminating connection"));
    }
    // The rollback fails the same way, and says so.
    try {
        Db().Rollback();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.Kind(), db::DatabaseErrorKind::ConnectionLost) << e.Message().toStdString();
    }
    Db().Close();
    EXPECT_EQ(LoanCount(), 0);
}

// Case folding of every letter, as PostgreSQL does it, and a typed prefix
// taken literally in LIKE, on both databases.
TEST_P(DatabaseTransactions, UpperAndLowerFoldEveryLetterAndPrefixesAreLiteral)
{
    struct Fold { QVariant text; QVariant upper; QVariant lower; };
    const Fold folds[] = {
        {QString("müller"), QString("MÜLLER"), QString("müller")},
        {QString("ÉCOLE straße"), QString("ÉCOLE STRASSE"), QString("école straße")},
        {QString("Smith 12"), QString("SMITH 12"), QString("smith 12")},
        {QString(""), QString(""), QString("")},
    };
    for (const Fold& f : folds) {
        db::Query q(Db());
        q.SetSQL("SELECT UPPER(:T) AS U, LOWER(:T) AS L");
        q.ParamByName("T").SetAsString(f.text.toString());
        q.Open();
        const QString text = f.text.toString();
        // PostgreSQL keeps ß in upper case (one letter for one); SQLite's is Qt's.
        if (!(Driver() == "postgres" && text.contains(QChar(0xdf))))
            EXPECT_EQ(q.FieldByName("U").AsString(), f.upper.toString()) << text.toStdString();
        EXPECT_EQ(q.FieldByName("L").AsString(), f.lower.toString()) << text.toStdString();
        q.Close();
    }

    for (const char* name : {"O_BRIEN", "OABY", "%OFF", "50%OFF", "A\\B", "AXB", "MÜLLER"})
        AddLoan(QString::fromUtf8(name), QString::fromUtf8(name), 1);
    struct Prefix { const char* typed; QStringList loans; };
    const Prefix prefixes[] = {
        {"o_b", {"O_BRIEN"}}, {"%", {"%OFF"}}, {"50%", {"50%OFF"}},
        {"a\\", {"A\\B"}}, {"müll", {"MÜLLER"}}, {"", {"%OFF", "50%OFF", "AXB", "A\\B", "MÜLLER", "OABY", "O_BRIEN"}},
    };
    for (const Prefix& p : prefixes) {
        db::Query q(Db());
        q.SetSQL("SELECT LOAN FROM LOANS WHERE UPPER(LASTNAME) LIKE UPPER(:P) ESCAPE '\\' ORDER BY LOAN");
        q.ParamByName("P").SetAsString(db::LikePrefix(QString::fromUtf8(p.typed)));
        q.Open();
        QStringList found;
        for (q.First(); !q.Eof(); q.Next()) found << q.FieldByName("LOAN").AsString().trimmed();
        q.Close();
        EXPECT_EQ(found, p.loans) << p.typed;
    }
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(DatabaseTransactions);

} // namespace
