// Databases kept by FreshSqlite()/FreshPostgres() are dropped when the test
// program ends, and the program still exits with code 0: at the end of its
// run, and when it leaves through exit() in the middle of a test. On a server
// the run throws away the program need not wait for its last drops, but it
// still ends cleanly and leaves no SQLite folder.
#include "platform/db/Db.h"
#include "testsupport/TestConnection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Ending {
    const char* name;
    bool exitDuringTest;
    bool throwawayServer;  // LOANS_TEST_PG_THROWAWAY=1: drops still queued at the end may stay
};

class KeptDatabasesTest : public testing::TestWithParam<Ending> {
protected:
    void SetUp() override { testsupport::TestConnection::EnsureApplication(); }
};

bool PostgresDatabaseExists(const QString& name)
{
    db::Database server;
    server.SetSettings(testsupport::TestConnection::PostgresServer());
    server.Open();
    db::Query q(server);
    q.SetSQL("SELECT COUNT(*) AS N FROM pg_database WHERE datname = :NAME");
    q.ParamByName("NAME").SetAsString(name);
    q.Open();
    return q.FieldByName("N").AsInteger() > 0;
}

TEST_P(KeptDatabasesTest, AreDroppedAndTheProgramExitsCleanly)
{
    QTemporaryDir temp;  // the program's temporary folder, where its SQLite databases live
    ASSERT_TRUE(temp.isValid());
    const QString out = temp.filePath("postgres-name");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", temp.path());
    env.insert("LOANS_KEPT_OUT", out);
    if (GetParam().exitDuringTest) env.insert("LOANS_KEPT_EXIT", "1");
    else env.remove("LOANS_KEPT_EXIT");
    if (GetParam().throwawayServer) env.insert("LOANS_TEST_PG_THROWAWAY", "1");
    else env.remove("LOANS_TEST_PG_THROWAWAY");

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(LOANS_KEPT_DATABASES_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(120000)) << program.errorString().toStdString();
    const std::string output = program.readAll().toStdString();

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(program.exitCode(), 0) << output;
    EXPECT_TRUE(QDir(temp.path()).entryList({"loans-test-*"}, QDir::AllEntries | QDir::Hidden).isEmpty())
        << "SQLite test folders left behind\n" << output;
    if (testsupport::TestConnection::PostgresConfigured() && !GetParam().throwawayServer) {
        QFile name(out);
        ASSERT_TRUE(name.open(QIODevice::ReadOnly)) << output;
        EXPECT_FALSE(PostgresDatabaseExists(QString::fromUtf8(name.readAll())));
    }
}

INSTANTIATE_TEST_SUITE_P(Db, KeptDatabasesTest,
                         testing::Values(Ending{"AtTheEndOfTheRun", false, false},
                                         Ending{"ThroughExitDuringATest", true, false},
                                         Ending{"AtTheEndOfARunOnAThrowawayServer", false, true},
                                         Ending{"ThroughExitOnAThrowawayServer", true, true}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

} // namespace
