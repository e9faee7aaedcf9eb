#pragma once
// Fresh databases for tests: an SQLite file in a new temporary folder, or a
// new database on the PostgreSQL server named by env LOANS_TEST_PG
// ("host=127.0.0.1 port=NNNN user=postgres"), dropped again afterwards.
#include "platform/db/ConnectionSettings.h"

#include <QString>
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

    // Creates a QCoreApplication when the test program has none (Qt loads its
    // SQL drivers only with one). Programs needing widgets create theirs first.
    static void EnsureApplication();
};

} // namespace testsupport

// In a test body or SetUp: skips the test, saying why, when no server is configured.
#define LOANS_REQUIRE_POSTGRES()                                                              \
    do {                                                                                      \
        if (!::testsupport::TestConnection::PostgresConfigured())                             \
            GTEST_SKIP() << "PostgreSQL is not configured (set LOANS_TEST_PG, e.g. "          \
                            "\"host=127.0.0.1 port=5432 user=postgres\")";                    \
    } while (0)
