/*
 * Turns date, rounding and comparison operations into SQLite expression text. The expression
 * methods take SQL fragments and return a larger fragment; nothing is computed in C++, so the
 * database evaluates the result for each row. Some paste an argument more than once, as
 * YearMonthIndex and Floor do, so a fragment holding a positional ? would need its value bound
 * again.
 */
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
    QVariant BoundReadMemory(QSqlDatabase& connection, int kib) const override;
    void RestoreReadMemory(QSqlDatabase& connection, const QVariant& setting) const override;
    QString BeginStatement(TransactionMode mode) const override;
    DatabaseErrorKind Classify(const QSqlError& error) const override;
    QString LockWaitStatement(int ms, const ConnectionSettings& settings) const override;
    QVariant ToStorage(FieldType type, const QVariant& value) const override;
    QVariant FromStorage(FieldType type, const QVariant& value) const override;
    QString Describe(const ConnectionSettings& settings) const override;
    ConnectionSettings CreateDatabase(const ConnectionSettings& server, const QString& name) const override;
    void DropDatabase(const ConnectionSettings& settings) const override;
    QString DateArg(const QString& name) const override;
    QString DaysBetween(const QString& later, const QString& earlier) const override;
    // The sign is always written, since it becomes part of SQLite's date modifier: 3 gives '+3
    // days', -3 gives '-3 days'.
    QString AddDays(const QString& date, const QString& days) const override;
    // Takes the index YearMonthIndex yields, year * 12 + month - 1, and caps the day at the
    // month's length: 24289 with day 31 gives 2024-02-29.
    QString MonthDay(const QString& monthIndex, const QString& day) const override;
    QString DayOf(const QString& date) const override;
    QString YearMonthIndex(const QString& date) const override;
    QString LastDayOfMonth(const QString& date) const override;
    QString Floor(const QString& value) const override;
    // SQLite's two-argument min, like the max in Greatest, yields NULL as soon as one side is
    // NULL.
    QString Least(const QString& a, const QString& b) const override;
    QString Greatest(const QString& a, const QString& b) const override;
    // A suffix for the end of a subquery, hence its leading blank; a limit of -1 drops no rows.
    QString KeptApart() const override;
    QString Trunc(const QString& value) const override;
    QString Cents(const QString& value) const override;
    // The sign is lost here: 2.345 and -2.345 both give 234.5, which is why CentsFromSnapped also
    // takes the original value.
    QString CentsSnapped(const QString& value) const override;
    QString CentsFromSnapped(const QString& value, const QString& snapped) const override;
    // IS NOT treats NULL as a value: two NULLs do not differ, NULL and 5 do, and the result is
    // never NULL.
    QString Differs(const QString& a, const QString& b) const override;
};

} // namespace db
