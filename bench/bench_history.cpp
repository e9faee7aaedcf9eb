// Times the loan history replay ("Loan History", TfmREPRO's OK) of one loan
// whose note date is ten years back: 3,650 passes of the fifteen one-loan
// steps, a month end after each month's last day, a year end each 1 January,
// with a payment on every due day (120). Printed beside a floor measured in
// the same run on the same database: as many single-row updates of the loan
// as the replay makes calls (each step's least cost), in one transaction.
//
//   bench_history
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there.
#include "server/Installation.h"
#include "service/transactions/REPRO.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QDate kToday(2025, 3, 1);
const int kDays = 3650;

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

// As many single-row updates of the loan as CALLS, committed together.
double Floor(db::Database& database, int calls)
{
    QElapsedTimer t;
    t.start();
    database.StartTransaction();
    for (int i = 0; i < calls; ++i)
        database.ExecSQL(QStringLiteral("UPDATE LOANS SET CURRENTINTERESTACCRUED$ = COALESCE(CURRENTINTERESTACCRUED$, 0) "
                                        "+ 0.0 WHERE LOAN = 'H1'"));
    database.Commit();
    return t.nsecsElapsed() / 1e9;
}

void Bench(const QString& folder)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    const QDate note = kToday.addDays(-kDays);
    dm.dbLOANS.StartTransaction();
    Populate(dm.dbLOANS, note);
    dm.dbLOANS.Commit();

    forms::Application app(QStringLiteral("Loan Servicing"));
    app.Clock.Set(kToday);
    MainVariables vars;
    // The replay's calls: REPRO, LOG, fifteen a day, the month and year
    // ends, REPGL.
    const int calls = 3 + 15 * kDays + 120 + 10;
    const double floor = Floor(dm.dbLOANS, calls);

    auto form = forms::CreateForm<TfmREPRO>(app, dm, vars, shared::Step{});
    form->deLoan->setText(QStringLiteral("H1"));
    QElapsedTimer timer;
    timer.start();
    dm.dbLOANS.StartTransaction();
    form->OKBtnClick();
    dm.dbLOANS.Commit();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("history replay: %d days, %.2f s   floor %.2f s (%d single-row updates)   ratio %.1f\n", kDays,
                seconds, floor, calls, floor > 0 ? seconds / floor : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (application.arguments().size() > 1) {
        std::fprintf(stderr, "usage: bench_history\n");
        return 2;
    }
    try {
        {
            QTemporaryDir folder;
            std::printf("sqlite:\n");
            Bench(folder.path());
        }
        if (testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            QTemporaryDir folder;
            db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
            std::printf("postgres:\n");
            Bench(folder.path());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_history: %s\n", e.what());
        return 1;
    }
    return 0;
}
