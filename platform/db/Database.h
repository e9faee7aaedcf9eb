#pragma once
// One connection to the loan database, named by its alias. Not a QObject:
// data sets, queries and stored procedures hold a reference to it.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Schema.h"
#include "platform/db/TransactionMode.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <list>
#include <memory>
#include <vector>

class QSqlError;

namespace db {

class Database;
class Dialect;
class ProcedureRegistry;

// One statement of the connection's cache of prepared statements.
struct PreparedStatement {
    QString key;
    QSqlQuery query;
    bool lent = false;  // a caller is reading its result
};

// The result of Database::Run: the statement's query, lent to one reader.
// Its destruction ends the read (the rest of the rows are dropped) and gives
// a cached statement back for its next run. Read it before the next
// statement on the connection: PostgreSQL streams a forward-only result, and
// the next statement cuts it off.
class RunResult {
public:
    explicit RunResult(std::shared_ptr<PreparedStatement> statement) : statement_(std::move(statement)) {}
    RunResult(RunResult&&) noexcept = default;
    RunResult& operator=(RunResult&&) = delete;
    RunResult(const RunResult&) = delete;
    ~RunResult();

    QSqlQuery& operator*() const { return statement_->query; }
    QSqlQuery* operator->() const { return &statement_->query; }

private:
    std::shared_ptr<PreparedStatement> statement_;
};

// Makes a failed statement undo only itself, so that the transaction goes on
// after it: held around the statements whose failure the caller catches and
// goes on from (a key taken by another desk, then tried again). On
// PostgreSQL a failed statement inside a transaction otherwise leaves the
// transaction refusing every later statement and its commit. Opens a
// savepoint where the database needs one (PostgreSQL, inside a
// transaction, whose write it begins); Release() keeps what the statements
// did, and the destructor without Release() undoes them. Should undoing fail
// too (the server gone), the statement's own error is the one that goes on.
class StatementSavepoint {
public:
    explicit StatementSavepoint(Database& database);
    ~StatementSavepoint();
    StatementSavepoint(const StatementSavepoint&) = delete;
    StatementSavepoint& operator=(const StatementSavepoint&) = delete;
    void Release();

private:
    Database& database_;
    QString name_;  // empty: nothing to undo by
    quint64 transaction_ = 0;
};

// A report's or letter's pass over its rows, held from the moment its data
// sets are set to be read forward only until it ends (also by an error), so
// that what the program holds does not grow with the rows read:
// - the connection's page cache is held to kReportPassCacheKiB, since the
//   pass reads most pages once and would otherwise fill a cache sized for
//   the whole database (SQLite) with them, and its sorts keep no more than
//   that in memory, the rest in a temporary file (SQLite keeps the whole
//   sort in memory otherwise); the outermost pass puts the settings back as
//   it found them, and a connection opened during the pass is held too.
//   PostgreSQL's cache and sorts are the server's memory: nothing to hold.
// - a result kept readable across other statements (Run with forwardOnly
//   false: a data set read forward only) streams where the driver would
//   otherwise hold it whole (PostgreSQL): see Run.
class ReportPass {
public:
    explicit ReportPass(Database& database);
    ~ReportPass();
    ReportPass(const ReportPass&) = delete;
    ReportPass& operator=(const ReportPass&) = delete;
    Database& Db() const { return database_; }

private:
    Database& database_;
};

// The passes a report form holds, one for each database its data sets read.
class ReportPasses {
public:
    void Hold(Database& database);

private:
    std::vector<std::unique_ptr<ReportPass>> passes_;
};

class Database {
public:
    explicit Database(QString databaseName = QStringLiteral("LOANS"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString DatabaseName() const { return databaseName_; }

    // Without settings, Open() reads the alias from the installation folder.
    // Throws while connected.
    void SetSettings(ConnectionSettings settings);
    const ConnectionSettings& Settings() const { return settings_; }

    // Throws DatabaseError naming the setting or file at fault.
    void Open();
    // Rolls back an open transaction, disconnects, then fires AfterDisconnect.
    void Close();
    bool Connected() const;
    std::function<void()> AfterDisconnect;

    // Throws when a transaction is already active. A Write transaction waits
    // for another desk's write up to the busy (lock) timeout; one that waited
    // in vain throws DatabaseError of kind Busy. A Read transaction is held
    // by this connection only: nothing is begun on the server until its first
    // write, so a form may keep one open while the user types.
    void StartTransaction(TransactionMode mode = TransactionMode::Write);
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }
    // The moment of writing: a Read transaction that has not written yet
    // begins its write transaction now (as a Write one does at its start),
    // waiting up to the busy timeout, so what is read from here on is current
    // and stays so until it ends. A wait in vain throws kind Busy and leaves
    // the transaction as it was, with nothing written. Nothing happens
    // outside a transaction or once the write transaction has begun. Every
    // write statement calls it; callers that read what they are about to
    // write (a number to take, a row to check) call it before reading.
    void BeginWrite();
    // Whether the server holds a transaction of this connection (a Write
    // transaction, or a Read one since its first write).
    bool Writing() const { return begun_; }
    // The server transaction open now, as a number no other transaction of
    // the program has, or 0: what is set for a transaction is set once in it.
    quint64 ServerTransaction() const { return begun_ ? transactions_ : 0; }
    // How many write statements have gone through on this connection so far:
    // whether a save succeeded after an earlier one failed.
    quint64 WritesDone() const { return writes_; }
    // How many StatementSavepoints have undone what they covered so far: with
    // WritesDone, whether anything changed since a moment.
    quint64 SavepointsUndone() const { return undone_; }

    void SetCatalog(const Catalog* catalog) { catalog_ = catalog; }
    const Catalog* GetCatalog() const { return catalog_; }
    // The column of the catalog named COLUMN in any table (first match), or null.
    const ColumnDef* CatalogColumn(const QString& column) const;

    // CREATE TABLE and CREATE INDEX from the dialect's type names.
    void CreateTable(const TableDef& table);

    // Runs one statement; `:NAME` parameters (each distinct name in order of
    // first appearance) and `?` take PARAMS in order. Returns the rows affected.
    int ExecSQL(const QString& sql, const QVariantList& params = {});

    // Never null: the database keeps an empty registry of its own until one is set.
    ProcedureRegistry* Procedures() const;
    void SetProcedures(ProcedureRegistry* registry);

    QString DriverName() const;  // "sqlite" | "postgres"

    // For the layer only: the connection (opened on first use), its dialect,
    // and one statement with '?' placeholders run with VALUES bound in order.
    // Throws DatabaseError with the database's message (and its kind, see
    // Error). Inside a transaction a failed statement undoes only itself, on
    // every database alike.
    QSqlDatabase& Connection();
    const Dialect& GetDialect();
    // Every statement but DDL and settings is prepared once per connection
    // and kept (the most recently used kStatementCache texts); a text whose
    // statement is still being read is prepared again for the second reader.
    // The cache is emptied when the connection closes or opens and after DDL.
    // FORWARDONLY false: the result stays readable while other statements
    // run on the connection, read with next() alone. Where the driver's stream
    // would be cut off by them (PostgreSQL) it is held whole, except in a
    // report's pass outside a server transaction: there it streams on a
    // connection of its own (one for each result being read, opened with the
    // same settings; those not in use are closed when the pass ends), so
    // a row at a time is held, and both connections see the same committed rows.
    RunResult Run(const QString& sql, const QVariantList& values, bool forwardOnly = true);
    static constexpr int kStatementCache = 256;
    // How many statements the connection has prepared (the cache's misses).
    quint64 StatementsPrepared() const { return prepared_; }
    // A parameter's value as bound: dates and booleans in the dialect's form,
    // text compared with or written to a fixed-width COLUMN (or a parameter
    // named as one) without trailing blanks.
    QVariant ParameterValue(const QVariant& value, const QString& column, const QString& paramName);

    // The page cache a report's pass may fill (ReportPass), and so what a
    // sort of it keeps in memory: room for the pages a sub-detail merge and
    // the run's lookups come back to (a few pages of each index and cursor),
    // while the pages read once make way. 4 MiB against SQLite's own 2 MiB;
    // at 8 MiB the cache and a sort of 100,000 rows added 20 MB.
    static constexpr int kReportPassCacheKiB = 4 * 1024;
    // Whether a ReportPass holds the connection's memory now.
    bool InReportPass() const { return reportPasses_ > 0; }

    // The error the database reported, with its kind for the user's sentence.
    DatabaseError Error(const QSqlError& error);
    // The error to throw for a failure of WHAT ("the commit", "the statement
    // ..."): never without text. A failure of a TRANSACTIONSTEP (begin,
    // savepoint, release, commit, rollback), or one without text, on a
    // connection that is gone is of kind ConnectionLost; any other failure
    // without the database's text names WHAT.
    DatabaseError Failure(const QSqlError& error, const QString& what, bool transactionStep);
    // Whether the connection is closed or no longer answers.
    bool ConnectionGone();

private:
    friend class StatementSavepoint;
    friend class ReportPass;
    void EnsureSettings();
    // The memory held small for a report's pass, and put back as it was.
    void BoundReadMemory();
    void RestoreReadMemory();
    // A result streamed on a connection of its own (see Run), and closing
    // those connections: all, or those whose result is no longer read.
    RunResult RunApart(const QString& sql, const QVariantList& values);
    void DropReaders(bool all);
    struct Reader {
        QString name;
        QSqlDatabase connection;
        std::shared_ptr<PreparedStatement> statement;  // the result it streams
    };
    void DropStatements();
    std::shared_ptr<PreparedStatement> Prepared(const QString& sql, bool forwardOnly, bool cacheable);
    // What Run needs to know of a statement's text, worked out once per text.
    struct Shape {
        bool writes = false;         // needs the server's write transaction
        bool returnsRows = false;
        bool cacheable = false;      // kept prepared
        bool changesSchema = false;
    };
    const Shape& ShapeOf(const QString& sql);
    // The server's write transaction (SQLite BEGIN IMMEDIATE).
    void Begin();

    QString databaseName_;
    QString connectionName_;
    ConnectionSettings settings_;
    bool hasSettings_ = false;
    const Dialect* dialect_ = nullptr;
    QSqlDatabase connection_;
    bool inTransaction_ = false;
    bool begun_ = false;  // the server's transaction of inTransaction_ has begun
    quint64 writes_ = 0;
    quint64 undone_ = 0;
    quint64 prepared_ = 0;
    quint64 writesAtBegin_ = 0;  // writes_ when the server transaction began
    int savepoints_ = 0;  // StatementSavepoints open on the server
    quint64 transactions_ = 0;  // the last server transaction's number, so a savepoint knows its own
    // Most recently used first; the hash finds a text's entry in the list.
    std::list<std::shared_ptr<PreparedStatement>> statements_;
    QHash<QString, std::list<std::shared_ptr<PreparedStatement>>::iterator> statementIndex_;
    QHash<QString, Shape> shapes_;  // by text, at most kShapes
    static constexpr int kShapes = 1024;
    int reportPasses_ = 0;
    QVariant readMemoryBefore_;  // the settings a pass found, null when none was changed
    std::list<Reader> readers_;
    quint64 readersMade_ = 0;
    const Catalog* catalog_ = nullptr;
    std::unique_ptr<ProcedureRegistry> ownProcedures_;
    ProcedureRegistry* procedures_ = nullptr;
};

} // namespace db
