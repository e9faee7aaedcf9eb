// Creating an installation's database: the tool on an empty LOANS_HOME, and
// the library function on both databases.
#include "server/Installation.h"
#include "server/Passwords.h"

#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun LoansDb(const QString& home, const QStringList& args, const QString& adminId = {}, const QString& password = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LOANS_HOME"), home);
    env.remove(QStringLiteral("LOANS_ADMIN_ID"));
    env.remove(QStringLiteral("LOANS_ADMIN_PASSWORD"));
    if (!adminId.isEmpty()) env.insert(QStringLiteral("LOANS_ADMIN_ID"), adminId);
    if (!password.isEmpty()) env.insert(QStringLiteral("LOANS_ADMIN_PASSWORD"), password);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LOANSDB_PATH), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QVariant Scalar(const QString& home, const QString& sql, const QVariantList& params = {})
{
    db::Database database;
    database.SetSettings(db::LoadAlias(QStringLiteral("LOANS"), home));
    database.Open();
    db::Query q(database);
    q.SetSQL(sql);
    for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

class LoansDbTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::TestConnection::EnsureApplication();
        ASSERT_TRUE(dir_.isValid());
        home_ = QDir(dir_.path()).filePath(QStringLiteral("home/loans"));  // not there yet
    }
    QTemporaryDir dir_;
    QString home_;
};

TEST_F(LoansDbTool, InitCreatesTheDatabaseThenLeavesItAlone)
{
    const ToolRun first = LoansDb(home_, {QStringLiteral("init")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Created the loan database"))) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Administrator ID: ADMIN")));
    const QString marker = QStringLiteral("(shown only this once): ");
    const int at = first.out.indexOf(marker);
    ASSERT_GE(at, 0) << first.out.toStdString();
    const QString password = first.out.mid(at + marker.size()).trimmed();
    EXPECT_EQ(password.size(), 16);

    const QFileInfo ini(QDir(home_).filePath(QStringLiteral("loans.ini")));
    ASSERT_TRUE(ini.exists());
    EXPECT_EQ(ini.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    const QFileInfo file(QDir(home_).filePath(QStringLiteral("LOANS.db")));
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    const QString storedPassword = QStringLiteral("SELECT EMPLOYEEPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = :ID");
    const QString hash = Scalar(home_, storedPassword, {"ADMIN"}).toString();
    EXPECT_TRUE(server::VerifyPassword(password, hash));
    EXPECT_EQ(Scalar(home_, QStringLiteral("SELECT SECURITYCODE FROM EMPLOYEES WHERE EMPLOYEEID = :ID"), {"ADMIN"}).toString(), "4");
    EXPECT_EQ(Scalar(home_, "SELECT NEXTNUMBER FROM SYSTEMPARAMETERS WHERE SYSTEMID = :ID", {"QVX"}).toInt(), 100000);

    const ToolRun second = LoansDb(home_, {QStringLiteral("init")}, QStringLiteral("OTHER"), QStringLiteral("x"));
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("already exists; nothing was changed"))) << second.out.toStdString();
    EXPECT_FALSE(second.out.contains(QStringLiteral("password")));
    EXPECT_EQ(Scalar(home_, QStringLiteral("SELECT COUNT(*) FROM EMPLOYEES")).toInt(), 1);
    EXPECT_EQ(Scalar(home_, storedPassword, {"ADMIN"}).toString(), hash);
}

TEST_F(LoansDbTool, AdministratorFromTheEnvironmentIsNeverPrinted)
{
    const ToolRun run = LoansDb(home_, {QStringLiteral("init")}, QStringLiteral("BOSS"), QStringLiteral("Given-Pass1"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Administrator ID: BOSS")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("Given-Pass1")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("password")));
    const QString hash = Scalar(home_, QStringLiteral("SELECT EMPLOYEEPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = :ID"),
                                {"BOSS"}).toString();
    EXPECT_TRUE(server::VerifyPassword(QStringLiteral("Given-Pass1"), hash));
}

TEST_F(LoansDbTool, WrongCommandLineAndBrokenSettingsFailClearly)
{
    EXPECT_FALSE(server::HasLoanDatabase(home_));  // no folder, no loans.ini: nothing to open
    EXPECT_EQ(LoansDb(home_, {}).exitCode, 2);
    EXPECT_EQ(LoansDb(home_, {QStringLiteral("create")}).exitCode, 2);
    ASSERT_TRUE(QDir().mkpath(home_));
    QFile ini(QDir(home_).filePath(QStringLiteral("loans.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[LOANS]\ndriver=oracle\n");
    ini.close();
    const ToolRun run = LoansDb(home_, {QStringLiteral("init")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("loansdb: "))) << run.err.toStdString();
}

// The library function on each database, through an alias that names it.
class InitialiseDatabaseTest : public ::testing::TestWithParam<std::string> {};

TEST_P(InitialiseDatabaseTest, CreatesOnceWithTheGivenAdministrator)
{
    if (GetParam() == "postgres") LOANS_REQUIRE_POSTGRES();
    auto fresh = testsupport::TestConnection::Fresh(QString::fromStdString(GetParam()));
    db::SaveAlias(fresh->Settings(), QStringLiteral("LOANS"), fresh->Folder());
    EXPECT_FALSE(server::HasLoanDatabase(fresh->Folder()));

    const server::Initialisation first =
        server::InitialiseDatabase(fresh->Folder(), QStringLiteral("CHIEF"), QStringLiteral("pw"));
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.adminId, QStringLiteral("CHIEF"));
    EXPECT_TRUE(first.generatedPassword.isEmpty());
    EXPECT_FALSE(first.database.contains(QStringLiteral("pw")));
    EXPECT_TRUE(server::HasLoanDatabase(fresh->Folder()));

    const server::Initialisation second = server::InitialiseDatabase(fresh->Folder());
    EXPECT_FALSE(second.created);
    EXPECT_EQ(Scalar(fresh->Folder(), QStringLiteral("SELECT COUNT(*) FROM EMPLOYEES")).toInt(), 1);
}

TEST_P(InitialiseDatabaseTest, AnAdministratorIdTooLongLeavesNoDatabase)
{
    if (GetParam() == "postgres") LOANS_REQUIRE_POSTGRES();
    auto fresh = testsupport::TestConnection::Fresh(QString::fromStdString(GetParam()));
    db::SaveAlias(fresh->Settings(), QStringLiteral("LOANS"), fresh->Folder());
    EXPECT_THROW(server::InitialiseDatabase(fresh->Folder(), QStringLiteral("ELEVENCHARS"), QStringLiteral("pw")),
                 db::DatabaseError);
    EXPECT_FALSE(server::HasLoanDatabase(fresh->Folder()));
    EXPECT_TRUE(server::InitialiseDatabase(fresh->Folder(), QStringLiteral("TENCHARSOK"), QStringLiteral("pw")).created);
}

INSTANTIATE_TEST_SUITE_P(Db, InitialiseDatabaseTest, ::testsupport::RunDatabase(), ::testsupport::RunDatabaseName);

} // namespace
