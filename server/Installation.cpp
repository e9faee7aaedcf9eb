#include "server/Installation.h"

#include "server/CodeTableRows.h"
#include "server/LoanSchema.h"
#include "server/Passwords.h"
#include "server/RecordProcedures.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/text/Exception.h"
#include "platform/text/PrivateFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace server {
namespace {

const QString kAlias = QStringLiteral("LOANS");

// Makes FOLDER the owner's only when it is made here. One already there is
// left as it is, but a folder that its group or others can read gets a
// warning in WARNINGS: it holds loans.ini and the database of one OS account.
void EnsureFolder(const QString& folder, QStringList& warnings)
{
    const QFileInfo info(folder);
    if (info.isDir()) {
        const QFileDevice::Permissions open = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (info.permissions() & open)
            warnings << QStringLiteral("The installation folder %1 can be read by its group or by others; it holds "
                                       "the loan database and its settings and should be its OS account's only "
                                       "(chmod 700 %1). Desks that share it run as that account. Nothing was "
                                       "changed there.")
                            .arg(folder);
        return;
    }
    if (!text::MakePrivateFolder(folder))
        throw db::DatabaseError(QStringLiteral("The installation folder %1 could not be created").arg(folder));
}

void EnsureAlias(const QString& folder)
{
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("loans.ini")))) return;
    db::ConnectionSettings settings;
    settings.driver = QStringLiteral("sqlite");
    settings.file = QDir(folder).filePath(QStringLiteral("LOANS.db"));
    db::SaveAlias(settings, kAlias, folder);
}

// Whether an SQLite database holds tables of any kind.
bool HoldsTables(db::Database& database)
{
    db::Query tables(database);
    tables.SetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM sqlite_master WHERE type = 'table'"));
    tables.Open();
    const bool any = tables.FieldByName(QStringLiteral("N")).AsInteger() > 0;
    tables.Close();
    return any;
}

// A PostgreSQL database whose character type is C or POSIX upper-cases ASCII
// letters only: the searches that ignore case would miss "MÜLLER" for "müller".
QString CharacterTypeWarning(db::Database& database, const QString& where)
{
    db::Query ctype(database);
    ctype.SetSQL(QStringLiteral("SELECT datctype AS CTYPE FROM pg_database WHERE datname = current_database()"));
    ctype.Open();
    const QString value = ctype.IsEmpty() ? QString() : ctype.FieldByName(QStringLiteral("CTYPE")).AsString().trimmed();
    ctype.Close();
    if (value != QLatin1String("C") && value != QLatin1String("POSIX")) return {};
    return QStringLiteral("The database %1 has LC_CTYPE %2, so UPPER there changes ASCII letters only and a search "
                          "for \"müller\" misses \"MÜLLER\". Create it on a UTF-8 locale (initdb "
                          "--encoding=UTF8 --locale=C.UTF-8, or CREATE DATABASE ... TEMPLATE template0 "
                          "ENCODING 'UTF8' LC_CTYPE 'C.UTF-8').")
        .arg(where, value);
}

bool Answers(db::Database& database)
{
    // A probe, not a look at the driver's catalogue, so it reads the same on
    // every database: the schema is there when its parameters table answers.
    try {
        db::Query probe(database);
        probe.SetSQL(QStringLiteral("SELECT COUNT(*) FROM SYSTEMPARAMETERS"));
        probe.Open();
        probe.Close();
        return true;
    } catch (const db::DatabaseError&) {
        return false;
    }
}

QString FromEnvironment(const QString& given, const char* variable)
{
    if (!given.isEmpty()) return given;
    return qEnvironmentVariable(variable);
}

// The first administrator's password: GIVEN, else LOANS_ADMIN_PASSWORD, else
// a generated one (kept in GENERATED to be shown once). It has to fit the
// login's password box, so a longer one, or one set to nothing, is refused
// before anything is created.
QString AdministratorPassword(const QString& given, QString& generated)
{
    const char* const setting = "LOANS_ADMIN_PASSWORD";
    QString password = given;
    if (password.isEmpty()) {
        if (!qEnvironmentVariableIsSet(setting)) {
            generated = GeneratePassword();
            return generated;
        }
        password = qEnvironmentVariable(setting);
        if (password.isEmpty())
            throw text::Exception(QStringLiteral(
                "LOANS_ADMIN_PASSWORD is set but empty: set it to a password of 1 to %1 characters, "
                "or unset it to have one generated").arg(kPasswordLength));
    }
    if (password.size() > kPasswordLength)
        throw text::Exception(QStringLiteral(
            "LOANS_ADMIN_PASSWORD is longer than %1 characters: the login takes at most %1, "
            "so set a shorter one, or unset it to have one generated").arg(kPasswordLength));
    return password;
}

