#include "platform/db/Database.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/db/Values.h"

#include <QDebug>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <utility>

namespace db {

namespace {

// A warning about the settings file, told once per program however many
// connections read it.
void Warn(const QStringList& warnings)
{
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    for (const QString& warning : warnings)
        if (!told.contains(warning)) {
            told.insert(warning);
            qWarning().noquote() << warning;
        }
}

// The statement's first word, in upper case.
QString Head(const QString& sql)
{
    qsizetype start = 0;
    while (start < sql.size() && sql.at(start).isSpace()) ++start;
    qsizetype end = start;
    while (end < sql.size() && sql.at(end).isLetter()) ++end;
    return sql.mid(start, end - start).toUpper();
}

// Whether SQL changes the database or locks what it reads, so that it needs
// the server's transaction: everything but a plain SELECT (or a setting of
// the connection). A SELECT that locks rows or takes a transaction's
// advisory lock counts as a write.
bool NeedsWriteTransaction(const QString& head, const QString& sql)
{
    if (head == QLatin1String("SELECT"))
        return sql.contains(QLatin1String(" FOR UPDATE"), Qt::CaseInsensitive) ||
               sql.contains(QLatin1String(" FOR SHARE"), Qt::CaseInsensitive) ||
               sql.contains(QLatin1String("_XACT_LOCK"), Qt::CaseInsensitive);
    return !(head == QLatin1String("PRAGMA") || head == QLatin1String("SET") || head == QLatin1String("SHOW"));
}

// Statements worth keeping prepared: those that read or change rows.
// PostgreSQL cannot prepare DDL or settings, and a statement prepared before
// DDL may no longer fit the tables after it.
bool Cacheable(const QString& head)
{
    return head == QLatin1String("SELECT") || head == QLatin1String("INSERT") || head == QLatin1String("UPDATE") ||
           head == QLatin1String("DELETE") || head == QLatin1String("WITH");
}

bool ReturnsRows(const QString& head, const QString& sql)
{
    return head == QLatin1String("SELECT") || head == QLatin1String("WITH") ||
           sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive);
}

bool ChangesSchema(const QString& head)
{
    return head == QLatin1String("CREATE") || head == QLatin1String("ALTER") || head == QLatin1String("DROP");
}

QString ErrorText(const QSqlError& error)
{
    const QString own = error.databaseText().trimmed();
    return own.isEmpty() ? error.text().trimmed() : own;
}

} // namespace

Database::Database(QString databaseName)
    : databaseName_(std::move(databaseName)),
      ownProcedures_(std::make_unique<ProcedureRegistry>()),
      procedures_(ownProcedures_.get())
{
    static std::atomic<int> counter{0};
    connectionName_ = QStringLiteral("loans-%1-%2").arg(databaseName_).arg(++counter);
}

