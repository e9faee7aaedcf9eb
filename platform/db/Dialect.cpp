#include "platform/db/Dialect.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/postgres/PostgresDialect.h"
#include "platform/db/sqlite/SqliteDialect.h"

namespace db {

QString Dialect::ColumnType(const ColumnDef& column) const
{
    switch (column.type) {
    case FieldType::String:
    case FieldType::FixedChar:
        return column.size > 0 ? QStringLiteral("VARCHAR(%1)").arg(column.size) : QStringLiteral("TEXT");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::Float:
    case FieldType::Money: return FloatTypeName();
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    }
    return QStringLiteral("TEXT");
}

QStringList Dialect::CreateTableStatements(const TableDef& table) const
{
    QStringList columns;
    for (const ColumnDef& c : table.columns) {
        const bool key = table.primaryKey.contains(c.name, Qt::CaseInsensitive);
        columns << QStringLiteral("%1 %2%3").arg(c.name, ColumnType(c),
                                                 c.required || key ? QStringLiteral(" NOT NULL") : QString());
    }
    if (!table.primaryKey.isEmpty())
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(", "));
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (%2)%3").arg(table.name, columns.join(", "), TableOptions(table));
    for (const IndexDef& index : table.indexes)
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, table.name,
                               index.columns.join(", "));
    const QString keyOrder = KeyOrderIndex(table);
    if (!keyOrder.isEmpty()) statements << keyOrder;
    const QString keyCase = KeyCaseIndex(table);
    if (!keyCase.isEmpty()) statements << keyCase;
    return statements;
}

QString Dialect::IntArg(const QString& name) const
{
    return QStringLiteral("CAST(:%1 AS INTEGER)").arg(name);
}

QString Dialect::FloatArg(const QString& name) const
{
    return QStringLiteral("CAST(:%1 AS DOUBLE PRECISION)").arg(name);
}

QString Dialect::AddMonths(const QString& date, const QString& months, const QString& day) const
{
    return MonthDay(QStringLiteral("%1 + CAST(%2 AS INTEGER)").arg(YearMonthIndex(date), months), day);
}

QString Dialect::HalfEvenCents(const QString& value, const QString& cents, const QString& whole,
                               const QString& parity)
{
    const QString rounded = QStringLiteral("(%2 + CASE WHEN %1 - %2 > 0.5 THEN 1 WHEN %1 - %2 < 0.5 THEN 0 "
                                           "ELSE %3 END)")
                                .arg(cents, whole, parity);
    const QString sign = QStringLiteral("(CASE WHEN (%1) < 0 THEN -1 ELSE 1 END)").arg(value);
    return QStringLiteral("%1 * %2 / 100.0").arg(sign, rounded);
}

QString Dialect::Cents(const QString& value) const
{
    return WrittenOutCents(value);
}

QString Dialect::WrittenOutCents(const QString& value) const
{
    // Below 100,000 the hundredfold amount in floating point is within a
    // hundred-millionth of a cent of the decimal value (and of the value the
    // exact way snaps to six places, within half a millionth): one more than
    // a millionth of a cent from a half rounds the same both ways, to the
    // nearest cent. (0 - n keeps a negative amount that rounds to 0 from
    // becoming -0.)
    const QString hundredfold = QStringLiteral("abs(%1) * 100").arg(value);
    const QString clear = QStringLiteral("abs(%1 - %2 - 0.5) > 0.000001 AND abs(%3) < 100000")
                              .arg(hundredfold, Trunc(hundredfold), value);
    const QString nearest = Trunc(hundredfold + QStringLiteral(" + 0.5"));
    return QStringLiteral("(CASE WHEN %1 THEN (CASE WHEN (%2) < 0 THEN 0 - %3 ELSE %3 END) / 100.0 ELSE %4 END)")
        .arg(clear, value, nearest, CentsFromSnapped(value, CentsSnapped(value)));
}

const Dialect& DialectFor(const QString& driver)
{
    // Never destroyed: connections and test databases may still be closed or
    // dropped by clean-up that runs at program exit, after function-local
    // statics are gone.
    static const Dialect* const sqlite = new SqliteDialect;
    static const Dialect* const postgres = new PostgresDialect;
    if (driver.compare(sqlite->Name(), Qt::CaseInsensitive) == 0) return *sqlite;
    if (driver.compare(postgres->Name(), Qt::CaseInsensitive) == 0) return *postgres;
    throw DatabaseError(QStringLiteral("Unknown database driver \"%1\" in the setting driver (sqlite or postgres)")
                            .arg(driver));
}

} // namespace db
