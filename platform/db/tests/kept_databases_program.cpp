// A test program that keeps fresh databases until its run ends, as any test
// program using FreshSqlite()/FreshPostgres() does. test_kept_databases runs
// it and checks that it exits cleanly and leaves no database behind.
//   LOANS_KEPT_OUT   file that receives the PostgreSQL database's name
//   LOANS_KEPT_EXIT  set: leave through exit() in the middle of the test
#include "platform/db/Db.h"
#include "testsupport/TestConnection.h"

#include <QFile>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

void UseDatabase(const db::ConnectionSettings& settings)
{
    db::Database database;
    database.SetSettings(settings);
    database.Open();  // the first use of the database layer comes after the database was kept
    database.ExecSQL("CREATE TABLE KEPT (A INTEGER)");
    database.ExecSQL("INSERT INTO KEPT (A) VALUES (?)", {1});
}

TEST(KeptDatabases, UsedUntilTheProgramEnds)
{
    using testsupport::TestConnection;
    UseDatabase(TestConnection::FreshSqlite());
    UseDatabase(TestConnection::FreshSqlite());
    if (TestConnection::PostgresConfigured()) {
        const db::ConnectionSettings pg = TestConnection::FreshPostgres();
        UseDatabase(pg);
        QFile out(qEnvironmentVariable("LOANS_KEPT_OUT"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << out.fileName().toStdString();
        out.write(pg.name.toUtf8());
    }
    if (qEnvironmentVariableIsSet("LOANS_KEPT_EXIT")) std::exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
