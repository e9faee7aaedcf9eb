// The connection's prepared statements and the savepoint of a statement
// whose failure the caller goes on from, on both databases.
#include "LayerFixture.h"

#include <gmock/gmock.h>

using dbtest::LayerTest;
using testing::HasSubstr;

namespace {

class Statements : public LayerTest {
protected:
    QString NameOf(const QString& loan)
    {
        const db::RunResult r = Db().Run(QStringLiteral("SELECT LASTNAME FROM LOANS WHERE LOAN = ?"), {loan});
        return r->next() ? r->value(0).toString() : QStringLiteral("<none>");
    }
    quint64 Prepared() const { return const_cast<Statements*>(this)->Db().StatementsPrepared(); }
};

TEST_P(Statements, ATextIsPreparedOnceAndReadsEachRunsOwnValues)
{
    AddLoan("1", "SMITH", 10);
    AddLoan("2", "JONES", 20);
    const quint64 before = Prepared();
    const struct { const char* loan; const char* name; } runs[] = {
        {"1", "SMITH"}, {"2", "JONES"}, {"3", "<none>"}, {"1", "SMITH"}};
    for (const auto& run : runs) EXPECT_EQ(NameOf(run.loan), run.name) << run.loan;
    EXPECT_EQ(Prepared(), before + 1);

    // A write through the same kind of cache sees what it changed.
    for (const char* name : {"FIRST", "SECOND"}) {
        EXPECT_EQ(Db().ExecSQL("UPDATE LOANS SET LASTNAME = ? WHERE LOAN = ?", {name, "1"}), 1);
        EXPECT_EQ(NameOf("1"), name);
    }
    EXPECT_EQ(Prepared(), before + 2);
}

// A statement still being read is never handed to a second reader: the
// second gets a statement of its own, and each reads its own rows.
TEST_P(Statements, TwoReadersOfOneTextEachReadTheirOwnRows)
{
    AddLoan("1", "SMITH", 10);
    AddLoan("2", "JONES", 20);
    AddLoan("3", "BROWN", 30);
    const QString sql = QStringLiteral("SELECT LASTNAME FROM LOANS WHERE LOAN >= ? ORDER BY LOAN");
    for (const bool inTransaction : {false, true}) {
        if (inTransaction) Db().StartTransaction();
        const quint64 before = Prepared();
        {
            const db::RunResult first = Db().Run(sql, {"1"}, false);
            const db::RunResult second = Db().Run(sql, {"3"}, false);
            QStringList a, b;
            while (second->next()) b << second->value(0).toString();
            while (first->next()) a << first->value(0).toString();
            EXPECT_EQ(a, QStringList({"SMITH", "JONES", "BROWN"}));
            EXPECT_EQ(b, QStringList({"BROWN"}));
        }
        const quint64 afterBoth = Prepared();
        EXPECT_LE(afterBoth, before + 2);
        EXPECT_GE(afterBoth, before + 1);  // the second reader's own at least
        // Both given back: the text runs again from the cache.
        const db::RunResult again = Db().Run(sql, {"2"}, false);
        ASSERT_TRUE(again->next());
        EXPECT_EQ(again->value(0).toString(), "JONES");
        EXPECT_EQ(Prepared(), afterBoth);
        if (inTransaction) Db().Rollback();
    }
}

// What empties the cache, and that a statement prepared again then fits the
// tables as they now are.
TEST_P(Statements, DdlAndReconnectingPrepareAgain)
{
    Db().ExecSQL("CREATE TABLE NOTES (A INTEGER)");
    Db().ExecSQL("INSERT INTO NOTES (A) VALUES (?)", {1});
    const QString all = QStringLiteral("SELECT * FROM NOTES WHERE A = ?");
    auto columns = [&] {
        const db::RunResult r = Db().Run(all, {1});
        return r->record().count();
    };
    EXPECT_EQ(columns(), 1);
    Db().ExecSQL("DROP TABLE NOTES");
    Db().ExecSQL("CREATE TABLE NOTES (A INTEGER, B INTEGER)");
    Db().ExecSQL("INSERT INTO NOTES (A, B) VALUES (?, ?)", {1, 2});
    EXPECT_EQ(columns(), 2);

    AddLoan("1", "SMITH", 10);
    EXPECT_EQ(NameOf("1"), "SMITH");
    const quint64 before = Prepared();
    Db().Close();
    EXPECT_EQ(NameOf("1"), "SMITH");  // connects again and prepares again
    EXPECT_EQ(Prepared(), before + 1);
    Db().ExecSQL("DROP TABLE NOTES");
}

// A rollback leaves the prepared statements usable; so does a failed run of
// one (under a savepoint, so the transaction goes on).
TEST_P(Statements, CachedStatementsOutliveRollbacksAndFailures)
{
    const QString insert = QStringLiteral("INSERT INTO LOANS (LOAN, LASTNAME, BRANCHCODE) VALUES (?, ?, '001')");
    Db().StartTransaction();
    Db().ExecSQL(insert, {"1", "SMITH"});
    EXPECT_EQ(NameOf("1"), "SMITH");
    Db().Rollback();
    EXPECT_EQ(NameOf("1"), "<none>");
    const quint64 before = Prepared();
    Db().StartTransaction();
    Db().ExecSQL(insert, {"1", "SMITH"});
    {
        db::StatementSavepoint undo(Db());
        EXPECT_THROW(Db().ExecSQL(insert, {"1", "AGAIN"}), db::DatabaseError);
    }
    Db().ExecSQL(insert, {"2", "JONES"});
    Db().Commit();
    EXPECT_EQ(Prepared(), before);
    EXPECT_EQ(NameOf("1"), "SMITH");
    EXPECT_EQ(NameOf("2"), "JONES");
}

// The cache holds the most recently used texts up to its bound.
TEST_P(Statements, TheLeastRecentlyUsedTextGoesPastTheBound)
{
    AddLoan("1", "SMITH", 10);
    auto select = [&](int i) {
        const db::RunResult r = Db().Run(QStringLiteral("SELECT LASTNAME, %1 AS N FROM LOANS WHERE LOAN = ?").arg(i), {"1"});
        EXPECT_TRUE(r->next());
        EXPECT_EQ(r->value(1).toInt(), i);
    };
    const int bound = db::Database::kStatementCache;
    for (int i = 0; i < bound; ++i) select(i);
    quint64 before = Prepared();
    select(0);  // still kept, and now the most recent
    EXPECT_EQ(Prepared(), before);
    select(bound);  // pushes out text 1, the least recent
    select(0);
    EXPECT_EQ(Prepared(), before + 1);
    select(1);
    EXPECT_EQ(Prepared(), before + 2);
}

// Inside a transaction, a failed statement under a StatementSavepoint undoes
// what the savepoint covers and the transaction goes on, on both databases
// alike. Release keeps the statements; leaving without it undoes them.
TEST_P(Statements, ASavepointUndoesOnlyWhatItCovers)
{
    struct Case {
        const char* name;
        bool inTransaction;
        bool coversFirst;  // the savepoint covers loan 2's insert too
        bool secondFails;  // the savepoint's second statement takes loan 1's key
        bool release;
        QStringList kept;  // loans after the commit
    };
    const Case cases[] = {
        {"one failed statement", true, false, true, false, {"1", "2", "3"}},
        {"the whole savepoint undone", true, true, true, false, {"1", "3"}},
        {"released", true, true, false, true, {"1", "2", "4", "3"}},
        {"left without a release", true, true, false, false, {"1", "3"}},
        {"outside a transaction", false, true, true, false, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().ExecSQL("DELETE FROM LOANS");
        if (c.inTransaction) Db().StartTransaction();
        AddLoan("1", "SMITH", 10);
        try {
            if (!c.coversFirst) AddLoan("2", "FIRST", 20);
            db::StatementSavepoint undo(Db());
            if (c.coversFirst) AddLoan("2", "FIRST", 20);
            AddLoan(c.secondFails ? "1" : "4", "SECOND", 30);
            if (c.release) undo.Release();
            EXPECT_FALSE(c.secondFails);
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(c.secondFails);
            EXPECT_EQ(e.Kind(), db::DatabaseErrorKind::DuplicateKey) << e.Message().toStdString();
        }
        AddLoan("3", "JONES", 40);  // the transaction goes on
        if (c.inTransaction) Db().Commit();
        QStringList loans;
        const db::RunResult r = Db().Run(QStringLiteral("SELECT LOAN FROM LOANS"), {});
        while (r->next()) loans << r->value(0).toString().trimmed();
        QStringList expected = c.kept;
        std::sort(expected.begin(), expected.end());
        std::sort(loans.begin(), loans.end());
        EXPECT_EQ(loans, expected);
    }
}

TEST_P(Statements, SavepointsNestAndEndWithTheirTransaction)
{
    Db().StartTransaction();
    AddLoan("1", "SMITH", 10);
    {
        db::StatementSavepoint outer(Db());
        AddLoan("2", "OUTER", 20);
        {
            db::StatementSavepoint inner(Db());
            AddLoan("3", "INNER", 30);
        }  // undone
        AddLoan("4", "AFTER", 40);
        outer.Release();
    }
    Db().Commit();
    EXPECT_EQ(LoanCount(), 3);
    EXPECT_EQ(NameOf("3"), "<none>");

    // A savepoint whose transaction has ended undoes nothing of the next one.
    Db().StartTransaction();
    auto left = std::make_unique<db::StatementSavepoint>(Db());
    AddLoan("5", "KEPT", 50);
    Db().Commit();
    Db().StartTransaction();
    AddLoan("6", "KEPT", 60);
    left.reset();
    AddLoan("7", "KEPT", 70);
    Db().Commit();
    EXPECT_EQ(LoanCount(), 6);
}

// Without a savepoint a failed statement is the end of the transaction's use
// on PostgreSQL: the next statement is refused, never run silently, and the
// rollback leaves nothing. SQLite undoes the statement alone and goes on.
TEST_P(Statements, WithoutASavepointAFailedStatementEndsPostgresTransaction)
{
    Db().StartTransaction();
    AddLoan("1", "SMITH", 10);
    EXPECT_THROW(AddLoan("1", "AGAIN", 10), db::DatabaseError);
    if (Driver() == "postgres") {
        EXPECT_THROW(AddLoan("2", "JONES", 20), db::DatabaseError);
        EXPECT_THROW(Db().Commit(), db::DatabaseError);
        EXPECT_EQ(LoanCount(), 0);
    } else {
        AddLoan("2", "JONES", 20);
        Db().Commit();
        EXPECT_EQ(LoanCount(), 2);
    }
}

// A transaction that has written nothing yet loses nothing by a failed
// statement: it goes on, on both databases, savepoint or not.
TEST_P(Statements, AFailedFirstWriteLeavesTheTransactionWhole)
{
    AddLoan("1", "SMITH", 10);
    for (const db::TransactionMode mode : {db::TransactionMode::Write, db::TransactionMode::Read}) {
        Db().StartTransaction(mode);
        EXPECT_EQ(NameOf("1"), "SMITH");
        EXPECT_THROW(AddLoan("1", "AGAIN", 10), db::DatabaseError);
        AddLoan("2", "JONES", 20);
        EXPECT_EQ(NameOf("2"), "JONES");
        Db().Commit();
        EXPECT_EQ(LoanCount(), 2);
        Db().ExecSQL("DELETE FROM LOANS WHERE LOAN = ?", {"2"});
    }
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(Statements);

} // namespace