void AddAdministrator(db::Database& database, const QString& id, const QString& password)
{
    db::ProcedureRegistry procedures;
    RegisterRecordProcedures(procedures);
    db::ProcArgs args;
    args.Add(QStringLiteral("EMPLOYEEID"), db::FieldType::String, id);
    args.Add(QStringLiteral("LASTNAME"), db::FieldType::String, QStringLiteral("Administrator"));
    args.Add(QStringLiteral("BRANCHCODE"), db::FieldType::String, QStringLiteral("      "));
    args.Add(QStringLiteral("HIREDATE"), db::FieldType::Date, QDate::currentDate());
    args.Add(QStringLiteral("ENDDATE"), db::FieldType::Date, QDate(9999, 9, 9));
    args.Add(QStringLiteral("LOANREPINDICATOR"), db::FieldType::String, QStringLiteral("N"));
    args.Add(QStringLiteral("SECURITYCODE"), db::FieldType::String, QStringLiteral("4"));
    args.Add(QStringLiteral("EMPLOYEEPASSWORD"), db::FieldType::String, password);
    procedures.Call(database, QStringLiteral("EMPLOADD"), args);
}

// PostgreSQL: each made only where missing (Dialect::KeyCaseIndex).
void AddKeyCaseIndexes(db::Database& database)
{
    db::TransactionGuard guard(database);
    for (const auto& table : LoanCatalog().tables) {
        const QString sql = database.GetDialect().KeyCaseIndex(table);
        if (!sql.isEmpty()) database.ExecSQL(sql);
    }
    guard.Commit();
}

} // namespace

bool HasLoanDatabase(const QString& folder)
{
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("loans.ini")))) return false;
    db::Database database(kAlias);
    database.SetSettings(db::LoadAlias(kAlias, folder));
    database.Open();
    const bool answers = Answers(database);
    database.Close();
    return answers;
}

Initialisation InitialiseDatabase(const QString& givenFolder, const QString& adminId, const QString& adminPassword,
                                  MissingDatabase missing)
{
    // loans.ini names the database relative to the folder: never a relative folder.
    const QString folder = QDir(givenFolder).absolutePath();
    Initialisation result;
    EnsureFolder(folder, result.warnings);
    const bool newInstallation = !QFileInfo::exists(QDir(folder).filePath(QStringLiteral("loans.ini")));
    EnsureAlias(folder);
    db::ConnectionSettings settings = db::LoadAlias(kAlias, folder);
    // Only a new installation, or one asked for, gets a new database file:
    // a mistyped or moved one is an error, never a new empty database.
    settings.createIfMissing = newInstallation || missing == MissingDatabase::Create;

    result.database = db::DialectFor(settings.driver).Describe(settings);

    db::Database database(kAlias);
    database.SetSettings(settings);
    database.SetCatalog(&LoanCatalog());
    database.Open();
    const bool sqlite = settings.driver == QLatin1String("sqlite");
    if (!sqlite) {
        const QString warning = CharacterTypeWarning(database, result.database);
        if (!warning.isEmpty()) result.warnings << warning;
    }
    if (Answers(database)) {
        // A database made by an earlier program gets the indexes it lacks.
        if (!sqlite) AddKeyCaseIndexes(database);
        database.Close();
        return result;
    }
    // Another program's file is never made into a loan database, --new or
    // not. (A PostgreSQL database without the loan tables gets them.)
    if (sqlite && HoldsTables(database)) {
        database.Close();
        throw db::DatabaseError(QStringLiteral("The database file %1 holds tables but no loan database. It was left "
                                               "as it is: move it away or correct the setting database in %2, then "
                                               "run loansdb init again")
                                    .arg(settings.file, QDir(folder).filePath(QStringLiteral("loans.ini"))));
    }

    result.adminId = FromEnvironment(adminId, "LOANS_ADMIN_ID");
    if (result.adminId.isEmpty()) result.adminId = QStringLiteral("ADMIN");
    const QString password = AdministratorPassword(adminPassword, result.generatedPassword);

    {
        db::TransactionGuard guard(database);
        CreateSchema(database);
        SeedCodeTables(database);
        AddAdministrator(database, result.adminId, password);
        guard.Commit();
    }
    database.Close();
    // The file holds the employees' password hashes: the owner's only, like loans.ini.
    if (sqlite && QFileInfo::exists(settings.file)) text::MakePrivate(settings.file);
    result.created = true;
    return result;
}

Initialisation InitialiseDatabase(MissingDatabase missing)
{
    return InitialiseDatabase(db::InstallationFolder(), {}, {}, missing);
}

} // namespace server
