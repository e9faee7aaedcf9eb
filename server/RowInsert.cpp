/*
 * Builds a one-row INSERT from a table definition and runs it, sending each value through the
 * conversion that callers also use alone to match stored keys, as COMMENT does for its DELETE.
 * Column and width checks finish before the statement runs, so a refused value writes nothing.
 */
#include "server/RowInsert.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Values.h"

namespace server {
namespace {

bool IsText(db::FieldType type)
{
    return type == db::FieldType::String || type == db::FieldType::FixedChar;
}

} // namespace

QVariant StorageValue(db::Database& database, const db::ColumnDef& column, const QVariant& value)
{
    const QVariant v = db::NormalizeValue(column.type, value);
    // Nulls leave here, before toString() below would turn them into strings.
    if (!IsText(column.type) || db::IsNullValue(v)) return database.GetDialect().ToStorage(column.type, v);
    QString text = v.toString();
    if (column.type == db::FieldType::FixedChar) text = db::TrimFixed(text);
    // A size of 0 sets no limit. With size 3, a String "AB" plus three blanks becomes "AB" plus
    // one, while "ABCD" throws.
    if (column.size > 0 && text.size() > column.size) {
        // Blanks past the width carry nothing (callers pad some values with
        // blanks); real characters that do not fit are refused, never cut.
        if (text.mid(column.size).trimmed().isEmpty())
            text.truncate(column.size);
        else
            throw db::DatabaseError(QStringLiteral("Value for %1 is longer than %2 characters")
                                        .arg(column.name)
                                        .arg(column.size));
    }
    return database.GetDialect().ToStorage(column.type, text);
}

void InsertRow(db::Database& database, const db::TableDef& table, const QStringList& columns,
               const QVariantList& values, OnExistingKey onExisting)
{
    QStringList marks;
    QVariantList bound;
    for (int i = 0; i < columns.size(); ++i) {
        const db::ColumnDef* column = table.Column(columns[i]);
        if (!column)
            throw db::DatabaseError(QStringLiteral("Column %1 is not in table %2").arg(columns[i], table.name));
        marks << QStringLiteral("?");
        // A values list shorter than the columns binds null for the rest; surplus values are
        // ignored.
        bound << StorageValue(database, *column, i < values.size() ? values[i] : QVariant());
    }
    // Names come from the catalog, never from input; values are all bound.
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table.name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // With no conflict target named, a clash on any unique index drops the row, not just one on
    // the primary key.
    if (onExisting == OnExistingKey::Keep) sql += QStringLiteral(" ON CONFLICT DO NOTHING");
    database.ExecSQL(sql, bound);
}

} // namespace server
