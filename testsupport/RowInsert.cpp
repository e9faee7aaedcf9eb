/*
 * Turns a fixture's column and value pairs into the two parallel lists the server's insert takes,
 * after looking the table up in the catalogue; an unknown table throws before the database is
 * touched.
 */
#include "testsupport/RowInsert.h"

#include "platform/db/DatabaseError.h"
#include "server/LoanSchema.h"
#include "server/RowInsert.h"

#include <QStringList>
#include <QVariantList>

namespace testsupport {

void InsertRow(db::Database& database, const QString& table, const ColumnValues& values)
{
    const db::TableDef* def = server::LoanCatalog().Table(table);
    if (!def)
        throw db::DatabaseError(QStringLiteral("Table %1 is not in the loan database").arg(table));
    QStringList columns;
    QVariantList bound;
    for (const auto& [column, value] : values) {
        columns << column;
        bound << value;
    }
    server::InsertRow(database, *def, columns, bound);
}

} // namespace testsupport
