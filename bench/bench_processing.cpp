// Times the servicing engine on a fresh database of N loans: one daily run
// (the daily chain, IDAILY and LOG, in one transaction) and a 30-day
// catch-up (each day its own transaction, as the login runs it).
//
//   bench_processing [--loans N]
//
// With BENCH_STEPS set in the environment, each procedure's share of the
// time of both runs follows, per database.
//
// The SQLite database "bench_processing.db" is made in the current folder; when
// LOANS_TEST_PG names a PostgreSQL server, the same runs follow on a fresh
// database there, dropped afterwards.
#include "server/CodeTableRows.h"
#include "server/LoanSchema.h"
#include "server/ProcedureSignatures.h"
#include "server/RecordProcedures.h"
#include "server/engine/EngineSql.h"
#include "server/engine/RunProcedures.h"
#include "testsupport/TestConnection.h"

#include "platform/db/Database.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/StoredProc.h"
#include "platform/text/Exception.h"

#include "LoansOption.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <map>
#include <memory>

namespace {

const QDate kDay(2024, 3, 12);

std::map<QString, qint64> gStepNanos;

void Call(db::Database& database, const QString& procedure, const std::vector<engine::RunParameter>& params,
          const QVariantMap& values)
{
    QElapsedTimer t;
    t.start();
    db::StoredProc sp(database, procedure);
    for (const auto& p : params) sp.AddParam(p.name, p.type).SetValue(values.value(p.name));
    sp.ExecProc();
    gStepNanos[procedure] += t.nsecsElapsed();
}

const std::vector<engine::RunParameter>& ParamsOf(const QString& procedure)
{
    for (const auto& d : engine::RunProcedures())
        if (d.name == procedure) return d.params;
    static const std::vector<engine::RunParameter> none;
    return none;
}

// RunDailyProcessing's calls for DAY, with its log record.
void DailyRun(db::Database& database, const QDate& day)
{
    for (const QString& step : engine::DailyChain())
        Call(database, step, ParamsOf(step), {{"PROCESSDAY", day}, {"TODAY", day.day()}, {"INTERESTDAYS", 365}});
    Call(database, QStringLiteral("IDAILY"), ParamsOf(QStringLiteral("IDAILY")),
         {{"BEGINDATE", QDate(day.year(), day.month(), 1)},
          {"ENDDATE", day},
          {"MONTHEND", day.day() == day.daysInMonth() ? "1" : "0"}});
    std::vector<engine::RunParameter> log;
    for (const auto& p : server::ProcedureSignature(QStringLiteral("LOG"))) log.push_back({p.name, p.type});
    Call(database, QStringLiteral("LOG"), log,
         {{"PROCESSINGTYPECODE", "D"}, {"PROCESSINGDATE", day}, {"LOAN", "          "}, {"BEGINDATE", day},
          {"ENDDATE", day}});
}

// N loans in one statement, each due on a day of this month, and a payment
// for every tenth loan on the processing day; every fifth loan has an investor.
void Populate(db::Database& database, int loans)
{
    const engine::EngineSql sql(database);
    const QString first = sql.DateArg(QStringLiteral("FIRST"));
    sql.Exec(QStringLiteral(
                 "WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < %1) "
                 "INSERT INTO LOANS (LOAN, LASTNAME, FIRSTNAME, NOTEAMOUNT$, NOTEDATE, NOTERATE, "
                 "CURRENTPRINCIPALBALANCE$, CURRENTINTERESTRATE, CURRENTINTERESTACCRUED$, CURRENTLATEDUE$, "
                 "PAYMENTAMOUNT$, CURRENTPAYMENTDUE$, PAYMENTDAY, CURRENTDUEDATE, GRACEDAYS, LATECHARGE, "
                 "LATECHARGETYPECODE, RATETYPECODE, PAYMENTFREQUENCYCODE, LASTUPDATEDATE) "
                 "SELECT 'B' || CAST(1000000 + I AS VARCHAR(8)), 'BENCH', 'LOAN', 5000 + (I % 20) * 1000, %2, "
                 "6 + (I % 10), 5000 + (I % 20) * 1000, 6 + (I % 10), 10, 0, (5000 + (I % 20) * 1000) / 40.0, "
                 "(5000 + (I % 20) * 1000) / 40.0, 1 + I % 28, %3, 10, 5, 'P', 'F', 'M', %4 FROM n")
                 .arg(sql.IntArg(QStringLiteral("N")), sql.DateArg(QStringLiteral("NOTEDATE")),
                      sql.AddDays(first, QStringLiteral("I % 28")), sql.DateArg(QStringLiteral("LAST"))),
             {{QStringLiteral("N"), loans},
              {QStringLiteral("NOTEDATE"), QDate(2023, 6, 1)},
              {QStringLiteral("FIRST"), QDate(kDay.year(), kDay.month(), 1)},
              {QStringLiteral("LAST"), kDay.addDays(-1)}});
    sql.Exec(QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
                            "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE) "
                            "SELECT LOAN, %1, '01', 1, 'ADMIN', 'C', -PAYMENTAMOUNT$, 0, 0, 0, %1 FROM LOANS "
                            "WHERE CAST(SUBSTR(LOAN, 2) AS INTEGER) % 10 = 0")
                 .arg(sql.DateArg(QStringLiteral("DAY"))),
             {{QStringLiteral("DAY"), kDay}});
    sql.Exec(QStringLiteral("INSERT INTO INVESTORLOANS (INVESTORID, LOAN, INVESTMENTAMOUNT, PERCENTOFLOAN, SERVICINGRATE) "
                            "SELECT 'INV' || CAST(CAST(SUBSTR(LOAN, 2) AS INTEGER) % 7 AS VARCHAR(2)), LOAN, "
                            "NOTEAMOUNT$, 100, 0.25 FROM LOANS WHERE CAST(SUBSTR(LOAN, 2) AS INTEGER) % 5 = 0"));
}

