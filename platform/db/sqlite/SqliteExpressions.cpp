// SQLite keeps a date as its text yyyy-mm-dd and has no LEAST, GREATEST or
// FLOOR: the expressions read dates off the text and use its own functions.
#include "platform/db/sqlite/SqliteDialect.h"

namespace db {

QString SqliteDialect::DateArg(const QString& name) const
{
    return QStringLiteral(":%1").arg(name);
}

QString SqliteDialect::DaysBetween(const QString& later, const QString& earlier) const
{
    return QStringLiteral("CAST(julianday(%1) - julianday(%2) AS INTEGER)").arg(later, earlier);
}

QString SqliteDialect::AddDays(const QString& date, const QString& days) const
{
    return QStringLiteral("date(%1, printf('%+d days', CAST(%2 AS INTEGER)))").arg(date, days);
}

QString SqliteDialect::DayOf(const QString& date) const
{
    // Read off the text, which costs far less than parsing it as a date.
    return QStringLiteral("CAST(substr(%1, 9, 2) AS INTEGER)").arg(date);
}

QString SqliteDialect::YearMonthIndex(const QString& date) const
{
    return QStringLiteral("(CAST(substr(%1, 1, 4) AS INTEGER) * 12 + CAST(substr(%1, 6, 2) AS INTEGER) - 1)").arg(date);
}

QString SqliteDialect::LastDayOfMonth(const QString& date) const
{
    return QStringLiteral("CAST(strftime('%d', %1, 'start of month', '+1 month', '-1 day') AS INTEGER)").arg(date);
}

QString SqliteDialect::MonthDay(const QString& monthIndex, const QString& day) const
{
    const QString index = QStringLiteral("CAST(%1 AS INTEGER)").arg(monthIndex);
    const QString first = QStringLiteral("printf('%04d-%02d-01', %1 / 12, %1 % 12 + 1)").arg(index);
    const QString last = QStringLiteral("CAST(strftime('%d', %1, '+1 month', '-1 day') AS INTEGER)").arg(first);
    return QStringLiteral("date(%1, printf('+%d days', min(CAST(%2 AS INTEGER), %3) - 1))").arg(first, day, last);
}

QString SqliteDialect::Floor(const QString& value) const
{
    // The whole part is toward zero; a negative fraction goes one lower.
    return QStringLiteral("(%2 - (CASE WHEN (%1) < %2 THEN 1 ELSE 0 END))").arg(value, Trunc(value));
}

QString SqliteDialect::Least(const QString& a, const QString& b) const
{
    return QStringLiteral("min(%1, %2)").arg(a, b);
}

// SQLite folds no subquery that has a LIMIT into a join.
QString SqliteDialect::KeptApart() const
{
    return QStringLiteral(" LIMIT -1");
}

QString SqliteDialect::Greatest(const QString& a, const QString& b) const
{
    return QStringLiteral("max(%1, %2)").arg(a, b);
}

QString SqliteDialect::Trunc(const QString& value) const
{
    return QStringLiteral("CAST(%1 AS INTEGER)").arg(value);
}

QString SqliteDialect::Cents(const QString& value) const
{
    return QStringLiteral("CENTS(%1)").arg(value);
}

QString SqliteDialect::CentsSnapped(const QString& value) const
{
    // The number of cents, snapped to six places first so that the binary
    // representation (2.345 stored as 2.34499...) does not decide the tie.
    return QStringLiteral("abs(round((%1) * 100, 6))").arg(value);
}

QString SqliteDialect::CentsFromSnapped(const QString& value, const QString& snapped) const
{
    const QString whole = Trunc(snapped);
    return QStringLiteral("(%1)").arg(HalfEvenCents(value, snapped, whole, QStringLiteral("%1 % 2").arg(whole)));
}

QString SqliteDialect::Differs(const QString& a, const QString& b) const
{
    return QStringLiteral("(%1) IS NOT (%2)").arg(a, b);
}

} // namespace db
