#pragma once
// A new installation in a temporary folder with its loan database (the code
// tables, the "QVX" parameters and the administrator ADMIN / Secret9, copied
// from the test run's template: see Templates.h) and the data module
// connected to it.
//
// The database is the embedded SQLite file, or, with LOANS_TEST_DRIVER=postgres,
// a new database on the LOANS_TEST_PG server that the installation's loans.ini
// names (dropped again afterwards). Without LOANS_TEST_PG those runs skip: the
// test is marked skipped and a stand-in SQLite installation keeps the fixture
// whole, so nothing is reported as passing on PostgreSQL.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Query.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"
#include "testsupport/Templates.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <string>

struct FreshLoanDatabase {
    FreshLoanDatabase() {
        QString driver = QStringLiteral("sqlite");
        if (IsPostgres()) {
            if (testsupport::TestConnection::PostgresConfigured())
                driver = QStringLiteral("postgres");
            else
                Skip("PostgreSQL is not configured (set LOANS_TEST_PG, e.g. "
                     "\"host=127.0.0.1 port=5432 user=postgres\")");
        } else if (Driver() != QLatin1String("sqlite")) {
            throw std::invalid_argument("LOANS_TEST_DRIVER must be \"sqlite\" or \"postgres\", not \"" +
                                        Driver().toStdString() + "\"");
        }
        server = testsupport::FreshFromTemplate(driver, testsupport::Template::Installation, folder.path());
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
    static QString Driver() { return testsupport::TestConnection::Driver(); }
    static bool IsPostgres() { return Driver() == QLatin1String("postgres"); }

    // The database (copied from the run's installation template). Declared
    // before the data module so that its connection closes before the
    // database is dropped.
    std::unique_ptr<testsupport::TestDatabase> server;
    QTemporaryDir folder;
    std::unique_ptr<TdmLOANS> dm;
    int terminations = 0;  // times the data module ended the program

private:
    static void Skip(const char* why) { GTEST_SKIP() << why; }

public:
    // Makes the database refuse EVENT ("insert", "update") on TABLE with
    // MESSAGE, when CONDITION (on NEW's columns, or empty for always) holds:
    // how a test provokes a database error in the middle of a write.
    static void RefuseWrites(db::Database& database, const QString& name, const QString& event,
                             const QString& table, const QString& condition, const QString& message) {
        if (IsPostgres()) {
            const QString test = condition.isEmpty() ? QStringLiteral("true") : condition;
            database.ExecSQL(QStringLiteral("create function %1_FN() returns trigger language plpgsql as "
                                            "$body$ begin if %2 then raise exception '%3'; end if; "
                                            "return new; end $body$")
                                 .arg(name, test, message));
            database.ExecSQL(QStringLiteral("create trigger %1 before %2 on %3 for each row execute function %1_FN()")
                                 .arg(name, event, table));
        } else {
            const QString when = condition.isEmpty() ? QString() : QStringLiteral(" when ") + condition;
            database.ExecSQL(QStringLiteral("create trigger %1 before %2 on %3%4 begin select raise(abort, '%5'); end")
                                 .arg(name, event, table, when, message));
        }
    }
    static void AllowWrites(db::Database& database, const QString& name, const QString& table) {
        database.ExecSQL(IsPostgres() ? QStringLiteral("drop trigger %1 on %2").arg(name, table)
                                      : QStringLiteral("drop trigger %1").arg(name));
    }
};
