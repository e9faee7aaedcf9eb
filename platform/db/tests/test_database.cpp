// Connection, transactions and plain statements, on both databases.
#include "LayerFixture.h"

#include "platform/db/SqlText.h"

#include <gmock/gmock.h>

#include <QSqlQuery>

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

// A report's pass holds a SQLite connection's page cache to its bound, its
// sorts to a temporary file beyond it, and puts the settings back as it
// found them; PostgreSQL's cache is the server's memory: nothing changes.
class ReportPassTest : public LayerTest {
protected:
    bool Sqlite() { return Db().DriverName() == QLatin1String("sqlite"); }
    // SQLite's cache_size and temp_store, as "cache store".
    QVariant CacheSetting()
    {
        if (!Sqlite()) return {};
        QSqlQuery q(Db().Connection());
        QStringList settings;
        for (const char* pragma : {"PRAGMA cache_size", "PRAGMA temp_store"})
            settings << (q.exec(QLatin1String(pragma)) && q.next() ? q.value(0).toString() : QStringLiteral("unread"));
        return settings.join(QLatin1Char(' '));
    }
    // The cache held small, and sorts in a temporary file (1) beyond it.
    QVariant Bound() { return Sqlite() ? QVariant(QStringLiteral("%1 1").arg(-db::Database::kReportPassCacheKiB)) : QVariant(); }
};

TEST_P(ReportPassTest, HoldsTheCacheWhileAPassReadsAndPutsItBackAsItWas)
{
    const QVariant before = CacheSetting();
    // Sized from the database (64 MiB at least), sorts in memory.
    if (Sqlite()) EXPECT_EQ(before, QStringLiteral("%1 2").arg(-64 * 1024));
    {
        db::ReportPass outer(Db());
        EXPECT_TRUE(Db().InReportPass());
        EXPECT_EQ(CacheSetting(), Bound());
        {
            db::ReportPass inner(Db());
            EXPECT_EQ(CacheSetting(), Bound());
        }
        EXPECT_EQ(CacheSetting(), Bound());  // the outer pass still reads
        Db().Close();
        Db().Open();
        EXPECT_EQ(CacheSetting(), Bound());  // opened again during the pass
    }
    EXPECT_FALSE(Db().InReportPass());
    EXPECT_EQ(CacheSetting(), before);

    // A pass that leaves by an error puts it back too.
    EXPECT_THROW(
        {
            db::ReportPass pass(Db());
            EXPECT_EQ(CacheSetting(), Bound());
            throw db::DatabaseError(QStringLiteral("the report failed"));
        },
        db::DatabaseError);
    EXPECT_FALSE(Db().InReportPass());
    EXPECT_EQ(CacheSetting(), before);
}

// A query read forward only in a pass gives every row while other statements
// run between its rows (on PostgreSQL it streams on a connection of its own,
// which they cannot cut off), and in a transaction that has written, the
// rows written too.
TEST_P(ReportPassTest, AQueryReadForwardOnlyInAPassGivesEveryRowWithStatementsBetween)
{
    constexpr int kLoans = 600;  // more than two of the batches a forward read holds
    Db().StartTransaction();
    for (int i = 1; i <= kLoans; ++i) AddLoan(QStringLiteral("L%1").arg(i, 5, 10, QLatin1Char('0')), "NAME", i);
    Db().Commit();
    struct Case { const char* where; bool written; };
    for (const Case& c : {Case{"outside a transaction", false}, Case{"in a transaction that wrote", true}}) {
        SCOPED_TRACE(c.where);
        if (c.written) {
            Db().StartTransaction(db::TransactionMode::Read);
            AddLoan("L99999", "NEW", 1);
        }
        {
            db::ReportPass pass(Db());
            db::Query q(Db());
            q.SetSQL("SELECT LOAN FROM LOANS ORDER BY LOAN");
            q.SetForwardOnly(true);
            q.Open();
            db::Query other(Db());
            other.SetSQL("SELECT LASTNAME FROM LOANS WHERE LOAN = :LOAN");
            // Twice: the second walk runs the statement again (the rows
            // passed were dropped), as a preview's pages after its count.
            for (int walk = 1; walk <= 2; ++walk) {
                SCOPED_TRACE(walk);
                int rows = 0;
                QString last;
                for (q.First(); !q.Eof(); q.Next()) {
                    ++rows;
                    last = q.FieldByName("LOAN").AsString().trimmed();
                    other.Close();
                    other.ParamByName("LOAN").SetAsString(last);
                    other.Open();
                    ASSERT_FALSE(other.Eof()) << last.toStdString();
                }
                EXPECT_EQ(rows, kLoans + (c.written ? 1 : 0));
                EXPECT_EQ(last, c.written ? "L99999" : "L00600");
            }
        }
        if (c.written) Db().Rollback();
    }
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(ReportPassTest);

} // namespace
