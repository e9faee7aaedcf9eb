#include "server/engine/EngineSql.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProcArgs.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

namespace engine {

EngineSql::EngineSql(db::Database& database)
    : database_(database), dialect_(db::DialectFor(database.DriverName())), postgres_(database.DriverName() == QLatin1String("postgres"))
{
}

namespace {

void Bind(db::Query& query, const Bindings& bindings)
{
    for (int i = 0; i < query.ParamCount(); ++i) {
        db::Param& p = query.Params(i);
        bool found = false;
        for (const auto& [name, value] : bindings) {
            if (name.compare(p.Name(), Qt::CaseInsensitive) == 0) {
                p.SetValue(value);
                found = true;
                break;
            }
        }
        if (!found) throw db::DatabaseError(QStringLiteral("No value for the parameter %1").arg(p.Name()));
    }
}

} // namespace

QString EngineSql::LoanFilter(const QString& alias) const
{
    return OneLoan() ? QStringLiteral(" AND %1.LOAN = :SCOPELOAN").arg(alias) : QString();
}

QString EngineSql::Ledger() const
{
    return OneLoan() ? QStringLiteral("REPLAYGL") : QStringLiteral("GLJE");
}

QString EngineSql::JoinByKey(const QString& table, const QString& alias, const QString& key) const
{
    return (postgres_ ? QStringLiteral("CROSS JOIN LATERAL (SELECT %2.* FROM %1 %2 WHERE %3 OFFSET 0) %2")
                      : QStringLiteral("CROSS JOIN %1 %2 ON %3"))
        .arg(table, alias, key);
}

Bindings EngineSql::WithLoan(const Bindings& bindings) const
{
    if (!OneLoan()) return bindings;
    Bindings all = bindings;
    all.push_back({QStringLiteral("SCOPELOAN"), loan_});
    return all;
}

int EngineSql::Exec(const QString& sql, const Bindings& bindings) const
{
    db::Query query(database_);
    query.SetSQL(sql);
    Bind(query, WithLoan(bindings));
    query.ExecSQL();
    return query.RowsAffected();
}

QVariant EngineSql::Scalar(const QString& sql, const Bindings& bindings) const
{
    db::Query query(database_);
    query.SetSQL(sql);
    Bind(query, WithLoan(bindings));
    query.Open();
    QVariant value;
    if (!query.IsEmpty() && query.FieldCount() > 0) value = query.Fields(0).Value();
    query.Close();
    return value;
}

bool EngineSql::AnyRow(const QString& fromWhere, const Bindings& bindings) const
{
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 LIMIT 1) z").arg(fromWhere), bindings).toInt() > 0;
}

QVariant DateValue(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QDate RequiredDate(const db::ProcArgs& args, const QString& procedure, const QString& parameter)
{
    if (!args.Has(parameter) || args.IsNull(parameter))
        throw db::DatabaseError(QStringLiteral("%1 needs the date %2").arg(procedure, parameter));
    return args.AsDate(parameter);
}

int RequiredInteger(const db::ProcArgs& args, const QString& procedure, const QString& parameter)
{
    if (!args.Has(parameter) || args.IsNull(parameter))
        throw db::DatabaseError(QStringLiteral("%1 needs the number %2").arg(procedure, parameter));
    return args.AsInteger(parameter);
}

} // namespace engine
