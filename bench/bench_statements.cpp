// Times the customer statements of N loans, a month of journal rows each
// (four rows), LEDGER included, laid out and written to PDF through the
// statements runner, beside a floor measured in the same run: LEDGER alone,
// the header and detail rows read by bare QSqlQuery passes and walked, and a
// plain QPdfWriter drawing the same pages' texts. Then the
// same loans marked for Brevanta's multiple statements (TfmBVSF1402) with
// twelve journal rows each, beside the same floor over those rows.
//
//   bench_statements [--loans N]      (default 100000; 10000 is the usual run)
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there.
#include "server/Installation.h"
#include "brevanta/BVSF1402.h"
#include "service/reports/BILLING01.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/reportproject/OutputOptions.h"

#include "BareWalk.h"
#include "BenchMain.h"
#include "ReportBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// N statement loans billed on day 1, a property each, and four journal rows
// of February 2024 each, already applied (so LEDGER computes their balances).
void Populate(db::Database& database, int loans)
{
    const QString numbers = QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < :N) ");
    const QString loan = QStringLiteral("'S' || CAST(1000000 + I AS VARCHAR(8))");
    database.ExecSQL(numbers + QStringLiteral(
                                   "INSERT INTO LOANS (LOAN, LASTNAME, FIRSTNAME, MIDDLEINITL, ADDRESSLINE1, CITY, STATE, "
                                   "ZIPCODE, STATEMENTINDICATOR, BILLINGDAY, CURRENTDUEDATE, NOTEAMOUNT$, "
                                   "CURRENTPRINCIPALBALANCE$, CURRENTINTERESTRATE, CURRENTINTERESTACCRUED$, "
                                   "CURRENTPAYMENTDUE$, PAYMENTAMOUNT$, LATECHARGE, GRACEDAYS) "
                                   "SELECT %1, 'NAME' || CAST(I % 1000 AS VARCHAR(4)), 'FIRST', 'Q', '1 Main St', "
                                   "'Springfield', 'IL', '62701', 'Y', 1, :DUE, 10000, 9800, 7.25, 40, 250, 250, 5, 10 "
                                   "FROM n")
                                   .arg(loan),
                     {loans, QDate(2024, 3, 1)});
    database.ExecSQL(numbers + QStringLiteral("INSERT INTO PROPERTY (LOAN, PROPERTY, STREET) SELECT %1, 1, '4 Elm Court' "
                                              "FROM n").arg(loan),
                     {loans});
    struct Row { const char* date; const char* code; double principal; double interest; };
    const Row rows[] = {{"2024-02-01", "01", -200, -50}, {"2024-02-11", "10", 0, 0},
                        {"2024-02-15", "13", 0, 0}, {"2024-02-28", "02", -100, 0}};
    for (const Row& r : rows)
        database.ExecSQL(numbers + QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, "
                                                  "TRANSACTIONNUMBER, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, "
                                                  "REFERENCE, BALANCE) "
                                                  "SELECT %1, :D, :C, 1, :T, :P, :I, 'CHK', 0 FROM n")
                                     .arg(loan),
                         {loans, QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate),
                          QString::fromLatin1(r.code), r.principal + r.interest, r.principal, r.interest});
}

// Eight more rows of February for each loan (twelve in all), every loan
// marked for the multiple statements.
void MarkWithTwelveRows(db::Database& database, int loans)
{
    const QString numbers = QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < :N) ");
    for (int day = 3; day <= 24; day += 3)
        database.ExecSQL(numbers + QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, "
                                                  "TRANSACTIONNUMBER, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, "
                                                  "REFERENCE, BALANCE) "
                                                  "SELECT 'S' || CAST(1000000 + I AS VARCHAR(8)), :D, '30', 1, 5, "
                                                  "0, 0, 'FEE', 0 FROM n"),
                         {loans, QDate(2024, 2, day)});
    database.ExecSQL(QStringLiteral("UPDATE LOANS SET SELECTED = 'Y'"));
}