Database::~Database()
{
    DropReaders(true);
    DropStatements();
    if (connection_.isValid()) {
        if (connection_.isOpen()) {
            if (begun_) connection_.rollback();
            connection_.close();
        }
        connection_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

void Database::SetSettings(ConnectionSettings settings)
{
    if (Connected())
        throw DatabaseError(QStringLiteral("Cannot change the settings of the open database %1").arg(databaseName_));
    settings_ = std::move(settings);
    hasSettings_ = true;
    dialect_ = nullptr;
}

void Database::EnsureSettings()
{
    if (!hasSettings_) {
        settings_ = LoadAlias(databaseName_);
        hasSettings_ = true;
    }
    if (!dialect_) dialect_ = &DialectFor(settings_.driver);
}

void Database::Open()
{
    if (Connected()) return;
    EnsureSettings();
    Warn(settings_.warnings);
    if (!QSqlDatabase::isDriverAvailable(dialect_->QtDriver()))
        throw DatabaseError(QStringLiteral("The Qt SQL driver %1 for the setting driver \"%2\" is not installed")
                                .arg(dialect_->QtDriver(), settings_.driver));
    DropStatements();
    if (connection_.isValid()) {
        connection_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
    }
    connection_ = QSqlDatabase::addDatabase(dialect_->QtDriver(), connectionName_);
    const QString where = dialect_->Describe(settings_);
    try {
        dialect_->Configure(connection_, settings_);
        if (!connection_.open())
            throw DatabaseError(ErrorText(connection_.lastError()));
        dialect_->AfterOpen(connection_, settings_);
        // Opened during a report's pass: held as the pass holds it.
        if (reportPasses_ > 0) BoundReadMemory();
    } catch (const DatabaseError& e) {
        connection_.close();
        throw DatabaseError(QStringLiteral("Cannot open the database %1 (%2): %3")
                                .arg(databaseName_, where, e.Message()));
    }
    inTransaction_ = false;
    begun_ = false;
}

void Database::Close()
{
    if (!Connected()) return;
    if (begun_) connection_.rollback();
    inTransaction_ = false;
    begun_ = false;
    savepoints_ = 0;
    DropStatements();
    readMemoryBefore_ = QVariant();  // the next connection starts from its own setting
    DropReaders(true);
    connection_.close();
    if (AfterDisconnect) AfterDisconnect();
}

bool Database::Connected() const { return connection_.isValid() && connection_.isOpen(); }

QSqlDatabase& Database::Connection()
{
    if (!Connected()) Open();
    return connection_;
}

const Dialect& Database::GetDialect()
{
    EnsureSettings();
    return *dialect_;
}

QString Database::DriverName() const
{
    return hasSettings_ ? settings_.driver.toLower() : QString();
}

DatabaseError Database::Error(const QSqlError& error)
{
    return DatabaseError(GetDialect().Classify(error), ErrorText(error));
}

bool Database::ConnectionGone()
{
    if (!connection_.isValid() || !connection_.isOpen()) return true;
    // The driver may not notice a server that went away: ask it something.
    QSqlQuery probe(connection_);
    if (probe.exec(QStringLiteral("SELECT 1"))) return false;
    const QSqlError error = probe.lastError();
    return ErrorText(error).isEmpty() || dialect_->Classify(error) == DatabaseErrorKind::ConnectionLost;
}

DatabaseError Database::Failure(const QSqlError& error, const QString& what, bool transactionStep)
{
    DatabaseError reported = Error(error);
    // A step of the transaction (or a statement with no text) fails so when
    // the connection is gone: the user is told that, not a bare failure.
    if (reported.Kind() == DatabaseErrorKind::Other &&
        (transactionStep || reported.DatabaseText().isEmpty()) && ConnectionGone())
        return DatabaseError(DatabaseErrorKind::ConnectionLost, reported.DatabaseText());
    if (!reported.DatabaseText().isEmpty()) return reported;
    return DatabaseError(QStringLiteral("The database %1 gave no reason why %2 failed").arg(databaseName_, what));
}

void Database::StartTransaction(TransactionMode mode)
{
    if (inTransaction_)
        throw DatabaseError(QStringLiteral("A transaction is already active on the database %1").arg(databaseName_));
    Connection();
    // A Read transaction begins nothing yet: on SQLite a transaction that
    // has read cannot become a writer once another desk has written (it
    // fails at once, without waiting), and on PostgreSQL an open transaction
    // would sit idle on the server for as long as the form stays open.
    if (mode == TransactionMode::Write) Begin();
    inTransaction_ = true;
}

void Database::BeginWrite()
{
    if (inTransaction_ && !begun_) Begin();
}

void Database::Begin()
{
    QSqlQuery begin(Connection());
    if (!begin.exec(dialect_->BeginStatement(TransactionMode::Write)))
        throw Failure(begin.lastError(), QStringLiteral("the begin of a transaction"), true);
    begun_ = true;
    savepoints_ = 0;
    writesAtBegin_ = writes_;
    // Numbered across every connection of the program, so a number names one.
    static std::atomic<quint64> serial{0};
    transactions_ = ++serial;
}

void Database::Commit()
{
    if (!inTransaction_)
        throw DatabaseError(QStringLiteral("No transaction is active on the database %1").arg(databaseName_));
    inTransaction_ = false;
    if (!begun_) return;  // nothing was written
    begun_ = false;
    savepoints_ = 0;
    if (!connection_.commit()) {
        const DatabaseError error = Failure(connection_.lastError(), QStringLiteral("the commit"), true);
        // A commit the server refused leaves nothing pending.
        connection_.rollback();
        throw error;
    }
}

void Database::Rollback()
{
    if (!inTransaction_) return;
    inTransaction_ = false;
    if (!begun_) return;
    begun_ = false;
    savepoints_ = 0;
    if (!connection_.rollback()) throw Failure(connection_.lastError(), QStringLiteral("the rollback"), true);
}

const ColumnDef* Database::CatalogColumn(const QString& column) const
{
    if (!catalog_) return nullptr;
    for (const TableDef& t : catalog_->tables)
        if (const ColumnDef* c = t.Column(column)) return c;
    return nullptr;
}

void Database::CreateTable(const TableDef& table)
{
    for (const QString& sql : GetDialect().CreateTableStatements(table)) Run(sql, {});
}

void Database::DropStatements()
{
    statementIndex_.clear();
    statements_.clear();  // a statement still being read lives on with its reader
}

std::shared_ptr<PreparedStatement> Database::Prepared(const QString& sql, bool forwardOnly, bool cacheable)
{
    const QString key = (forwardOnly ? QLatin1Char('F') : QLatin1Char('W')) + sql;
    if (cacheable) {
        const auto found = statementIndex_.constFind(key);
        if (found != statementIndex_.constEnd() && !(**found)->lent) {
            statements_.splice(statements_.begin(), statements_, *found);
            return statements_.front();
        }
    }
    auto made = std::make_shared<PreparedStatement>(PreparedStatement{key, QSqlQuery(connection_)});
    made->query.setForwardOnly(forwardOnly);
    if (!made->query.prepare(sql)) throw Failure(made->query.lastError(), QStringLiteral("the statement %1").arg(sql), false);
    ++prepared_;
    if (cacheable && !statementIndex_.contains(key)) {
        statements_.push_front(made);
        statementIndex_.insert(key, statements_.begin());
        while (statements_.size() > size_t(kStatementCache)) {
            statementIndex_.remove(statements_.back()->key);
            statements_.pop_back();
        }
    }
    return made;
}

const Database::Shape& Database::ShapeOf(const QString& sql)
{
    // The engine's steps run the same long texts tens of thousands of times
    // (a history replay): each is looked through once.
    if (const auto found = shapes_.constFind(sql); found != shapes_.constEnd()) return *found;
    if (shapes_.size() >= kShapes) shapes_.clear();
    const QString head = Head(sql);
    Shape shape;
    shape.writes = NeedsWriteTransaction(head, sql);
    shape.returnsRows = ReturnsRows(head, sql);
    shape.cacheable = Cacheable(head);
    shape.changesSchema = ChangesSchema(head);
    return *shapes_.insert(sql, shape);
}

RunResult Database::Run(const QString& sql, const QVariantList& values, bool forwardOnly)
{
    QSqlDatabase& c = Connection();
    const Shape shape = ShapeOf(sql);
    const bool writes = shape.writes;
    if (writes && inTransaction_ && !begun_) Begin();
    // Inside a StatementSavepoint a result is read whole: PostgreSQL's driver
    // streams a forward-only result row by row, and the savepoint's release
    // (the next statement on the connection) would cut it off.
    const bool streams = forwardOnly && (savepoints_ == 0 || !shape.returnsRows);
    if (!forwardOnly && reportPasses_ > 0 && !begun_ && shape.returnsRows && !writes &&
        dialect_->StreamCutOffByNextStatement())
        return RunApart(sql, values);
    const bool cacheable = shape.cacheable;
    bool ok = false;
    std::shared_ptr<PreparedStatement> statement;
    if (!cacheable && values.isEmpty()) {
        statement = std::make_shared<PreparedStatement>(PreparedStatement{QString(), QSqlQuery(c)});
        statement->query.setForwardOnly(streams);
        statement->lent = true;
        ok = statement->query.exec(sql);  // PostgreSQL cannot prepare DDL
    } else {
        statement = Prepared(sql, streams, cacheable);
        statement->lent = true;
        for (int i = 0; i < values.size(); ++i) statement->query.bindValue(i, values.at(i));
        ok = statement->query.exec();
    }
    RunResult result(statement);
    if (!ok) {
        const DatabaseError error = Failure(statement->query.lastError(), QStringLiteral("the statement %1").arg(sql), false);
        // A transaction in which nothing was written yet loses nothing by
        // starting again: a first write that waited in vain leaves it whole,
        // ready for the same save, on every database alike.
        if (begun_ && savepoints_ == 0 && writes_ == writesAtBegin_ && dialect_->FailedStatementAbortsTransaction()) {
            begun_ = false;
            connection_.rollback();
        }
        throw error;
    }
    if (shape.changesSchema) DropStatements();
    if (writes) ++writes_;
    return result;
}

RunResult::~RunResult()
{
    if (!statement_) return;
    statement_->query.finish();
    statement_->lent = false;
}

ReportPass::ReportPass(Database& database) : database_(database)
{
    // Not connected yet: Open holds the connection when it is made.
    if (database_.reportPasses_++ > 0 || !database_.Connected()) return;
    try {
        database_.BoundReadMemory();
    } catch (...) {
        --database_.reportPasses_;
        throw;
    }
}

ReportPass::~ReportPass()
{
    if (--database_.reportPasses_ > 0) return;
    database_.RestoreReadMemory();
    database_.DropReaders(false);
}

void ReportPasses::Hold(Database& database)
{
    for (const auto& pass : passes_)
        if (&pass->Db() == &database) return;
    passes_.push_back(std::make_unique<ReportPass>(database));
}

RunResult Database::RunApart(const QString& sql, const QVariantList& values)
{
    auto free = std::find_if(readers_.begin(), readers_.end(),
                             [](const Reader& r) { return !r.statement || !r.statement->lent; });
    if (free == readers_.end()) {
        Reader& made = readers_.emplace_back();
        made.name = QStringLiteral("%1-reader-%2").arg(connectionName_).arg(++readersMade_);
        made.connection = QSqlDatabase::addDatabase(dialect_->QtDriver(), made.name);
        try {
            dialect_->Configure(made.connection, settings_);
            if (!made.connection.open()) throw DatabaseError(ErrorText(made.connection.lastError()));
            dialect_->AfterOpen(made.connection, settings_);
        } catch (const DatabaseError& e) {
            const QString name = made.name;
            made.connection.close();
            readers_.pop_back();
            QSqlDatabase::removeDatabase(name);
            throw DatabaseError(QStringLiteral("Cannot open the database %1 (%2): %3")
                                    .arg(databaseName_, dialect_->Describe(settings_), e.Message()));
        }
        free = std::prev(readers_.end());
    }
    // The result read before goes first: its statement's end (PostgreSQL
    // deallocates it) would cut off a stream begun on the connection.
    free->statement.reset();
    auto statement = std::make_shared<PreparedStatement>(PreparedStatement{QString(), QSqlQuery(free->connection)});
    statement->query.setForwardOnly(true);
    statement->lent = true;
    bool ok = statement->query.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i) statement->query.bindValue(i, values.at(i));
    if (!ok || !statement->query.exec())
        throw Failure(statement->query.lastError(), QStringLiteral("the statement %1").arg(sql), false);
    free->statement = statement;
    return RunResult(statement);
}

void Database::DropReaders(bool all)
{
    for (auto r = readers_.begin(); r != readers_.end();) {
        if (!all && r->statement && r->statement->lent) {
            ++r;
            continue;
        }
        const QString name = r->name;
        r->statement.reset();
        r->connection.close();
        r = readers_.erase(r);  // its last handle: the name can go
        QSqlDatabase::removeDatabase(name);
    }
}

void Database::BoundReadMemory()
{
    readMemoryBefore_ = dialect_->BoundReadMemory(connection_, kReportPassCacheKiB);
}

void Database::RestoreReadMemory()
{
    const QVariant before = std::exchange(readMemoryBefore_, QVariant());
    if (before.isNull() || !Connected()) return;
    try {
        dialect_->RestoreReadMemory(connection_, before);
    } catch (const DatabaseError& e) {
        // Left held, the connection reads more slowly but rightly; said, not thrown
        // from the end of a pass that may be leaving by an error of its own.
        qWarning().noquote() << QStringLiteral("The memory settings of the database %1 were not put back after a report: %2")
                                    .arg(databaseName_, e.Message());
    }
}

StatementSavepoint::StatementSavepoint(Database& database) : database_(database)
{
    if (!database_.InTransaction()) return;  // a statement on its own undoes itself
    database_.BeginWrite();
    const QString name = QStringLiteral("loans_statement_%1").arg(database_.savepoints_ + 1);
    QSqlQuery step(database_.Connection());
    if (!step.exec(QStringLiteral("SAVEPOINT ") + name))
        throw database_.Failure(step.lastError(), QStringLiteral("the step SAVEPOINT"), true);
    ++database_.savepoints_;
    name_ = name;
    transaction_ = database_.transactions_;
}

void StatementSavepoint::Release()
{
    if (name_.isEmpty()) return;
    const QString name = std::exchange(name_, QString());
    if (!database_.begun_ || database_.transactions_ != transaction_) return;  // ended with its transaction
    --database_.savepoints_;
    QSqlQuery step(database_.Connection());
    if (!step.exec(QStringLiteral("RELEASE SAVEPOINT ") + name))
        throw database_.Failure(step.lastError(), QStringLiteral("the step RELEASE SAVEPOINT"), true);
}

StatementSavepoint::~StatementSavepoint()
{
    if (name_.isEmpty() || !database_.begun_ || database_.transactions_ != transaction_) return;
    --database_.savepoints_;
    ++database_.undone_;
    // Undone, and the savepoint gone with it. The statement's own error is
    // the one to report: when undoing fails too (the server gone), that
    // failure says nothing more.
    QSqlQuery step(database_.connection_);
    if (step.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_)) step.exec(QStringLiteral("RELEASE SAVEPOINT ") + name_);
}

