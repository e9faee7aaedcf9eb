#include "platform/db/sqlite/SqliteDialect.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Values.h"
#include "platform/db/sqlite/SqliteCaseFunctions.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

#include <unistd.h>

namespace db {

namespace {

// The page cache a connection may fill, in KiB: twice the database as it
// stands when opened (room for what the runs add meanwhile), at least
// 64 MiB, and at most a quarter of the physical memory or 1 GiB, whichever
// is less. SQLite takes a page only as it is read, so a small database
// never fills it.
qint64 CacheKiB(QSqlQuery& q)
{
    qint64 bytes = 0;
    if (q.exec(QStringLiteral("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()")) &&
        q.next())
        bytes = q.value(0).toLongLong();
    q.finish();
    const qint64 floorKiB = 64 * 1024, ceilingKiB = 1024 * 1024;
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    const qint64 quarterKiB = pages > 0 && pageSize > 0 ? qint64(pages) * pageSize / 4 / 1024 : floorKiB;
    const qint64 bound = std::max(floorKiB, std::min(ceilingKiB, quarterKiB));
    return std::clamp(2 * bytes / 1024, floorKiB, bound);
}

} // namespace

QString SqliteDialect::Name() const { return QStringLiteral("sqlite"); }
QString SqliteDialect::QtDriver() const { return QStringLiteral("QSQLITE"); }

QString SqliteDialect::FloatTypeName() const { return QStringLiteral("REAL"); }

void SqliteDialect::Configure(QSqlDatabase& connection, const ConnectionSettings& settings) const
{
    if (settings.file.isEmpty())
        throw DatabaseError(QStringLiteral("The setting database (the database file) is empty"));
    const QFileInfo info(settings.file);
    if (!info.dir().exists())
        throw DatabaseError(QStringLiteral("The database file %1 cannot be opened: its folder does not exist")
                                .arg(settings.file));
    if (info.exists() && !info.isFile())
        throw DatabaseError(QStringLiteral("The database file %1 cannot be opened: it is not a file")
                                .arg(settings.file));
    // Opening would create a missing file: a mistyped setting or a moved
    // file must never become a new, empty database that desks post into.
    const QString named = settings.source.isEmpty()
                              ? QString()
                              : QStringLiteral(" (the setting database of %1)").arg(settings.source);
    if (!info.exists() && !settings.createIfMissing)
        throw DatabaseError(QStringLiteral("The database file %1%2 does not exist. Correct the setting or put the "
                                           "file back; loansdb init --new creates a new, empty database there")
                                .arg(settings.file, named));
    // A file of 0 bytes (and nothing in its write-ahead log) holds no
    // database yet: it counts as missing.
    if (info.isFile() && info.size() == 0 && QFileInfo(settings.file + QStringLiteral("-wal")).size() == 0 &&
        !settings.createIfMissing)
        throw DatabaseError(QStringLiteral("The database file %1%2 is empty (0 bytes). Correct the setting or put the "
                                           "file back; loansdb init --new creates a new, empty database there")
                                .arg(settings.file, named));
    if (info.exists() && !info.isReadable())
        throw DatabaseError(QStringLiteral("The database file %1%2 cannot be read: check its owner and mode")
                                .arg(settings.file, named));
    connection.setDatabaseName(settings.file);
    // Another desk writing makes this one wait a while instead of failing at once.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(settings.busyTimeoutMs);
    if (settings.readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    connection.setConnectOptions(options);
}

namespace {

qint64 PragmaValue(QSqlQuery& q, const QString& pragma)
{
    if (!q.exec(QStringLiteral("PRAGMA ") + pragma) || !q.next()) throw DatabaseError(q.lastError().text());
    const qint64 value = q.value(0).toLongLong();
    q.finish();
    return value;
}

void SetPragma(QSqlQuery& q, const QString& pragma, qint64 setting)
{
    // A number SQLite gave or the layer holds, never outside input.
    if (!q.exec(QStringLiteral("PRAGMA %1=%2").arg(pragma).arg(setting))) throw DatabaseError(q.lastError().text());
}

} // namespace

QVariant SqliteDialect::BoundReadMemory(QSqlDatabase& connection, int kib) const
{
    QSqlQuery q(connection);
    // cache_size is KiB when negative, pages when positive. Lowering it
    // frees the pages beyond the new bound at once.
    const qint64 cache = PragmaValue(q, QStringLiteral("cache_size"));
    const qint64 cacheKiB = cache < 0 ? -cache : cache * PragmaValue(q, QStringLiteral("page_size")) / 1024;
    if (cacheKiB > kib) SetPragma(q, QStringLiteral("cache_size"), -qint64(kib));
    // Kept in memory (temp_store 2), a sort holds every row it sorts, however
    // large the cache; in a temporary file it keeps as much as the cache in
    // memory and the rest on the disk. The setting cannot change while a
    // transaction uses temporary tables (the layer makes none): it stays.
    const qint64 tempStore = PragmaValue(q, QStringLiteral("temp_store"));
    if (tempStore == 2 && !q.exec(QStringLiteral("PRAGMA temp_store=FILE")))
        qWarning().noquote() << QStringLiteral("A report's sorts stay in memory: %1").arg(q.lastError().text());
    return QVariantList{cache, tempStore};
}

void SqliteDialect::RestoreReadMemory(QSqlDatabase& connection, const QVariant& setting) const
{
    const QVariantList before = setting.toList();
    QSqlQuery q(connection);
    SetPragma(q, QStringLiteral("cache_size"), before.value(0).toLongLong());
    if (PragmaValue(q, QStringLiteral("temp_store")) != before.value(1).toLongLong())
        SetPragma(q, QStringLiteral("temp_store"), before.value(1).toLongLong());
}

QString SqliteDialect::BeginStatement(TransactionMode mode) const
{
    // IMMEDIATE takes the write lock now, waiting up to the busy timeout; a
    // deferred transaction would fail at its first write instead of waiting.
    return mode == TransactionMode::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

DatabaseErrorKind SqliteDialect::Classify(const QSqlError& error) const
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;  // the primary result code
    const QString text = error.databaseText();
    if ((numeric && (code == 5 || code == 6)) || text.contains(QLatin1String("database is locked")) ||
        text.contains(QLatin1String("database table is locked")))
        return DatabaseErrorKind::Busy;
    if (text.contains(QLatin1String("UNIQUE constraint failed"))) return DatabaseErrorKind::DuplicateKey;
    return DatabaseErrorKind::Other;
}

void SqliteDialect::AfterOpen(QSqlDatabase& connection, const ConnectionSettings& settings) const
{
    QSqlQuery q(connection);
    // Both touch the file, so a file that is not a database fails here; a
    // read-only connection leaves the journal as the writers set it.
    const QString first = settings.readOnly ? QStringLiteral("SELECT count(*) FROM sqlite_master")
                                            : QStringLiteral("PRAGMA journal_mode=WAL");
    // A page cache sized from the database (CacheKiB; SQLite's own is
    // 2 MiB): the daily run reads the loans several times over, and 100,000
    // loans fill some 26 MiB, which a cache smaller than the book reads back
    // from the file on every pass. Sorts, groupings and the undo of a
    // statement over many rows are kept in memory: in temporary files, the
    // daily run over 100,000 loans wrote some 60 MB a day to them.
    if (!q.exec(first) || !q.exec(QStringLiteral("PRAGMA foreign_keys=ON")) ||
        !q.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(CacheKiB(q))) ||
        !q.exec(QStringLiteral("PRAGMA temp_store=MEMORY")))
        throw DatabaseError(q.lastError().text());
    // Searches that ignore case find "MÜLLER" from "müller", as on
    // PostgreSQL; CENTS and the program's own functions for its statements.
    RegisterFunctions(connection);
}

QVariant SqliteDialect::ToStorage(FieldType type, const QVariant& value) const
{
    const QVariant v = NormalizeValue(type, value);
    if (!v.isValid()) return {};
    switch (type) {
    case FieldType::Date: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case FieldType::Boolean: return v.toBool() ? 1 : 0;
    case FieldType::FixedChar: return TrimFixed(v.toString());
    default: return v;
    }
}

QVariant SqliteDialect::FromStorage(FieldType type, const QVariant& value) const
{
    return NormalizeValue(type, value);
}

QString SqliteDialect::Describe(const ConnectionSettings& settings) const
{
    return QStringLiteral("the database file %1").arg(settings.file);
}

ConnectionSettings SqliteDialect::CreateDatabase(const ConnectionSettings& server, const QString& name) const
{
    ConnectionSettings s = server;
    s.driver = Name();
    const QString folder = QFileInfo(server.file).isDir() ? server.file : QFileInfo(server.file).absolutePath();
    s.file = QDir(folder).filePath(name + QStringLiteral(".db"));
    return s;
}

void SqliteDialect::DropDatabase(const ConnectionSettings& settings) const
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(settings.file + QString::fromLatin1(suffix));
}


QString SqliteDialect::LockWaitStatement(int ms, const ConnectionSettings& settings) const
{
    // A number the layer holds, never outside input.
    return QStringLiteral("PRAGMA busy_timeout = %1").arg(ms < 0 ? settings.busyTimeoutMs : ms);
}

} // namespace db
