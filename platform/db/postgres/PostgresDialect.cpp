#include "platform/db/postgres/PostgresDialect.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/MatchCondition.h"
#include "platform/db/Values.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace db {

namespace {

// Database names cannot be bound, so only plain generated names are accepted.
QString CheckedName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("\"%1\" is not a usable database name").arg(name));
    return name;
}

// Runs one statement on the server's maintenance database.
void RunOnServer(const PostgresDialect& dialect, const ConnectionSettings& server, const QString& sql)
{
    static std::atomic<int> counter{0};
    const QString connectionName = QStringLiteral("loans-pg-admin-%1").arg(++counter);
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(dialect.QtDriver(), connectionName);
        ConnectionSettings maintenance = server;
        maintenance.name = QStringLiteral("postgres");
        dialect.Configure(c, maintenance);
        if (!c.open())
            throw DatabaseError(QStringLiteral("Cannot connect to %1: %2")
                                    .arg(dialect.Describe(maintenance), c.lastError().text()));
        QSqlQuery q(c);
        const bool ok = q.exec(sql);
        const QString error = q.lastError().text();
        q.finish();
        c.close();
        if (!ok) {
            QSqlDatabase::removeDatabase(connectionName);
            throw DatabaseError(error);
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace

QString PostgresDialect::Name() const { return QStringLiteral("postgres"); }
QString PostgresDialect::QtDriver() const { return QStringLiteral("QPSQL"); }

QString PostgresDialect::FloatTypeName() const { return QStringLiteral("DOUBLE PRECISION"); }

void PostgresDialect::Configure(QSqlDatabase& connection, const ConnectionSettings& settings) const
{
    if (settings.host.isEmpty()) throw DatabaseError(QStringLiteral("The setting host is empty"));
    if (settings.name.isEmpty()) throw DatabaseError(QStringLiteral("The setting name is empty"));
    connection.setHostName(settings.host);
    connection.setPort(settings.port);
    connection.setDatabaseName(settings.name);
    connection.setUserName(settings.user);
    connection.setPassword(settings.password);
    // The SSL settings as given, each value quoted the way the driver
    // quotes its own, so no value can add or change another option.
    QStringList options{QStringLiteral("connect_timeout=10")};
    for (auto it = settings.ssl.cbegin(); it != settings.ssl.cend(); ++it) {
        if (it.value().contains(';'))
            throw DatabaseError(QStringLiteral("The setting %1 cannot hold a ';'").arg(it.key()));
        QString value = it.value();
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        options << QStringLiteral("%1='%2'").arg(it.key(), value);
    }
    connection.setConnectOptions(options.join(';'));
    // Sums and averages of the server's NUMERIC type read as double.
    connection.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
}

void PostgresDialect::AfterOpen(QSqlDatabase& connection, const ConnectionSettings& settings) const
{
    QSqlQuery q(connection);
    // SET takes no bound values; the timeouts are numbers read by the layer.
    for (const QString& sql : {QStringLiteral("SET client_min_messages TO WARNING"),
                               QStringLiteral("SET lock_timeout = %1").arg(settings.lockTimeoutMs),
                               QStringLiteral("SET statement_timeout = %1").arg(settings.statementTimeoutMs)})
        if (!q.exec(sql)) throw DatabaseError(q.lastError().text());
    if (settings.readOnly &&
        !q.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")))
        throw DatabaseError(q.lastError().text());
}

QString PostgresDialect::BeginStatement(TransactionMode) const
{
    // Row locks are taken as rows are written, and wait up to the lock timeout.
    return QStringLiteral("BEGIN");
}

DatabaseErrorKind PostgresDialect::Classify(const QSqlError& error) const
{
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("55P03")) return DatabaseErrorKind::Busy;  // lock_not_available: lock timeout
    if (state == QLatin1String("57014")) return DatabaseErrorKind::StatementTimeout;
    if (state == QLatin1String("40P01")) return DatabaseErrorKind::Deadlock;
    if (state == QLatin1String("40001")) return DatabaseErrorKind::Conflict;
    if (state == QLatin1String("23505")) return DatabaseErrorKind::DuplicateKey;
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
        state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return DatabaseErrorKind::ConnectionLost;
    // A connection that is gone reports no state, only the driver's text.
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    for (const char* gone : {"server closed the connection", "no connection to the server", "connection not open",
                             "could not send data to server", "could not receive data from server",
                             "terminating connection"})
        if (text.contains(QLatin1String(gone), Qt::CaseInsensitive)) return DatabaseErrorKind::ConnectionLost;
    return DatabaseErrorKind::Other;
}

QVariant PostgresDialect::ToStorage(FieldType type, const QVariant& value) const
{
    const QVariant v = NormalizeValue(type, value);
    if (!v.isValid()) return {};
    if (type == FieldType::FixedChar) return TrimFixed(v.toString());
    return v;
}

QVariant PostgresDialect::FromStorage(FieldType type, const QVariant& value) const
{
    return NormalizeValue(type, value);
}

QString PostgresDialect::OrderTerm(const QString& column, FieldType type) const
{
    if (type == FieldType::String || type == FieldType::FixedChar) return column + QStringLiteral(" COLLATE \"C\"");
    return column;
}

QString PostgresDialect::KeyOrderIndex(const TableDef& table) const
{
    // The primary key's own index compares text in the database's collation.
    QStringList terms;
    bool text = false;
    for (const QString& key : table.primaryKey) {
        const ColumnDef* c = table.Column(key);
        const FieldType type = c ? c->type : FieldType::String;
        text = text || type == FieldType::String || type == FieldType::FixedChar;
        terms << OrderTerm(c ? c->name : key, type) + NullsFirst();
    }
    if (!text) return {};
    return QStringLiteral("CREATE INDEX %1_KEYORDER ON %1 (%2)").arg(table.name, terms.join(QStringLiteral(", ")));
}

QString PostgresDialect::KeyCaseIndex(const TableDef& table) const
{
    // upper() folds as the database's character type says, which the
    // program cannot work back from, so the folded key is indexed. The key
    // follows in the data sets' order: the first match in that order is the
    // index's first entry for the value, whatever the planner knows of the
    // table.
    if (table.primaryKey.size() != 1) return {};
    const ColumnDef* c = table.Column(table.primaryKey.front());
    if (!c || (c->type != FieldType::String && c->type != FieldType::FixedChar)) return {};
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1_KEYCASE ON %1 (%2, %3)")
        .arg(table.name, AnyCaseTerm(c->name), OrderTerm(c->name, c->type) + NullsFirst());
}

QString PostgresDialect::Describe(const ConnectionSettings& settings) const
{
    return QStringLiteral("the PostgreSQL database %1 on %2:%3 as user %4")
        .arg(settings.name, settings.host)
        .arg(settings.port)
        .arg(settings.user);
}

ConnectionSettings PostgresDialect::CreateDatabase(const ConnectionSettings& server, const QString& name) const
{
    ConnectionSettings s = server;
    s.driver = Name();
    s.name = CheckedName(name);
    RunOnServer(*this, server, QStringLiteral("CREATE DATABASE %1").arg(s.name));
    return s;
}

void PostgresDialect::DropDatabase(const ConnectionSettings& settings) const
{
    RunOnServer(*this, settings,
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(CheckedName(settings.name)));
}


// Transaction-level: released by the commit or rollback that ends the run,
// so a desk that crashes mid-run never leaves it held.
QString PostgresDialect::TryRunLockStatement() const
{
    return QStringLiteral("SELECT pg_try_advisory_xact_lock(?)");
}

QString PostgresDialect::RunLockStatement() const
{
    return QStringLiteral("SELECT pg_advisory_xact_lock(?)");
}

QString PostgresDialect::LockWaitStatement(int ms, const ConnectionSettings& settings) const
{
    // LOCAL: until the transaction ends. A number the layer holds.
    return QStringLiteral("SET LOCAL lock_timeout = %1").arg(ms < 0 ? settings.lockTimeoutMs : ms);
}

QString PostgresDialect::TableOptions(const TableDef& table) const
{
    // Room on each page lets an update that changes no indexed column write
    // the new row beside the old one (no index entries, no bloat).
    if (table.fillFactor <= 0 || table.fillFactor >= 100) return {};
    return QStringLiteral(" WITH (fillfactor = %1)").arg(table.fillFactor);
}

} // namespace db
