// Times the loan history replay ("Loan History", TfmREPRO's OK) of one loan
// whose note date is ten years back: 3,650 passes of the fifteen one-loan
// steps, a month end after each month's last day, a year end each 1 January,
// with a payment on every due day (120), on a book of N other loans (default
// 100000). Printed beside a floor measured in the same run on the same
// database: as many one-row updates by key as the replay makes procedure
// calls (each call's least cost), through one bare prepared QSqlQuery in one
// transaction, each of another loan of the book.
//
//   bench_history [--loans N] [--steps] [--database sqlite|postgres]
//
// --steps also prints each procedure's calls and seconds.
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there.
#include "server/Installation.h"
#include "service/transactions/REPRO.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "server/RecordProcedures.h"
#include "server/engine/EngineSql.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/Application.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/text/Exception.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <vector>
#include <optional>

namespace {

const QDate kToday(2025, 3, 1);
const int kDays = 3650;

struct Options {
    int loans = 100000;
    bool steps = false;
    bool sqlite = true, postgres = true;
};

bool ParseOptions(const QStringList& args, Options& options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        bool ok = false;
        if (a == QLatin1String("--loans") && i + 1 < args.size()) {
            options.loans = args[++i].toInt(&ok);
            ok = ok && options.loans >= 0;
        } else if (a == QLatin1String("--steps")) {
            ok = options.steps = true;
        } else if (a == QLatin1String("--database") && i + 1 < args.size() &&
                   (args[i + 1] == QLatin1String("sqlite") || args[i + 1] == QLatin1String("postgres"))) {
            options.sqlite = args[++i] == QLatin1String("sqlite");
            options.postgres = !options.sqlite;
            ok = true;
        }
        if (!ok) {
            std::fprintf(stderr, "usage: bench_history [--loans N] [--steps] [--database sqlite|postgres]\n");
            return false;
        }
    }
    return true;
}

// N other loans, of the same shape and note date, each with its first
// payment in the journal.
void PopulateBook(db::Database& database, int loans, const QDate& note)
{
    if (loans == 0) return;
    const engine::EngineSql sql(database);
    const QString noteDay = sql.Dialect().DateArg(QStringLiteral("NOTE"));
    const QString dueDay = sql.Dialect().DateArg(QStringLiteral("DUE"));
    sql.Exec(QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < %1) "
                            "INSERT INTO LOANS (LOAN, SOCIALSECURITY, LASTNAME, FIRSTNAME, NOTEAMOUNT$, NOTERATE, "
                            "NOTEDATE, PAYMENTAMOUNT$, PAYMENTFREQUENCYCODE, PAYMENTDAY, CURRENTDUEDATE, "
                            "FIRSTPAYMENTDUEDATE, FIRSTPAYMENTAMOUNT, GRACEDAYS, LATECHARGE, LATECHARGETYPECODE, "
                            "CURRENTPRINCIPALBALANCE$, CURRENTINTERESTRATE) "
                            "SELECT 'O' || CAST(1000000 + I AS VARCHAR(8)), '222-33-4444', 'BOOK', 'OTHER', 100000, 7, "
                            "%2, 1161.08, 'M', %4, %3, %3, 1161.08, 10, 5, 'P', 100000, 7 FROM n")
                 .arg(sql.Dialect().IntArg(QStringLiteral("N")), noteDay, dueDay,
                      sql.Dialect().IntArg(QStringLiteral("PAYDAY"))),
             {{QStringLiteral("N"), loans}, {QStringLiteral("NOTE"), note}, {QStringLiteral("DUE"), note.addMonths(1)},
              {QStringLiteral("PAYDAY"), note.day()}});
    sql.Exec(QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
                            "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE) "
                            "SELECT LOAN, %1, '01', 1, 'ADMIN', 'C', -1161.08, 0, 0, 0, %1 FROM LOANS WHERE LOAN <> 'H1'")
                 .arg(dueDay),
             {{QStringLiteral("DUE"), note.addMonths(1)}});
}

