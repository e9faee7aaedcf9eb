#pragma once
// The per-database part of the layer: type names and syntax only.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Schema.h"
#include "platform/db/TransactionMode.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;
class QSqlError;

namespace db {

class Dialect {
public:
    virtual ~Dialect() = default;
    virtual QString Name() const = 0;      // "sqlite" | "postgres"
    virtual QString QtDriver() const = 0;  // "QSQLITE" | "QPSQL"
    // Column type of the DDL: VARCHAR(n) for both text kinds, INTEGER, DATE,
    // BOOLEAN, and the dialect's floating type.
    QString ColumnType(const ColumnDef& column) const;
    virtual QString FloatTypeName() const = 0;  // DOUBLE PRECISION vs REAL
    // Puts the settings on a connection not yet opened.
    virtual void Configure(QSqlDatabase& connection, const ConnectionSettings& settings) const = 0;
    // Run once right after the connection opened (e.g. SQLite's WAL mode,
    // PostgreSQL's timeouts).
    virtual void AfterOpen(QSqlDatabase& connection, const ConnectionSettings& settings) const = 0;
    // A report's pass (ReportPass): the memory the connection may fill while
    // it reads held small (the page cache to at most KIB, and sorts to what
    // fits in it), returning the settings to put back (null: nothing
    // changed, as where the program holds no cache of the database's pages),
    // and putting them back. Both throw DatabaseError when the database refuses.
    virtual QVariant BoundReadMemory(QSqlDatabase& connection, int kib) const
    {
        (void)connection;
        (void)kib;
        return {};
    }
    virtual void RestoreReadMemory(QSqlDatabase& connection, const QVariant& setting) const
    {
        (void)connection;
        (void)setting;
    }
    // Whether the driver streams a forward-only result row by row only until
    // the next statement on its connection, which cuts it off (PostgreSQL's).
    virtual bool StreamCutOffByNextStatement() const { return false; }
    // The statement that starts a transaction of MODE.
    virtual QString BeginStatement(TransactionMode mode) const = 0;
    // The run lock (see RunLock): the statements that take it within a write
    // transaction, the first without waiting (it returns whether it got the
    // lock), each with the lock's key bound. Empty: the write transaction
    // is itself the lock.
    virtual QString TryRunLockStatement() const { return {}; }
    virtual QString RunLockStatement() const { return {}; }
    // The statement that makes this connection's lock waits last MS
    // milliseconds (below 0: the wait SETTINGS give).
    virtual QString LockWaitStatement(int ms, const ConnectionSettings& settings) const = 0;
    // What kind of error the database reported, for the user's sentence.
    virtual DatabaseErrorKind Classify(const QSqlError& error) const = 0;
    // How a value of TYPE is bound, and how a stored value reads back.
    virtual QVariant ToStorage(FieldType type, const QVariant& value) const = 0;
    virtual QVariant FromStorage(FieldType type, const QVariant& value) const = 0;
    // Where the settings point, for messages (never the password).
    virtual QString Describe(const ConnectionSettings& settings) const = 0;
    // Test support: an empty database named NAME beside SETTINGS' one, and its removal.
    virtual ConnectionSettings CreateDatabase(const ConnectionSettings& server, const QString& name) const = 0;
    virtual void DropDatabase(const ConnectionSettings& settings) const = 0;
    // Whether a failed statement spoils the whole transaction: every later
    // statement of it is refused (unless a savepoint undid the failure).
    virtual bool FailedStatementAbortsTransaction() const { return false; }
    // A column as ordered and compared by the data sets: text by code point
    // on every database, so the rows' order is the same everywhere.
    virtual QString OrderTerm(const QString& column, FieldType /*type*/) const { return column; }
    // Appended to each ORDER BY term so nulls come first, as SQLite puts them.
    virtual QString NullsFirst() const { return {}; }
    // An index in that order on a table's primary key, where the columns'
    // own indexes do not serve it (their text compares otherwise); without
    // one a table's pages and searches would sort the whole table.
    virtual QString KeyOrderIndex(const TableDef&) const { return {}; }
    // An index serving a search in any case on a table's text key, where
    // the database's own UPPER must do the folding (MatchCondition.h);
    // made with IF NOT EXISTS, so it also brings an older database up to date.
    virtual QString KeyCaseIndex(const TableDef&) const { return {}; }
    // What follows a table's column list in its CREATE TABLE (storage options).
    virtual QString TableOptions(const TableDef&) const { return {}; }

