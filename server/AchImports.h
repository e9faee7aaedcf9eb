#pragma once
// ACHIMPORTS, a table of our own (like the engine's working tables, not one
// of the loan database's named tables): one row per ACH return file the
// returns import has posted, keyed by the SHA-256 of the file's bytes. The
// import writes it in the transaction of its rows, so a file is posted once
// also when the program dies between the commit and the file's move.
//
//   FILEHASH    the SHA-256 of the file, 64 hexadecimal digits (the key)
//   FILENAME    the file's name as it was found
//   IMPORTDATE  the day of the import
//   ROWSPOSTED  the journal rows it posted
#include <QDate>
#include <QString>

namespace db {
class Database;
}

namespace server {

// Creates ACHIMPORTS when the database lacks it, in the caller's
// transaction (a database made before the table gets it at its first import).
void EnsureAchImports(db::Database& database);
// The day the file of HASH was imported; invalid when it never was.
QDate AchImportDate(db::Database& database, const QString& hash);
void RecordAchImport(db::Database& database, const QString& hash, const QString& fileName, const QDate& day,
                     int rowsPosted);

} // namespace server
