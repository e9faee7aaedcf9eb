#include "server/engine/EngineSql.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ProcArgs.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

namespace engine {

EngineSql::EngineSql(db::Database& database)
    : database_(database), postgres_(database.DriverName() == QLatin1String("postgres"))
{
}

QString EngineSql::DateArg(const QString& name) const
{
    return postgres_ ? QStringLiteral("CAST(:%1 AS DATE)").arg(name) : QStringLiteral(":%1").arg(name);
}

QString EngineSql::IntArg(const QString& name) const
{
    return QStringLiteral("CAST(:%1 AS INTEGER)").arg(name);
}

QString EngineSql::FloatArg(const QString& name) const
{
    return QStringLiteral("CAST(:%1 AS DOUBLE PRECISION)").arg(name);
}

QString EngineSql::DaysBetween(const QString& later, const QString& earlier) const
{
    if (postgres_) return QStringLiteral("((%1) - (%2))").arg(later, earlier);
    return QStringLiteral("CAST(julianday(%1) - julianday(%2) AS INTEGER)").arg(later, earlier);
}

QString EngineSql::AddDays(const QString& date, const QString& days) const
{
    if (postgres_) return QStringLiteral("((%1) + CAST(%2 AS INTEGER))").arg(date, days);
    return QStringLiteral("date(%1, printf('%+d days', CAST(%2 AS INTEGER)))").arg(date, days);
}

QString EngineSql::DayOf(const QString& date) const
{
    // date_part gives a double; EXTRACT a numeric, which costs more.
    if (postgres_) return QStringLiteral("CAST(date_part('day', %1) AS INTEGER)").arg(date);
    // SQLite keeps a date as its text yyyy-mm-dd: the day is read off it,
    // which costs far less than parsing it as a date.
    return QStringLiteral("CAST(substr(%1, 9, 2) AS INTEGER)").arg(date);
}

QString EngineSql::YearMonthIndex(const QString& date) const
{
    if (postgres_)
        return QStringLiteral("(CAST(date_part('year', %1) AS INTEGER) * 12 + CAST(date_part('month', %1) AS INTEGER) - 1)")
            .arg(date);
    return QStringLiteral("(CAST(substr(%1, 1, 4) AS INTEGER) * 12 + CAST(substr(%1, 6, 2) AS INTEGER) - 1)").arg(date);
}

QString EngineSql::LastDayOfMonth(const QString& date) const
{
    if (postgres_)
        return QStringLiteral(
                   "CAST(date_part('day', date_trunc('month', %1) + INTERVAL '1 month' - INTERVAL '1 day') AS INTEGER)")
            .arg(date);
    return QStringLiteral("CAST(strftime('%d', %1, 'start of month', '+1 month', '-1 day') AS INTEGER)").arg(date);
}

QString EngineSql::AddMonths(const QString& date, const QString& months, const QString& day) const
{
    return MonthDay(QStringLiteral("%1 + CAST(%2 AS INTEGER)").arg(YearMonthIndex(date), months), day);
}

QString EngineSql::MonthDay(const QString& monthIndex, const QString& day) const
{
    const QString index = QStringLiteral("CAST(%1 AS INTEGER)").arg(monthIndex);
    if (postgres_) {
        const QString first = QStringLiteral("make_date(%1 / 12, %1 % 12 + 1, 1)").arg(index);
        const QString last = QStringLiteral(
                                 "CAST(date_part('day', %1 + INTERVAL '1 month' - INTERVAL '1 day') AS INTEGER)")
                                 .arg(first);
        return QStringLiteral("(%1 + (LEAST(CAST(%2 AS INTEGER), %3) - 1))").arg(first, day, last);
    }
    const QString first = QStringLiteral("printf('%04d-%02d-01', %1 / 12, %1 % 12 + 1)").arg(index);
    const QString last = QStringLiteral("CAST(strftime('%d', %1, '+1 month', '-1 day') AS INTEGER)").arg(first);
    return QStringLiteral("date(%1, printf('+%d days', min(CAST(%2 AS INTEGER), %3) - 1))").arg(first, day, last);
}

QString EngineSql::Floor(const QString& value) const
{
    if (postgres_) return QStringLiteral("CAST(FLOOR(%1) AS INTEGER)").arg(value);
    return QStringLiteral("(CAST(%1 AS INTEGER) - (CASE WHEN (%1) < CAST(%1 AS INTEGER) THEN 1 ELSE 0 END))")
        .arg(value);
}

QString EngineSql::Min(const QString& a, const QString& b) const
{
    return QString::fromLatin1(postgres_ ? "LEAST(%1, %2)" : "min(%1, %2)").arg(a, b);
}

QString EngineSql::Max(const QString& a, const QString& b) const
{
    return QString::fromLatin1(postgres_ ? "GREATEST(%1, %2)" : "max(%1, %2)").arg(a, b);
}

QString EngineSql::Cents(const QString& value) const
{
    // The number of cents, snapped to six places first so that the binary
    // representation (2.345 stored as 2.34499...) does not decide the tie.
    const QString cents = postgres_ ? QStringLiteral("ABS(ROUND(CAST(%1 AS NUMERIC) * 100, 6))").arg(value)
                                    : QStringLiteral("abs(round((%1) * 100, 6))").arg(value);
    const QString whole = postgres_ ? QStringLiteral("TRUNC(%1)").arg(cents) : QStringLiteral("CAST(%1 AS INTEGER)").arg(cents);
    const QString rounded = QStringLiteral("(%2 + CASE WHEN %1 - %2 > 0.5 THEN 1 WHEN %1 - %2 < 0.5 THEN 0 "
                                           "ELSE %3 END)")
                                .arg(cents, whole,
                                     postgres_ ? QStringLiteral("MOD(%1, 2)").arg(whole) : QStringLiteral("%1 % 2").arg(whole));
    const QString sign = QStringLiteral("(CASE WHEN (%1) < 0 THEN -1 ELSE 1 END)").arg(value);
    if (postgres_) return QStringLiteral("CAST(%1 * %2 / 100.0 AS DOUBLE PRECISION)").arg(sign, rounded);
    return QStringLiteral("(%1 * %2 / 100.0)").arg(sign, rounded);
}

QString EngineSql::Differs(const QString& a, const QString& b) const
{
    return QString::fromLatin1(postgres_ ? "(%1) IS DISTINCT FROM (%2)" : "(%1) IS NOT (%2)").arg(a, b);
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

int EngineSql::Exec(const QString& sql, const Bindings& bindings) const
{
    db::Query query(database_);
    query.SetSQL(sql);
    Bind(query, bindings);
    query.ExecSQL();
    return query.RowsAffected();
}

QVariant EngineSql::Scalar(const QString& sql, const Bindings& bindings) const
{
    db::Query query(database_);
    query.SetSQL(sql);
    Bind(query, bindings);
    query.Open();
    QVariant value;
    if (!query.IsEmpty() && query.FieldCount() > 0) value = query.Fields(0).Value();
    query.Close();
    return value;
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