double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// LEDGER and the rows a statement run reads, by bare queries walked to their end.
double Floor(TdmLOANS& dm)
{
    return Seconds([&] {
        dm.spLedger.ExecProc();
        for (const char* sql :
             {"SELECT LOAN, FIRSTNAME, LASTNAME, CURRENTDUEDATE, CURRENTPAYMENTDUE$ FROM LOANS WHERE "
              "STATEMENTINDICATOR = 'Y' AND PAYOFFDATE IS NULL AND BILLINGDAY >= 1 AND BILLINGDAY <= 31 ORDER BY LOAN",
              "SELECT DAILY.LOAN, DAILY.TRANSACTIONDATE, DAILY.TRANSACTIONCODE, DAILY.TOTALAMOUNT$, DAILY.BALANCE "
              "FROM LOANS, DAILY WHERE LOANS.LOAN = DAILY.LOAN AND LOANS.STATEMENTINDICATOR = 'Y' AND "
              "DAILY.TRANSACTIONDATE >= :BEGINDATE AND DAILY.TRANSACTIONDATE <= :ENDDATE "
              "ORDER BY DAILY.LOAN, DAILY.TRANSACTIONDATE, DAILY.TRANSACTIONCODE"}) {
            const QVariantList dates = QByteArray(sql).contains(":BEGINDATE")
                                           ? QVariantList{QDate(2024, 2, 1), QDate(2024, 2, 29)}
                                           : QVariantList{};
            bench::BareWalk(dm.dbLOANS, QString::fromLatin1(sql), dates, 1);
        }
    });
}

void Bench(const QString& folder, int loans)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    const QString project = QDir(folder).filePath(QStringLiteral("ReportWriter.rav"));
    QFile::remove(project);
    if (!QFile::copy(QStringLiteral(LOANS_SHIPPED_PROJECT), project))
        throw std::runtime_error("the report project could not be copied");
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    dm.dbLOANS.StartTransaction();
    Populate(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();

    forms::Application app(QStringLiteral("Loan Servicing"));
    app.InstallationFolder = folder;
    app.Clock.Set(QDate(2024, 2, 24));
    ReportVariables vars;
    vars.BillingBeginDay = 1;
    vars.BillingEndDay = 31;
    vars.RangeBeginDate = QDate(2024, 2, 1);
    vars.RangeEndDate = QDate(2024, 2, 29);
    const QString pdf = QDir(folder).filePath(QStringLiteral("statements.pdf"));
    rave::OutputOptions::SetHook([&](rave::OutputOptions& dialog) {
        dialog.SetChoice({rave::Destination::PdfFile, pdf, 1});
        return true;
    });
    dm.taTRANSACTIONS.Open();

    const auto run = [&](const char* what, auto makeRunner) {
        const double rowsFloor = Floor(dm);
        // The floor's PDF part: the same pages' texts drawn by a plain
        // QPdfWriter (the layout that hands them over is not timed).
        bench::PlainPass plain;
        {
            auto runner = makeRunner();
            runner->OnOpenQueries();
            runner->RvProject.Open();
            plain = bench::PlainPdfPass(pdf + QStringLiteral(".plain.pdf"), [&](report::PageSink& sink) {
                return runner->RvSystem.Render(runner->ReportName(), sink);
            });
            runner->RvProject.Close();
            if (runner->OnCloseQueries) runner->OnCloseQueries();
        }
        const double floor = rowsFloor + plain.seconds;
        const double peakBefore = bench::StartAsProgram(dm.dbLOANS);
        int pages = 0;
        const double seconds = Seconds([&] {
            auto runner = makeRunner();
            // The status texts count the pages laid out: "Generating page N".
            runner->RvSystem.OnStatus = [&pages](const QString& status) {
                if (status.startsWith(QLatin1String("Generating page ")))
                    pages = status.mid(16).toInt();
            };
            runner->DoCreate();
            if (!runner->Printed()) throw std::runtime_error("no statements were written");
        });
        const double peak = bench::PeakMemoryMb();
        QFile written(pdf);
        std::printf("  %-40s %8.2f s   floor %6.2f s (rows %.2f + plain PDF %.2f, %d pages)   ratio %6.2f   (%d pages, "
                    "%.0f pages/s, %.0f B/page, plain %.0f; %.0f MB peak, %.0f at start)\n",
                    what, seconds, floor, rowsFloor, plain.seconds, plain.pages, floor > 0 ? seconds / floor : 0.0,
                    pages, seconds > 0 ? pages / seconds : 0.0, written.size() / double(std::max(1, pages)),
                    plain.bytesPerPage, peak, peakBefore);
        std::fflush(stdout);
    };
    run("statements (TfmBILLING01) to PDF", [&] { return std::make_unique<TfmBILLING01>(app, dm, vars); });

    dm.dbLOANS.StartTransaction();
    MarkWithTwelveRows(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();
    run("marked, 12 rows (TfmBVSF1402) to PDF", [&] { return std::make_unique<brevanta::TfmBVSF1402>(app, dm, vars); });
}

} // namespace

int main(int argc, char** argv)
{
    return BenchOnBothDatabases(argc, argv, "bench_statements", "February 2024", Bench);
}
