// Times the ledger card over N loans (a new-loan row and two payments each):
// LEDGER alone (its first run over every loan, then on a journal that has
// not changed and after one loan's journal changed), the command from its start to the card shown for one loan
// (search dialog, LEDGER, the loan's row, journal and note), and the printed
// ledger cards for "ALL" over the first 10,000 loans, each beside a floor
// measured in the same run: an UPDATE of one column over every journal row
// (LEDGER's work at its least), the loan's journal read by a bare bound
// query, and the cards' loans and journal rows read and walked.
//
//   bench_ledger_card [--loans N]
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there.
#include "server/Installation.h"
#include "service/VIEW045.h"
#include "service/reports/COLLECTION08.h"
#include "shared/CommandShapes.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"

#include "BareWalk.h"
#include "LoansOption.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

void Populate(db::Database& database, int loans)
{
    const QString numbers = QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < :N) ");
    const QString loan = QStringLiteral("'B' || CAST(1000000 + I AS VARCHAR(8))");
    database.ExecSQL(numbers + QStringLiteral("INSERT INTO LOANS (LOAN, SOCIALSECURITY, LASTNAME, FIRSTNAME, "
                                              "NOTEAMOUNT$, CURRENTPRINCIPALBALANCE$, MATURITYDATE) "
                                              "SELECT %1, '123-45-' || CAST(1000 + I % 9000 AS VARCHAR(4)), "
                                              "'NAME' || CAST(I % 1000 AS VARCHAR(4)), 'FIRST', 6000, 5000, :M FROM n")
                                   .arg(loan),
                     {loans, QDate(2030, 1, 1)});
    struct Row { const char* date; const char* code; int number; double principal; };
    const Row rows[] = {{"2024-01-15", "00", 1, 6000}, {"2024-02-15", "01", 2, -500}, {"2024-03-15", "01", 3, -500}};
    for (const Row& r : rows)
        database.ExecSQL(numbers + QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, "
                                                  "TRANSACTIONNUMBER, TOTALAMOUNT$, PRINCIPAL$, BALANCE) "
                                                  "SELECT %1, :D, :C, :T, :P, :Q, 0 FROM n").arg(loan),
                         {loans, QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate),
                          QString::fromLatin1(r.code), r.number, r.principal, r.principal});
}

double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

double Median(const std::function<void()>& work, int times = 5)
{
    std::vector<double> runs;
    for (int i = 0; i < times; ++i) runs.push_back(Seconds(work));
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

void Print(const char* what, double seconds, double floor, const QString& extra = {})
{
    std::printf("  %-40s %9.4f s   floor %8.3f s   ratio %8.3f   %s\n", what, seconds, floor,
                floor > 0 ? seconds / floor : 0.0, qPrintable(extra));
    std::fflush(stdout);
}

void Bench(const QString& folder, int loans)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    dm.dbLOANS.StartTransaction();
    Populate(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();

    // LEDGER once over every loan (the new journal), then timed on a journal
    // that has not changed and after one loan's journal changed.
    const double first = Seconds([&] { dm.spLedger.ExecProc(); });
    const double ledger = Median([&] { dm.spLedger.ExecProc(); });
    const double ledgerFloor = Median([&] {
        dm.dbLOANS.StartTransaction();
        dm.dbLOANS.ExecSQL(QStringLiteral("UPDATE DAILY SET BALANCE = BALANCE"));
        dm.dbLOANS.Commit();
    });
    std::vector<double> oneLoan;
    for (int i = 0; i < 5; ++i) {
        dm.dbLOANS.ExecSQL(QStringLiteral("UPDATE DAILY SET PRINCIPAL$ = :P WHERE LOAN = :L AND TRANSACTIONCODE = '01' "
                                          "AND TRANSACTIONNUMBER = 2"),
                           {-500.0 - i, QStringLiteral("B%1").arg(1000001 + i * (loans / 5))});
        oneLoan.push_back(Seconds([&] { dm.spLedger.ExecProc(); }));
    }
    std::sort(oneLoan.begin(), oneLoan.end());
    Print("LEDGER, first run (every loan)", first, ledgerFloor);
    Print("LEDGER, journal unchanged", ledger, ledgerFloor);
    Print("LEDGER, one loan's journal changed", oneLoan[2], ledgerFloor);

    // The command: the loan typed in the search dialog, the card shown.
    forms::Application app(QStringLiteral("Loan Servicing"));
    MainVariables vars;
    shared::CommandShapes shapes(dm.dbLOANS, vars, app, {&dm.taLOANS, {}, {}});
    const QString loan = QStringLiteral("B%1").arg(1000000 + loans / 2);
    QElapsedTimer timer;
    double toCard = 0;
    forms::ModalHookScope hook([&](forms::Form& f) {
        if (f.objectName() == QLatin1String("fmVIEW045DIALOG")) {
            forms::Find<forms::Edit>(f, QStringLiteral("deLoan"))->setText(loan);
            forms::Find<forms::Button>(f, QStringLiteral("OKBtn"))->Click();
        } else {
            toCard = timer.nsecsElapsed() / 1e9;
            forms::Find<forms::Button>(f, QStringLiteral("BitBtn1"))->Click();
        }
        return int(forms::mrNone);
    });
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        timer.start();
        RunLedgerCard(shapes, app, dm, vars, nullptr);
        runs.push_back(toCard);
    }
    std::sort(runs.begin(), runs.end());
    const double cardFloor = Median([&] {
        bench::BareWalk(dm.dbLOANS, QStringLiteral("select * from daily where loan = :loan order by transactiondate"),
                        {loan}, 0);
    });
    Print("ViewLedgerCardClick to the card shown", runs[2], cardFloor);

    // The printed cards of "ALL" over 10,000 loans (the first ones by number).
    const int cards = std::min(loans, 10000);
    if (cards < loans) {
        dm.dbLOANS.StartTransaction();
        dm.dbLOANS.ExecSQL(QStringLiteral("DELETE FROM DAILY WHERE LOAN > :L"), {QStringLiteral("B%1").arg(1000000 + cards)});
        dm.dbLOANS.ExecSQL(QStringLiteral("DELETE FROM LOANS WHERE LOAN > :L"), {QStringLiteral("B%1").arg(1000000 + cards)});
        dm.dbLOANS.Commit();
    }
    int pages = 0;
    const double printed = Seconds([&] {
        auto form = forms::CreateForm<TrfCOLLECTION08>(app, dm, vars);
        pages = form->Prepare().PageCount();
    });
    const double printedFloor = Seconds([&] {
        for (const char* sql : {"SELECT * FROM LOANS ORDER BY LOAN", "SELECT * FROM DAILY ORDER BY LOAN, TRANSACTIONDATE"}) {
            bench::BareWalk(dm.dbLOANS, QString::fromLatin1(sql), {}, 1);
        }
    });
    Print("TrfCOLLECTION08, ALL", printed, printedFloor,
          QStringLiteral("%1 pages, %2 pages/s").arg(pages).arg(printed > 0 ? pages / printed : 0.0, 0, 'f', 1));
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int loans = LoansOption(application.arguments(), "bench_ledger_card");
    if (loans == 0) return 2;
    try {
        {
            QTemporaryDir folder;
            std::printf("sqlite, %d loans:\n", loans);
            Bench(folder.path(), loans);
        }
        if (testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            QTemporaryDir folder;
            db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
            std::printf("postgres, %d loans:\n", loans);
            Bench(folder.path(), loans);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_ledger_card: %s\n", e.what());
        return 1;
    }
    return 0;
}
