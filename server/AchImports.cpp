/*
 * Keeps the record of imported ACH return files: creates its table on demand, looks up a file by
 * its hash, and adds a row for a posted one. The table must exist before the lookup or the insert
 * runs, so EnsureAchImports comes first. No transaction is opened here; the caller's covers the
 * work.
 */
#include "server/AchImports.h"

#include "server/engine/EngineObjects.h"
#include "server/engine/EngineSql.h"

namespace server {

void EnsureAchImports(db::Database& database)
{
    const engine::EngineSql sql(database);
    // Looked up first, as the engine's own tables are: a CREATE ... IF NOT
    // EXISTS would still lock on PostgreSQL.
    if (engine::EngineObjectExists(sql, QStringLiteral("table"), QStringLiteral("ACHIMPORTS"))) return;
    // PostgreSQL gets sized text and a real date column; the other engine keeps all but the row
    // count as TEXT.
    const bool pg = sql.Postgres();
    sql.Exec(QStringLiteral("CREATE TABLE ACHIMPORTS (FILEHASH %1 NOT NULL PRIMARY KEY, FILENAME %2 NOT NULL, "
                            "IMPORTDATE %3 NOT NULL, ROWSPOSTED INTEGER NOT NULL)")
                 .arg(pg ? QStringLiteral("VARCHAR(64)") : QStringLiteral("TEXT"),
                      pg ? QStringLiteral("VARCHAR(255)") : QStringLiteral("TEXT"),
                      pg ? QStringLiteral("DATE") : QStringLiteral("TEXT")));
}

QDate AchImportDate(db::Database& database, const QString& hash)
{
    const engine::EngineSql sql(database);
    return sql.Scalar(QStringLiteral("SELECT IMPORTDATE FROM ACHIMPORTS WHERE FILEHASH = :HASH"),
                      {{QStringLiteral("HASH"), hash}})
        .toDate();
}

void RecordAchImport(db::Database& database, const QString& hash, const QString& fileName, const QDate& day,
                     int rowsPosted)
{
    const engine::EngineSql sql(database);
    // A plain insert: a second row with the same hash breaks the primary key and fails. The
    // dialect writes the date's placeholder, whose name must match the DAY bound below.
    sql.Exec(QStringLiteral("INSERT INTO ACHIMPORTS (FILEHASH, FILENAME, IMPORTDATE, ROWSPOSTED) "
                            "VALUES (:HASH, :NAME, %1, :ROWS)")
                 .arg(sql.Dialect().DateArg(QStringLiteral("DAY"))),
             {{QStringLiteral("HASH"), hash},
              {QStringLiteral("NAME"), fileName},
              {QStringLiteral("DAY"), engine::DateValue(day)},
              {QStringLiteral("ROWS"), rowsPosted}});
}

} // namespace server
