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

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace server {
namespace {

const QString kAlias = QStringLiteral("LOANS");

void EnsureFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir()) return;
    if (!QDir().mkpath(folder))
        throw db::DatabaseError(QStringLiteral("The installation folder %1 could not be created").arg(folder));
    // It will hold the connection settings and the database: the owner's only.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void EnsureAlias(const QString& folder)
{
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("loans.ini")))) return;
    db::ConnectionSettings settings;
    settings.driver = QStringLiteral("sqlite");
    settings.file = QDir(folder).filePath(QStringLiteral("LOANS.db"));
    db::SaveAlias(settings, kAlias, folder);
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
    EnsureFolder(folder);
    const bool newInstallation = !QFileInfo::exists(QDir(folder).filePath(QStringLiteral("loans.ini")));
    EnsureAlias(folder);
    db::ConnectionSettings settings = db::LoadAlias(kAlias, folder);
    // Only a new installation, or one asked for, gets a new database file:
    // a mistyped or moved one is an error, never a new empty database.
    settings.createIfMissing = newInstallation || missing == MissingDatabase::Create;

    Initialisation result;
    result.database = db::DialectFor(settings.driver).Describe(settings);

    db::Database database(kAlias);
    database.SetSettings(settings);
    database.SetCatalog(&LoanCatalog());
    database.Open();
    if (Answers(database)) {
        database.Close();
        return result;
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
    if (settings.driver == QLatin1String("sqlite") && QFileInfo::exists(settings.file))
        QFile::setPermissions(settings.file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    result.created = true;
    return result;
}

Initialisation InitialiseDatabase(MissingDatabase missing)
{
    return InitialiseDatabase(db::InstallationFolder(), {}, {}, missing);
}

} // namespace server
