// Times Lumetra's investor history run (TfmLUPO0211's OK) begun on January 1
// with today March 1: IUPDATE of December, LOG "I", IDAILY for each of the 59
// days, IUPDATE and IMONTHLY after January and February, over 1,000
// investors holding 100,000 investor loans (10,000 loans, ten shares each,
// with a balance and a servicing rate). Printed beside a floor measured in
// the same run on the same database: one UPDATE of one money column over
// every investor loan per call of the run, in one transaction.
//
//   bench_lumetra
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there.
#include "lumetra/LUPO0211.h"
#include "lumetra/LumetraVariables.h"
#include "server/Installation.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/Edit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QDate kLumetraBenchToday(2025, 3, 1);
constexpr int kLumetraBenchInvestors = 1000;
constexpr int kLumetraBenchLoans = 10000;
constexpr int kLumetraBenchShares = 10;  // per loan: 100,000 investor loans

void LumetraBenchPopulate(db::Database& database) {
    database.StartTransaction();
    for (int i = 0; i < kLumetraBenchInvestors; ++i)
        database.ExecSQL(QStringLiteral("INSERT INTO INVESTORS (INVESTORID, LASTNAME) VALUES (?, ?)"),
                         {QStringLiteral("I%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("INVESTOR")});
    for (int l = 0; l < kLumetraBenchLoans; ++l) {
        const QString loan = QStringLiteral("L%1").arg(l, 6, 10, QLatin1Char('0'));
        database.ExecSQL(QStringLiteral("INSERT INTO LOANS (LOAN, LASTNAME, NOTEDATE, NOTEAMOUNT$, "
                                        "CURRENTPRINCIPALBALANCE$) VALUES (?, 'BENCH', ?, 10000, 9000)"),
                         {loan, QDate(2024, 6, 1)});
        for (int s = 0; s < kLumetraBenchShares; ++s)
            database.ExecSQL(QStringLiteral("INSERT INTO INVESTORLOANS (INVESTORID, LOAN, INVESTMENTAMOUNT, "
                                            "PERCENTOFLOAN, SERVICINGRATE) VALUES (?, ?, 1000, 10, 0.375)"),
                             {QStringLiteral("I%1").arg((l * kLumetraBenchShares + s) % kLumetraBenchInvestors, 5, 10,
                                                        QLatin1Char('0')),
                              loan});
    }
    database.Commit();
}

double LumetraBenchFloor(db::Database& database, int calls) {
    QElapsedTimer t;
    t.start();
    database.StartTransaction();
    for (int i = 0; i < calls; ++i)
        database.ExecSQL(QStringLiteral("UPDATE INVESTORLOANS SET INVESTMENTAMOUNT = INVESTMENTAMOUNT + 0.0"));
    database.Commit();
    return t.nsecsElapsed() / 1e9;
}

void LumetraBench(const QString& folder) {
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    LumetraBenchPopulate(dm.dbLOANS);

    forms::Application app(QStringLiteral("Lumetra"));
    app.Clock.Set(kLumetraBenchToday);
    lumetra::LumetraVariables vars;
    // IUPDATE, LOG, 59 days, two month ends of two calls each.
    const int calls = 2 + 59 + 4;
    const double floor = LumetraBenchFloor(dm.dbLOANS, calls);

    auto form = forms::CreateForm<lumetra::TfmLUPO0211>(app, dm, vars);
    form->deBeginDate->setText(QStringLiteral("01/01/2025"));
    QElapsedTimer timer;
    timer.start();
    form->OKBtnClick();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("investor history from 01/01: %d investors, %d investor loans, %.2f s   floor %.2f s (%d updates "
                "of every investor loan)   ratio %.1f\n",
                kLumetraBenchInvestors, kLumetraBenchLoans * kLumetraBenchShares, seconds, floor, calls,
                floor > 0 ? seconds / floor : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (application.arguments().size() > 1) {
        std::fprintf(stderr, "usage: bench_lumetra\n");
        return 2;
    }
    try {
        {
            QTemporaryDir folder;
            std::printf("sqlite:\n");
            LumetraBench(folder.path());
        }
        if (testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            QTemporaryDir folder;
            db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
            std::printf("postgres:\n");
            LumetraBench(folder.path());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_lumetra: %s\n", e.what());
        return 1;
    }
    return 0;
}