// Loan H1 of 100000.00 at 7 %, noted KDAYS days before today, 1161.08 due
// on its note day each month from a month after it, each paid that day.
void Populate(db::Database& database, const QDate& note)
{
    const QDate due = note.addMonths(1);
    database.ExecSQL(QStringLiteral(
                         "INSERT INTO LOANS (LOAN, SOCIALSECURITY, LASTNAME, FIRSTNAME, NOTEAMOUNT$, NOTERATE, NOTEDATE, "
                         "PAYMENTAMOUNT$, PAYMENTFREQUENCYCODE, PAYMENTDAY, CURRENTDUEDATE, FIRSTPAYMENTDUEDATE, "
                         "FIRSTPAYMENTAMOUNT, GRACEDAYS, LATECHARGE, LATECHARGETYPECODE, CURRENTPRINCIPALBALANCE$, "
                         "CURRENTINTERESTRATE) VALUES ('H1', '111-22-3333', 'HISTORY', 'BENCH', 100000, 7, ?, 1161.08, "
                         "'M', ?, ?, ?, 1161.08, 10, 5, 'P', 100000, 7)"),
                     {note, note.day(), due, due});
    for (QDate d = due; d < kToday; d = d.addMonths(1))
        database.ExecSQL(QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                                        "EMPLOYEEID, MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, "
                                        "ENTRYDATE) VALUES ('H1', ?, '01', 1, 'ADMIN', 'C', -1161.08, 0, 0, 0, ?)"),
                         {d, d});
}

// CALLS one-row updates by key through one bare prepared QSqlQuery,
// committed together, each of another loan of the book (round-robin over its
// LOANS keys, so each row is written once when the book has as many): the
// same row written again and again in one transaction would make PostgreSQL
// walk every version it left of it at each update (54,883 updates of one
// row took 121 s, of distinct rows a few), which is no least cost of a call.
// Without a book, the replayed loan itself.
double Floor(db::Database& database, int calls, int loans)
{
    std::vector<QString> keys;
    for (int i = 1; i <= loans; ++i) keys.push_back(QStringLiteral("O%1").arg(1000000 + i));
    if (keys.empty()) keys.push_back(QStringLiteral("H1"));
    QSqlDatabase& connection = database.Connection();
    QElapsedTimer t;
    t.start();
    if (!connection.transaction()) throw text::Exception(QStringLiteral("the floor's transaction did not start"));
    QSqlQuery update(connection);
    if (!update.prepare(QStringLiteral("UPDATE LOANS SET CURRENTINTERESTACCRUED$ = COALESCE(CURRENTINTERESTACCRUED$, 0) "
                                       "+ 0.0 WHERE LOAN = ?")))
        throw text::Exception(QStringLiteral("the floor did not prepare: ") + update.lastError().text());
    for (int i = 0; i < calls; ++i) {
        update.bindValue(0, keys[size_t(i) % keys.size()]);
        if (!update.exec() || update.numRowsAffected() != 1)
            throw text::Exception(QStringLiteral("the floor's update failed: ") + update.lastError().text());
    }
    if (!connection.commit()) throw text::Exception(QStringLiteral("the floor's commit failed"));
    return t.nsecsElapsed() / 1e9;
}

// The layer's cost of a statement: N one-row updates by key, each of another
// loan of the book, in one transaction through db::Database::ExecSQL, bare
// and each under its own StatementSavepoint (as every statement inside a
// transaction once ran on PostgreSQL), beside the same through one bare
// prepared QSqlQuery.
void StatementCosts(db::Database& database, int n)
{
    const QString sql = QStringLiteral("UPDATE LOANS SET CURRENTINTERESTACCRUED$ = "
                                       "COALESCE(CURRENTINTERESTACCRUED$, 0) + 0.0 WHERE LOAN = ?");
    auto key = [](int i) { return QStringLiteral("O%1").arg(1000000 + i); };
    auto bare = [&] {
        QSqlDatabase& connection = database.Connection();
        QElapsedTimer t;
        t.start();
        QSqlQuery update(connection);
        if (!connection.transaction() || !update.prepare(sql))
            throw text::Exception(QStringLiteral("the bare updates did not start: ") + update.lastError().text());
        for (int i = 1; i <= n; ++i) {
            update.bindValue(0, key(i));
            if (!update.exec() || update.numRowsAffected() != 1)
                throw text::Exception(QStringLiteral("a bare update failed: ") + update.lastError().text());
        }
        if (!connection.commit()) throw text::Exception(QStringLiteral("the bare updates' commit failed"));
        return t.nsecsElapsed() / 1e9;
    };
    auto layer = [&](bool savepoint) {
        QElapsedTimer t;
        t.start();
        database.StartTransaction();
        for (int i = 1; i <= n; ++i) {
            std::optional<db::StatementSavepoint> undo;
            if (savepoint) undo.emplace(database);
            database.ExecSQL(sql, {key(i)});
            if (undo) undo->Release();
        }
        database.Commit();
        return t.nsecsElapsed() / 1e9;
    };
    const double floor = bare(), plain = layer(false), guarded = layer(true);
    std::printf("  %d one-row updates by key: layer %.3f s (ratio %.2f), each under a savepoint %.3f s "
                "(ratio %.2f), bare %.3f s\n",
                n, plain, plain / floor, guarded, guarded / floor, floor);
}

