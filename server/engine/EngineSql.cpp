/*
 * Runs the engine's SQL text with values matched to parameters by name, and builds the fragments
 * that narrow a statement to one loan. Exec and AnyRow go through Run, which keeps parsed texts
 * per thread and hands the database a list of values by position; Scalar goes through db::Query
 * instead. On both paths a parameter without a value throws before the statement runs. The loan
 * set on the object shapes the SQL fragments and supplies :SCOPELOAN, so it must stay the same
 * from building a text to running it.
 */
#include "server/engine/EngineSql.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProcArgs.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/db/Values.h"

#include <QHash>

namespace engine {

EngineSql::EngineSql(db::Database& database)
    : database_(database), dialect_(db::DialectFor(database.DriverName())), postgres_(database.DriverName() == QLatin1String("postgres"))
{
}

namespace {

// Names match without regard to case and the first match wins; a binding that no parameter uses is
// ignored.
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
    // Starts with AND, so the caller's text needs a condition before it.
    return OneLoan() ? QStringLiteral(" AND %1.LOAN = :SCOPELOAN").arg(alias) : QString();
}

QString EngineSql::Ledger() const
{
    return OneLoan() ? QStringLiteral("REPLAYGL") : QStringLiteral("GLJE");
}

QString EngineSql::JoinByKey(const QString& table, const QString& alias, const QString& key) const
{
    // OFFSET 0 keeps PostgreSQL from merging the subquery into the outer query, which would let
    // the planner reorder the join.
    return (postgres_ ? QStringLiteral("CROSS JOIN LATERAL (SELECT %2.* FROM %1 %2 WHERE %3 OFFSET 0) %2")
                      : QStringLiteral("CROSS JOIN %1 %2 ON %3"))
        .arg(table, alias, key);
}

Bindings EngineSql::WithLoan(const Bindings& bindings) const
{
    if (!OneLoan()) return bindings;
    Bindings all = bindings;
    // Added last, so a SCOPELOAN the caller binds itself is found first, as in Run.
    all.push_back({QStringLiteral("SCOPELOAN"), loan_});
    return all;
}

namespace {

// The steps give the same long texts at every call (the history replay some
// 55,000 calls): each is parsed once.
const db::ParsedSql& ParsedOnce(const QString& sql)
{
    // The reference returned holds only until the next call on this thread, which may clear or
    // rehash the table.
    thread_local QHash<QString, db::ParsedSql> parsed;
    if (const auto found = parsed.constFind(sql); found != parsed.constEnd()) return *found;
    if (parsed.size() >= 512) parsed.clear();
    return *parsed.insert(sql, db::ParseSql(sql));
}

} // namespace

db::RunResult EngineSql::Run(const QString& sql, const Bindings& bindings) const
{
    // As db::Query binds them, without a data set around the statement.
    const db::ParsedSql& parsed = ParsedOnce(sql);
    const QVariant loan = loan_;
    QVariantList values;
    values.reserve(parsed.occurrences.size());
    // One value per occurrence, not per name: a text that uses :X twice gets two entries.
    for (qsizetype k = 0; k < parsed.occurrences.size(); ++k) {
        const QString& name = parsed.occurrences[k];
        QVariant value;
        if (!name.isEmpty()) {
            const QVariant* given = nullptr;
            for (const auto& [bound, v] : bindings)
                if (bound.compare(name, Qt::CaseInsensitive) == 0) {
                    given = &v;
                    break;
                }
            if (!given && OneLoan() && name.compare(QLatin1String("SCOPELOAN"), Qt::CaseInsensitive) == 0) given = &loan;
            if (!given) throw db::DatabaseError(QStringLiteral("No value for the parameter %1").arg(name));
            // A null binding counts as given: the value stays an invalid QVariant and no error is
            // raised.
            if (!db::IsNullValue(*given)) value = *given;
        }
        values << database_.ParameterValue(value, parsed.comparedColumns.value(k), name);
    }
    return database_.Run(parsed.sql, values);
}

int EngineSql::Exec(const QString& sql, const Bindings& bindings) const
{
    const db::RunResult q = Run(sql, bindings);
    return q->numRowsAffected();
}

QVariant EngineSql::Scalar(const QString& sql, const Bindings& bindings) const
{
    db::Query query(database_);
    query.SetSQL(sql);
    Bind(query, WithLoan(bindings));
    query.Open();
    QVariant value;
    // Without a row the result stays an invalid QVariant.
    if (!query.IsEmpty() && query.FieldCount() > 0) value = query.Fields(0).Value();
    query.Close();
    return value;
}

bool EngineSql::AnyRow(const QString& fromWhere, const Bindings& bindings) const
{
    // The outer count gives one row, 0 or 1, whether or not anything matches.
    const db::RunResult q = Run(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 LIMIT 1) z").arg(fromWhere), bindings);
    return q->next() && q->value(0).toInt() > 0;
}

QVariant DateValue(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QDate RequiredDate(const db::ProcArgs& args, const QString& procedure, const QString& parameter)
{
    // An absent argument and a null one raise the same error.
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
