#pragma once
// SQLite: REAL for floating values, dates as 'yyyy-MM-dd' text, WAL mode.
#include "platform/db/Dialect.h"

namespace db {

class SqliteDialect : public Dialect {
public:
    QString Name() const override;
    QString QtDriver() const override;
    QString FloatTypeName() const override;
    void Configure(QSqlDatabase& connection, const ConnectionSettings& settings) const override;
    void AfterOpen(QSqlDatabase& connection, const ConnectionSettings& settings) const override;
    QString BeginStatement(TransactionMode mode) const override;
    DatabaseErrorKind Classify(const QSqlError& error) const override;
    QString LockWaitStatement(int ms, const ConnectionSettings& settings) const override;
    QVariant ToStorage(FieldType type, const QVariant& value) const override;
    QVariant FromStorage(FieldType type, const QVariant& value) const override;
    QString Describe(const ConnectionSettings& settings) const override;
    ConnectionSettings CreateDatabase(const ConnectionSettings& server, const QString& name) const override;
    void DropDatabase(const ConnectionSettings& settings) const override;
};

} // namespace db
