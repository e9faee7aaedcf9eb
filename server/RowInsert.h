#pragma once
// Inserting one row of a catalog table with every value bound: the one path by
// which the seeding and the record procedures write.
#include "platform/db/Schema.h"

#include <QStringList>
#include <QVariantList>

namespace db {
class Database;
}

namespace server {

enum class OnExistingKey {
    Fail,  // a row with the same key is a database error (key violation)
    Keep,  // the row already there stays, the new one is dropped
};

// The value as DATABASE stores it in COLUMN: converted to the column's kind,
// fixed-width text without its trailing blanks, and text checked against the
// width (trailing blanks past the width are dropped; anything else that does
// not fit throws db::DatabaseError naming the column).
QVariant StorageValue(db::Database& database, const db::ColumnDef& column, const QVariant& value);

// INSERT INTO TABLE (COLUMNS) VALUES (?, ...), the values bound in order.
// Throws db::DatabaseError for a column the table does not have.
void InsertRow(db::Database& database, const db::TableDef& table, const QStringList& columns,
               const QVariantList& values, OnExistingKey onExisting = OnExistingKey::Fail);

} // namespace server
