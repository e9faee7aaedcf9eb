/*
 * Builds each kind of loan database once, then hands out copies. FreshFromTemplate gets an id from
 * Ready, which works under a lock file: CurrentId reads the id from the stamp, MakeSqliteTemplates
 * builds a new set when that yields none, and EnsurePgTemplates adds the server databases under
 * the same id. The id is part of every template's name, so a new set stands beside the old one. A
 * PostgreSQL run makes the SQLite files too, since they and the stamp settle the id.
 */
#include "testsupport/Templates.h"

#include "server/CodeTableRows.h"
#include "server/Installation.h"
#include "server/LoanSchema.h"
#include "server/RecordProcedures.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#ifndef LOANS_TEST_TEMPLATE_DIR
#error "LOANS_TEST_TEMPLATE_DIR names the folder of the test run's templates"
#endif

namespace testsupport {
namespace {

const QString kStamp = QStringLiteral("stamp");

QString TemplateFolder() { return QStringLiteral(LOANS_TEST_TEMPLATE_DIR); }

QString KindName(Template kind) { return kind == Template::LoanSchema ? QStringLiteral("schema") : QStringLiteral("install"); }

QString PgTemplateName(const QString& id, Template kind) { return QStringLiteral("loans_template_%1_%2").arg(id, KindName(kind)); }

bool PgDatabaseExists(const QString& name)
{
    // NAME is generated here (letters, digits and underscores), never outside input.
    return TestConnection::OnServer(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(name)).isValid();
}

// The schema and the code-table rows, in one transaction.
void FillSchema(const db::ConnectionSettings& settings)
{
    // Declared before the database, which is given its address, so that it is destroyed after it.
    db::ProcedureRegistry procedures;
    server::RegisterAllProcedures(procedures);
    db::Database database(QStringLiteral("loans-test-template"));
    database.SetSettings(settings);
    database.SetCatalog(&server::LoanCatalog());
    database.SetProcedures(&procedures);
    database.Open();
    {
        db::TransactionGuard guard(database);
        server::CreateSchema(database);
        server::SeedCodeTables(database);
        guard.Commit();
    }
    // PostgreSQL refuses CREATE DATABASE ... TEMPLATE while another session is connected to the
    // template, and the SQLite file is copied right after this, so the connection must be gone by
    // then.
    database.Close();
}

// What `loansdb init` makes, in FOLDER, on the database SETTINGS names.
void FillInstallation(const db::ConnectionSettings& settings, const QString& folder)
{
    // The alias comes first: InitialiseDatabase is given the folder but no settings.
    db::SaveAlias(settings, QStringLiteral("LOANS"), folder);
    server::InitialiseDatabase(folder, QString::fromLatin1(kTemplateAdminId), QString::fromLatin1(kTemplateAdminPassword),
                               server::MissingDatabase::Create);
}

void Fill(Template kind, const db::ConnectionSettings& settings, const QString& folder)
{
    if (kind == Template::LoanSchema) FillSchema(settings);
    else FillInstallation(settings, folder);
}

// The id of the run's templates ("" when there are none yet): the stamp file
// holds it and the day they were made; they are stale when older than this
// program or made on another day.
QString CurrentId()
{
    QFile stamp(QDir(TemplateFolder()).filePath(kStamp));
    if (!stamp.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(stamp.readAll()).split(QLatin1Char('\n'));
    // A whole stamp splits into three parts, the id, the day and an empty rest after the last
    // newline; fewer than two means it was cut short and counts as none.
    if (lines.size() < 2 || lines[1] != QDate::currentDate().toString(Qt::ISODate)) return {};
    const QDateTime made = QFileInfo(stamp).lastModified();
    if (made < QFileInfo(QCoreApplication::applicationFilePath()).lastModified()) return {};
    return lines[0];
}

QString SqliteTemplateFile(const QString& id, Template kind)
{
    return QDir(TemplateFolder()).filePath(QStringLiteral("%1-%2.db").arg(id, KindName(kind)));
}

// Makes a new set of SQLite templates and a new stamp; removes the files of
// older sets (not the previous one, which a program may still be copying).
QString MakeSqliteTemplates()
{
    // Milliseconds 1700000012345 leave 12345, and a random 7 makes the id "123457". Leading zeros
    // are dropped, so ids differ in length and one may begin with another; the "-" after the id in
    // file names keeps them apart.
    const QString id = QStringLiteral("%1%2")
                           .arg(QDateTime::currentMSecsSinceEpoch() % 100000000)
                           .arg(QRandomGenerator::global()->bounded(1000));
    for (Template kind : {Template::LoanSchema, Template::Installation}) {
        // Deleted with its contents at the end of each round, so the finished file has to be
        // copied out before that.
        QTemporaryDir work(QDir(TemplateFolder()).filePath(QStringLiteral("work-XXXXXX")));
        if (!work.isValid()) throw db::DatabaseError(QStringLiteral("Cannot create a template folder: %1").arg(work.errorString()));
        db::ConnectionSettings s;
        s.driver = QStringLiteral("sqlite");
        s.file = QDir(work.path()).filePath(QStringLiteral("LOANS.db"));
        Fill(kind, s, work.path());
        // QFile::copy does not overwrite, so a file already bearing this name would make the copy
        // fail.
        QFile::remove(SqliteTemplateFile(id, kind));
        if (!QFile::copy(s.file, SqliteTemplateFile(id, kind)))
            throw db::DatabaseError(QStringLiteral("Cannot write the template %1").arg(SqliteTemplateFile(id, kind)));
    }
    QFile stamp(QDir(TemplateFolder()).filePath(kStamp));
    QString previous;
    if (stamp.open(QIODevice::ReadOnly)) {
        previous = QString::fromUtf8(stamp.readLine()).trimmed();
        stamp.close();
    }
    const QDir folder(TemplateFolder());
    // With a previous id of 1234 and a new one of 5678, 1234-schema.db and 5678-schema.db stay and
    // 42-schema.db goes; without a previous id only the new set stays.
    for (const QString& file : folder.entryList({QStringLiteral("*.db")}, QDir::Files))
        if (!file.startsWith(id + QLatin1Char('-')) && (previous.isEmpty() || !file.startsWith(previous + QLatin1Char('-'))))
            QFile::remove(folder.filePath(file));
    // Written only after both templates are in place: if a build throws, the old stamp remains,
    // CurrentId rejects it again and the next caller starts over.
    if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::DatabaseError(QStringLiteral("Cannot write %1").arg(stamp.fileName()));
    stamp.write((id + QLatin1Char('\n') + QDate::currentDate().toString(Qt::ISODate) + QLatin1Char('\n')).toUtf8());
    return id;
}

// The PostgreSQL templates of ID on the server, made when missing.
void EnsurePgTemplates(const QString& id)
{
    for (Template kind : {Template::LoanSchema, Template::Installation}) {
        const QString name = PgTemplateName(id, kind);
        if (PgDatabaseExists(name)) continue;
        const db::ConnectionSettings s = db::DialectFor(QStringLiteral("postgres")).CreateDatabase(TestConnection::PostgresServer(), name);
        try {
            QTemporaryDir work;
            Fill(kind, s, work.path());
        } catch (...) {
            // The database's name is all that the check above goes by, so a half-filled one left
            // behind would pass for a finished template.
            db::DialectFor(QStringLiteral("postgres")).DropDatabase(s);
            throw;
        }
    }
}

// The id of templates that are there and current, made under the lock when
// they are not.
QString Ready(const QString& driver)
{
    if (!QDir().mkpath(TemplateFolder()))
        throw db::DatabaseError(QStringLiteral("Cannot create %1").arg(TemplateFolder()));
    QLockFile lock(QDir(TemplateFolder()).filePath(QStringLiteral("lock")));
    // Zero keeps a lock from going stale by age; under Qt's default of 30 seconds a slow build
    // could lose its lock to a waiting program.
    lock.setStaleLockTime(0);
    if (!lock.lock()) throw db::DatabaseError(QStringLiteral("Cannot lock the test templates in %1").arg(TemplateFolder()));
    // Read only once the lock is held, so a program that waited finds the set the first one just
    // made instead of building another.
    QString id = CurrentId();
    if (id.isEmpty()) id = MakeSqliteTemplates();
    if (driver == QLatin1String("postgres")) EnsurePgTemplates(id);
    return id;
}

} // namespace

std::unique_ptr<TestDatabase> FreshFromTemplate(const QString& driver, Template kind, const QString& folder)
{
    TestConnection::EnsureApplication();
    if (driver != QLatin1String("sqlite") && driver != QLatin1String("postgres"))
        throw db::DatabaseError(QStringLiteral("Unknown test database driver \"%1\"").arg(driver));
    // Processes that built their templates once keep using them.
    static QString id;
    // Kept apart from the id: a process that began with SQLite has an id but must still go through
    // Ready once for the server's templates.
    static bool pgReady = false;
    if (id.isEmpty() || (driver == QLatin1String("postgres") && !pgReady)) {
        id = Ready(driver);
        if (driver == QLatin1String("postgres")) pgReady = true;
    }
    std::unique_ptr<TestDatabase> fresh;
    if (driver == QLatin1String("sqlite")) {
        if (folder.isEmpty()) {
            fresh = TestConnection::Fresh(driver);
        } else {
            db::ConnectionSettings s;
            s.driver = driver;
            s.file = QDir(folder).filePath(QStringLiteral("LOANS.db"));
            fresh = std::make_unique<TestDatabase>(s, QString());
        }
        const QString file = fresh->Settings().file;
        // Fails as well when the file already exists, so a caller's folder must not yet hold a
        // LOANS.db.
        if (!QFile::copy(SqliteTemplateFile(id, kind), file))
            throw db::DatabaseError(QStringLiteral("Cannot copy the template %1").arg(SqliteTemplateFile(id, kind)));
        // The copy keeps the template's permissions; the tests write to it.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else {
        fresh = TestConnection::FreshCopy(PgTemplateName(id, kind), folder.isEmpty());
    }
    // Only the database was copied, and the alias saved during the build named the template
    // itself, so each copy needs an alias of its own.
    if (kind == Template::Installation)
        db::SaveAlias(fresh->Settings(), QStringLiteral("LOANS"), folder.isEmpty() ? fresh->Folder() : folder);
    return fresh;
}

} // namespace testsupport