void Bench(const db::ConnectionSettings& settings, int loans)
{
    gStepNanos.clear();
    db::ProcedureRegistry procedures;
    server::RegisterAllProcedures(procedures);
    engine::RegisterRunProcedures(procedures);
    db::Database database;
    database.SetSettings(settings);
    database.SetCatalog(&server::LoanCatalog());
    database.SetProcedures(&procedures);
    database.Open();
    database.StartTransaction();
    server::CreateSchema(database);
    server::SeedCodeTables(database);
    Populate(database, loans);
    database.Commit();

    QElapsedTimer timer;
    timer.start();
    database.StartTransaction();
    DailyRun(database, kDay);
    database.Commit();
    std::printf("daily run: %d loans, %.2f s\n", loans, timer.nsecsElapsed() / 1e9);
    std::fflush(stdout);

    timer.restart();
    for (int i = 1; i <= 30; ++i) {
        database.StartTransaction();
        DailyRun(database, kDay.addDays(i));
        database.Commit();
    }
    std::printf("catch-up 30 days: %d loans, %.2f s\n", loans, timer.nsecsElapsed() / 1e9);
    if (qEnvironmentVariableIsSet("BENCH_STEPS"))
        for (const auto& [name, nanos] : gStepNanos) std::printf("  %s %.2f s\n", qPrintable(name), nanos / 1e9);
    std::fflush(stdout);
    database.Close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int loans = LoansOption(app.arguments(), "bench_processing");
    if (loans == 0) return 2;
    try {
        const QString file = QDir::current().filePath(QStringLiteral("bench_processing.db"));
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(file + suffix);
        db::ConnectionSettings sqlite;
        sqlite.driver = QStringLiteral("sqlite");
        sqlite.file = file;
        std::printf("sqlite (%s):\n", qPrintable(file));
        Bench(sqlite, loans);
        if (testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            std::printf("postgres:\n");
            Bench(postgres->Settings(), loans);
        }
    } catch (const text::Exception& e) {
        std::fprintf(stderr, "bench_processing: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
