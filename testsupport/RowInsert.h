#pragma once
// One row put straight into a table of the loan database by a test fixture:
// the table and its columns checked against the schema's catalogue, every
// value bound (the server's one insert path, server/RowInsert.h).
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace testsupport {

using ColumnValues = std::vector<std::pair<QString, QVariant>>;

// Throws db::DatabaseError for a table or column the catalogue does not hold.
void InsertRow(db::Database& database, const QString& table, const ColumnValues& values);

} // namespace testsupport
