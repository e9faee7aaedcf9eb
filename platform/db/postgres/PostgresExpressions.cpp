// PostgreSQL: real DATE arithmetic; date_part rather than EXTRACT, which
// gives a numeric and costs more.
#include "platform/db/postgres/PostgresDialect.h"

namespace db {

QString PostgresDialect::DateArg(const QString& name) const
{
    // The cast gives the bound value a type, so PostgreSQL need not infer one from the arithmetic
    // around it.
    return QStringLiteral("CAST(:%1 AS DATE)").arg(name);
}

QString PostgresDialect::DaysBetween(const QString& later, const QString& earlier) const
{
    // Two DATE operands give a whole number of days; timestamps would give an interval. The
    // parentheses keep compound operands together.
    return QStringLiteral("((%1) - (%2))").arg(later, earlier);
}

QString PostgresDialect::AddDays(const QString& date, const QString& days) const
{
    // PostgreSQL adds only an INTEGER to a DATE as days, hence the cast.
    return QStringLiteral("((%1) + CAST(%2 AS INTEGER))").arg(date, days);
}

QString PostgresDialect::DayOf(const QString& date) const
{
    return QStringLiteral("CAST(date_part('day', %1) AS INTEGER)").arg(date);
}

QString PostgresDialect::YearMonthIndex(const QString& date) const
{
    // Months counted from zero, so consecutive months differ by 1 across a year's end: March 2024
    // is 2024 * 12 + 3 - 1 = 24290. MonthDay reverses this.
    return QStringLiteral("(CAST(date_part('year', %1) AS INTEGER) * 12 + CAST(date_part('month', %1) AS INTEGER) - 1)")
        .arg(date);
}

QString PostgresDialect::LastDayOfMonth(const QString& date) const
{
    // Goes to the first of the month, on to the next month and back a day, so leap years need no
    // case: February 2024 gives 29.
    return QStringLiteral(
               "CAST(date_part('day', date_trunc('month', %1) + INTERVAL '1 month' - INTERVAL '1 day') AS INTEGER)")
        .arg(date);
}

// A day past the month's end is held to its last day. Index 24289 with day 31 starts at
// 2024-02-01, takes LEAST(31, 29) - 1 = 28 days and gives 2024-02-29. There is no lower bound: day
// 0 falls on the last day of the month before.
QString PostgresDialect::MonthDay(const QString& monthIndex, const QString& day) const
{
    const QString index = QStringLiteral("CAST(%1 AS INTEGER)").arg(monthIndex);
    // The space in "% 12" matters: without it arg() would take the modulo for a placeholder.
    const QString first = QStringLiteral("make_date(%1 / 12, %1 % 12 + 1, 1)").arg(index);
    const QString last =
        QStringLiteral("CAST(date_part('day', %1 + INTERVAL '1 month' - INTERVAL '1 day') AS INTEGER)").arg(first);
    return QStringLiteral("(%1 + (LEAST(CAST(%2 AS INTEGER), %3) - 1))").arg(first, day, last);
}

QString PostgresDialect::Floor(const QString& value) const
{
    // FLOOR goes down for negatives too, -2.5 giving -3, where Trunc gives -2.
    return QStringLiteral("CAST(FLOOR(%1) AS INTEGER)").arg(value);
}

QString PostgresDialect::Least(const QString& a, const QString& b) const
{
    // PostgreSQL's LEAST skips nulls and is null only when both arguments are; GREATEST does the
    // same.
    return QStringLiteral("LEAST(%1, %2)").arg(a, b);
}

// PostgreSQL pulls up no subquery that has an OFFSET.
QString PostgresDialect::KeptApart() const
{
    return QStringLiteral(" OFFSET 0");
}

QString PostgresDialect::Greatest(const QString& a, const QString& b) const
{
    return QStringLiteral("GREATEST(%1, %2)").arg(a, b);
}

QString PostgresDialect::Trunc(const QString& value) const
{
    return QStringLiteral("TRUNC(%1)").arg(value);
}

QString PostgresDialect::CentsSnapped(const QString& value) const
{
    // The number of cents, snapped to six places first so that the binary
    // representation (2.345 stored as 2.34499...) does not decide the tie.
    return QStringLiteral("ABS(ROUND(CAST(%1 AS NUMERIC) * 100, 6))").arg(value);
}

QString PostgresDialect::CentsFromSnapped(const QString& value, const QString& snapped) const
{
    // SNAPPED carries no sign, so the remainder is 0 or 1 and tells an even whole number from an
    // odd one: 234.5 has the whole part 234 and remainder 0.
    const QString whole = Trunc(snapped);
    return QStringLiteral("CAST(%1 AS DOUBLE PRECISION)")
        .arg(HalfEvenCents(value, snapped, whole, QStringLiteral("MOD(%1, 2)").arg(whole)));
}

QString PostgresDialect::Differs(const QString& a, const QString& b) const
{
    // Unlike <>, this never yields null: two nulls do not differ, and a null differs from a value.
    return QStringLiteral("(%1) IS DISTINCT FROM (%2)").arg(a, b);
}

} // namespace db