// Each procedure's calls and seconds, taken around the registered ones.
struct StepTimes {
    db::ProcedureRegistry timed;
    db::ProcedureRegistry real;
    std::map<QString, std::pair<int, qint64>> spent;  // calls, nanoseconds

    explicit StepTimes(db::Database& database)
    {
        server::RegisterAllProcedures(real);
        for (const char* name : {"REPRO", "LOG", "REP11", "REP13", "REPTRANS", "REP01", "REP05", "REP21", "REPALL",
                                 "REPDUE", "REPRATES", "REPPAY", "REP99", "REPOFF", "REPLATE", "REP10", "REPINTER",
                                 "REPMON", "REPYR", "REPGL"}) {
            const QString procedure = QString::fromLatin1(name);
            timed.Register(procedure, [this, procedure](db::Database& db, const db::ProcArgs& args) {
                QElapsedTimer t;
                t.start();
                real.Call(db, procedure, args);
                auto& [calls, ns] = spent[procedure];
                ++calls;
                ns += t.nsecsElapsed();
            });
        }
        database.SetProcedures(&timed);
    }
    void Print() const
    {
        for (const auto& [name, figures] : spent)
            std::printf("  %-10s %6d calls %8.3f s  %7.1f us a call\n", qPrintable(name), figures.first,
                        figures.second / 1e9, figures.second / 1e3 / figures.first);
    }
};

void Bench(const QString& folder, const Options& options)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    const QDate note = kToday.addDays(-kDays);
    dm.dbLOANS.StartTransaction();
    Populate(dm.dbLOANS, note);
    PopulateBook(dm.dbLOANS, options.loans, note);
    dm.dbLOANS.Commit();
    if (dm.dbLOANS.DriverName() == QLatin1String("postgres")) dm.dbLOANS.ExecSQL(QStringLiteral("ANALYZE"));

    forms::Application app(QStringLiteral("Loan Servicing"));
    app.Clock.Set(kToday);
    MainVariables vars;
    // The replay's calls: REPRO, LOG, fifteen a day, the month and year
    // ends, REPGL.
    const int calls = 3 + 15 * kDays + 120 + 10;
    const double floor = Floor(dm.dbLOANS, calls, options.loans);
    if (options.loans >= 10000) StatementCosts(dm.dbLOANS, 10000);

    std::unique_ptr<StepTimes> steps;
    if (options.steps) steps = std::make_unique<StepTimes>(dm.dbLOANS);
    auto form = forms::CreateForm<TfmREPRO>(app, dm, vars, shared::Step{});
    form->deLoan->setText(QStringLiteral("H1"));
    QElapsedTimer timer;
    timer.start();
    dm.dbLOANS.StartTransaction();
    form->OKBtnClick();
    dm.dbLOANS.Commit();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("history replay: %d days, %.2f s, s a loan-year %.3f, floor %.2f s (%d calls), ratio %.2f\n", kDays,
                seconds, seconds / (kDays / 365.0), floor, calls, floor > 0 ? seconds / floor : 0.0);
    if (steps) {
        int made = 0;
        for (const auto& entry : steps->spent) made += entry.second.first;
        steps->Print();
        if (made != calls) std::printf("  (the replay made %d calls, not %d)\n", made, calls);
        dm.dbLOANS.SetProcedures(nullptr);
    }
    std::printf("  statements prepared on the connection: %llu\n",
                static_cast<unsigned long long>(dm.dbLOANS.StatementsPrepared()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Options options;
    if (!ParseOptions(application.arguments(), options)) return 2;
    try {
        if (options.sqlite) {
            QTemporaryDir folder;
            std::printf("sqlite, %d other loans:\n", options.loans);
            Bench(folder.path(), options);
        }
        if (options.postgres && testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            QTemporaryDir folder;
            db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
            std::printf("postgres, %d other loans:\n", options.loans);
            Bench(folder.path(), options);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_history: %s\n", e.what());
        return 1;
    }
    return 0;
}