int Database::ExecSQL(const QString& sql, const QVariantList& params)
{
    const ParsedSql parsed = ParseSql(sql);
    QVariantList values;
    // Distinct names first, in order of first appearance; then the plain '?'s.
    int next = int(parsed.names.size());
    for (int i = 0; i < parsed.occurrences.size(); ++i) {
        const QString& name = parsed.occurrences.at(i);
        const int slot = name.isEmpty() ? next++ : int(parsed.names.indexOf(name, 0));
        if (slot >= params.size())
            throw DatabaseError(QStringLiteral("The statement needs more values than the %1 given: %2")
                                    .arg(params.size())
                                    .arg(sql));
        values << ParameterValue(params.at(slot), parsed.comparedColumns.at(i), name);
    }
    const RunResult q = Run(parsed.sql, values);
    return q->numRowsAffected();
}

QVariant Database::ParameterValue(const QVariant& value, const QString& column, const QString& paramName)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: return GetDialect().ToStorage(FieldType::Date, value);
    case QMetaType::Bool: return GetDialect().ToStorage(FieldType::Boolean, value);
    case QMetaType::QString: {
        const ColumnDef* c = CatalogColumn(column);
        if (!c && !paramName.isEmpty()) c = CatalogColumn(paramName);
        return (c && c->type == FieldType::FixedChar) ? QVariant(TrimFixed(value.toString())) : value;
    }
    default: return value;
    }
}

ProcedureRegistry* Database::Procedures() const { return procedures_; }

void Database::SetProcedures(ProcedureRegistry* registry)
{
    procedures_ = registry ? registry : ownProcedures_.get();
}

} // namespace db