    // The DDL of a table and its indexes, from the dialect's type names.
    QStringList CreateTableStatements(const TableDef& table) const;

    // Expressions beyond plain SQL, for statements that compute over many
    // rows (the period runs, reports). Each argument is an SQL expression;
    // values still travel as bound parameters, these only shape the SQL
    // around them.
    //
    // Parameter NAME (":NAME") as an expression of its type: PostgreSQL
    // cannot always infer the type of a bare parameter inside arithmetic.
    virtual QString DateArg(const QString& name) const = 0;
    QString IntArg(const QString& name) const;
    QString FloatArg(const QString& name) const;
    // Whole days from EARLIER to LATER (both dates).
    virtual QString DaysBetween(const QString& later, const QString& earlier) const = 0;
    // DATE plus a whole number of days (negative goes back).
    virtual QString AddDays(const QString& date, const QString& days) const = 0;
    // DATE moved by a whole number of months, landing on day DAY of that
    // month, or on its last day when the month is shorter.
    QString AddMonths(const QString& date, const QString& months, const QString& day) const;
    // Day DAY (or the last day when the month is shorter) of the month of
    // MONTHINDEX (year * 12 + month - 1, as YearMonthIndex gives it).
    virtual QString MonthDay(const QString& monthIndex, const QString& day) const = 0;
    virtual QString DayOf(const QString& date) const = 0;
    virtual QString YearMonthIndex(const QString& date) const = 0;  // year * 12 + month - 1
    // The number of the last day of DATE's month (28 to 31).
    virtual QString LastDayOfMonth(const QString& date) const = 0;
    // The largest integer not above VALUE, as an integer.
    virtual QString Floor(const QString& value) const = 0;
    virtual QString Least(const QString& a, const QString& b) const = 0;
    virtual QString Greatest(const QString& a, const QString& b) const = 0;
    // The whole part of VALUE, toward zero.
    virtual QString Trunc(const QString& value) const = 0;
    // VALUE rounded to cents as the text layer rounds money: half to even on
    // the decimal value it prints as. SQLite calls CENTS, the program's own
    // function that works WrittenOutCents at once: for the program's own
    // statements only, as a trigger's or a view's body is run by other
    // programs too, which take WrittenOutCents.
    virtual QString Cents(const QString& value) const;
    // The same as an expression (VALUE should be a column or an alias: it is
    // repeated). An amount clear of a half cent is rounded in floating point
    // at once; only one near a half goes the exact way below.
    QString WrittenOutCents(const QString& value) const;
    // The exact way, in two halves: the absolute number of cents of VALUE
    // snapped to six places, and the amount rounded from that number
    // SNAPPED (VALUE gives the sign).
    virtual QString CentsSnapped(const QString& value) const = 0;
    virtual QString CentsFromSnapped(const QString& value, const QString& snapped) const = 0;
    // True when A and B differ, nulls included.
    virtual QString Differs(const QString& a, const QString& b) const = 0;
    // Ends a subquery of many rows that the query around it is not to fold
    // into itself: folded, each use of one of its columns in the outer
    // query would work that column's expression out again.
    virtual QString KeptApart() const = 0;

protected:
    // The body of Cents, from the dialect's absolute number of cents of
    // VALUE (snapped to six places), its whole part and that part's parity.
    static QString HalfEvenCents(const QString& value, const QString& cents, const QString& whole,
                                 const QString& parity);
};

// The dialect of a driver name; throws DatabaseError on an unknown one.
const Dialect& DialectFor(const QString& driver);

} // namespace db
