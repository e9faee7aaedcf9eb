#pragma once
// A new installation in a temporary folder with its loan database (the code
// tables, the "QVX" parameters and the administrator ADMIN / Secret9) and the
// data module connected to it.
//
// The database is the embedded SQLite file, or, with LOANS_TEST_DRIVER=postgres,
// a new database on the LOANS_TEST_PG server that the installation's loans.ini
// names (dropped again afterwards). Without LOANS_TEST_PG those runs skip: the
// test is marked skipped and a stand-in SQLite installation keeps the fixture
// whole, so nothing is reported as passing on PostgreSQL.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Query.h"
#include "server/Installation.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <string>

struct FreshLoanDatabase {
    FreshLoanDatabase() {
        if (IsPostgres()) {
            if (testsupport::TestConnection::PostgresConfigured()) {
                server = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
                db::SaveAlias(server->Settings(), QStringLiteral("LOANS"), folder.path());
            } else {
                Skip("PostgreSQL is not configured (set LOANS_TEST_PG, e.g. "
                     "\"host=127.0.0.1 port=5432 user=postgres\")");
            }
            if (const char* why = SqliteOnly()) Skip(why);
        } else if (!Driver().isEmpty() && Driver() != QLatin1String("sqlite")) {
            throw std::invalid_argument("LOANS_TEST_DRIVER must be \"sqlite\" or \"postgres\", not \"" +
                                        Driver().toStdString() + "\"");
        }
        server::InitialiseDatabase(folder.path(), "ADMIN", "Secret9");
        dm = std::make_unique<TdmLOANS>(db::LoadAlias("LOANS", folder.path()),
                                        [this] { ++terminations; });
    }
    int Count(const QString& table) {
        db::Query count(dm->dbLOANS);
        count.SetSQL("select count(*) as N from " + table);
        count.Open();
        return count.FieldByName("N").AsInteger();
    }

    // The driver the tests run on: LOANS_TEST_DRIVER, empty meaning "sqlite".
    static QString Driver() { return qEnvironmentVariable("LOANS_TEST_DRIVER").trimmed().toLower(); }
    static bool IsPostgres() { return Driver() == QLatin1String("postgres"); }

    // Declared before the data module so that its connection closes before
    // the server database is dropped.
    std::unique_ptr<testsupport::TestDatabase> server;
    QTemporaryDir folder;
    std::unique_ptr<TdmLOANS> dm;
    int terminations = 0;  // times the data module ended the program

private:
    static void Skip(const char* why) { GTEST_SKIP() << why; }

    // Tests that make a write fail with a SQLite trigger ("raise(abort, ...)"),
    // which PostgreSQL does not take: their PostgreSQL runs skip, saying so.
    static const char* SqliteOnly() {
        static const char* const kTests[] = {
            "Payments.ADatabaseErrorWhilePostingRollsBackAndHandsNothingToTheReceipt",
            "Members.RefusedMaintenanceWriteKeepsTheFormAndItsEdits",
        };
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!test) return nullptr;
        const std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (const char* t : kTests)
            if (name == t) return "SQLite only: the test makes the write fail with a SQLite trigger";
        return nullptr;
    }
};
