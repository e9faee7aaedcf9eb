#pragma once
// Fresh databases for tests: an SQLite file in a new temporary folder, or a
// new database on the PostgreSQL server named by env LOANS_TEST_PG
// ("host=127.0.0.1 port=NNNN user=postgres"), dropped again afterwards.
#include "platform/db/ConnectionSettings.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// One fresh database; dropped (file or server database) when destroyed.
class TestDatabase {
public:
    TestDatabase(db::ConnectionSettings settings, QString folder);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const db::ConnectionSettings& Settings() const { return settings_; }
    // A fresh installation-like folder (for sqlite it holds the database file "LOANS.db").
    const QString& Folder() const { return folder_; }

private:
    db::ConnectionSettings settings_;
    QString folder_;
};

class TestConnection {
public:
    // Both are kept until the test run ends: dropped after the last test
    // (a GoogleTest environment's TearDown), or at exit when the program
    // leaves before that.
    static db::ConnectionSettings FreshSqlite();
    // Throws when PostgreSQL is not configured: check PostgresConfigured() or
    // use LOANS_REQUIRE_POSTGRES() first.
    static db::ConnectionSettings FreshPostgres();

    static bool PostgresConfigured();
    // The server of LOANS_TEST_PG (its "name" is the maintenance database).
    static db::ConnectionSettings PostgresServer();

    // A fresh database of DRIVER ("sqlite" | "postgres") owned by the caller.
    static std::unique_ptr<TestDatabase> Fresh(const QString& driver);
    // A fresh PostgreSQL database copied from the server's database TEMPLATE,
    // with a fresh folder of its own when WITH_FOLDER.
    static std::unique_ptr<TestDatabase> FreshCopy(const QString& templateName, bool withFolder = true);
    // Runs SQL on the PostgreSQL server's maintenance database; the first
    // column of its first row, or null. SQL is the test support's own text.
    static QVariant OnServer(const QString& sql);

    // The database this test run is on: LOANS_TEST_DRIVER ("sqlite" when
    // unset). CTest runs every database test program twice, once per
    // database (see cmake/LoansTest.cmake); the fixtures read this.
    static QString Driver();

    // Creates a QCoreApplication when the test program has none (Qt loads its
    // SQL drivers only with one). Programs needing widgets create theirs first.
    static void EnsureApplication();
};

// The parameter of the parameterized database fixtures: the run's database.
//   INSTANTIATE_TEST_SUITE_P(Db, Suite, testsupport::RunDatabase(), ...);
// Their cases are named alike on both databases ("db", or "db_" before the
// other parameters' names): CTest lists a program's cases without the run's
// LOANS_TEST_DRIVER, so a name holding the driver would select no case.
inline auto RunDatabase() { return ::testing::Values(TestConnection::Driver().toStdString()); }
inline std::string RunDatabaseName(const ::testing::TestParamInfo<std::string>&) { return "db"; }

} // namespace testsupport

// In a test body or SetUp: skips the test, saying why, when no server is configured.
#define LOANS_REQUIRE_POSTGRES()                                                              \
    do {                                                                                      \
        if (!::testsupport::TestConnection::PostgresConfigured())                             \
            GTEST_SKIP() << "PostgreSQL is not configured (set LOANS_TEST_PG, e.g. "          \
                            "\"host=127.0.0.1 port=5432 user=postgres\")";                    \
    } while (0)
