// Times the reserve interest report (all branches) laid out and written to
// PDF, and Form 1098 printed through the report project to a PDF file, over
// N open loans with four schedule rows each and interest paid in the prior
// year, beside a floor measured in the same run: the same rows read by bare
// queries (the loans with their schedule sums, the loans with their
// companies) and walked.
//
//   bench_reserve_form1098 [--loans N]
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there.
#include "server/Installation.h"
#include "service/reports/INTERESTRATE.h"
#include "service/reports/INTERESTRATE05.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/report/PdfOutput.h"
#include "platform/reportproject/OutputOptions.h"

#include "BareWalk.h"
#include "ReportBench.h"
#include "LoansOption.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Fills an empty book by one INSERT per table step, the rows numbered by a recursive query. That
// query yields row 1 before it tests I < :N, so a count of 0 would still make one loan; main stops
// at 0 before coming here.
void Populate(db::Database& database, int loans)
{
    const QString numbers = QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < :N) ");
    // Loan 1 becomes R1000001. The number keeps seven digits up to I = 8999999, so ordering by
    // LOAN as text is also ordering by number.
    const QString loan = QStringLiteral("'R' || CAST(1000000 + I AS VARCHAR(8))");
    // Loan 20 gets NAME20 and branch B0, loan 21 branch B1: twenty branches in all. PAYOFFDATE is
    // not set and the prior year's interest is above zero, which the two floor queries in Bench
    // filter on. The modulo signs are followed by a space, so arg() fills only %1.
    database.ExecSQL(numbers + QStringLiteral("INSERT INTO LOANS (LOAN, LASTNAME, FIRSTNAME, MIDDLEINITL, BRANCHCODE, "
                                              "NOTEAMOUNT$, NOTERATE, RATEMARGIN, MATURITYTERM, PRIORYTDINTERESTPAID$, "
                                              "POINTS, NOTEDATE, CITY, STATE, ZIPCODE) "
                                              "SELECT %1, 'NAME' || CAST(I % 1000 AS VARCHAR(4)), 'FIRST', 'M', "
                                              "'B' || CAST(I % 20 AS VARCHAR(2)), 10000, 10, 2.5, 48, 812.34, 150, "
                                              ":NOTEDATE, 'Springfield', 'IL', '62701' FROM n").arg(loan),
                     {loans, QDate(2025, 6, 1)});
    // Each loan ends with phases 1 to 4 of 3000, a schedule sum of 12000 against its note of
    // 10000.
    for (int phase = 1; phase <= 4; ++phase)
        database.ExecSQL(numbers + QStringLiteral("INSERT INTO SCHEDULE (LOAN, PHASE, PAYMENTAMOUNT$) "
                                                  "SELECT %1, :PHASE, 3000 FROM n").arg(loan),
                         {loans, phase});
}

// Elapsed time, not processor time, so waiting on a database server counts. An exception from the
// work passes through and no figure is returned.
double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

double Floor(db::Database& database, const char* sql)
{
    return Seconds([&] {
        bench::BareWalk(database, QString::fromLatin1(sql), {}, 1);
    });
}

void Print(const char* what, double seconds, double floor, int pages)
{
    std::printf("  %-34s %8.2f s   floor %6.2f s   ratio %6.1f   (%d pages)\n", what, seconds, floor,
                floor > 0 ? seconds / floor : 0.0, pages);
    std::fflush(stdout);
}

void Bench(const QString& folder, int loans)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    // One transaction holds the loan insert and the four schedule inserts, so they are committed
    // once.
    dm.dbLOANS.StartTransaction();
    Populate(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();

    forms::Application app(QStringLiteral("Loan Servicing"));
    app.InstallationFolder = folder;
    app.Clock.Set(QDate(2026, 3, 15));

    const double reserveFloor = Floor(dm.dbLOANS, "SELECT LOAN, NOTEAMOUNT$, (SELECT SUM(s.PAYMENTAMOUNT$) FROM SCHEDULE s "
                                                  "WHERE s.LOAN = LOANS.LOAN) FROM LOANS WHERE PAYOFFDATE IS NULL ORDER BY LOAN");
    {
        const double resident = bench::StartAsProgram(dm.dbLOANS);
        // Declared outside the timed lambda because the form must outlive it: the report is
        // measured on its open query, which is closed only afterwards.
        std::unique_ptr<TrfINTERESTRATE07> form;
        const double setup = Seconds([&] {
            form = forms::CreateForm<TrfINTERESTRATE07>(app, dm);
            form->OpenQuery();
        });
        // The floor was walked above; the lambda only hands that number over, so nothing is read
        // again here.
        bench::MeasureReport("reserve interest to PDF", form->qrAnyReport, folder + QStringLiteral("/RESERVE.pdf"),
                             resident, setup, [reserveFloor] { return reserveFloor; });
        form->CloseQuery();
    }

    const double formFloor = Floor(dm.dbLOANS, "SELECT l.LOAN, l.PRIORYTDINTERESTPAID$, c.COMPANYNAME FROM LOANS l "
                                               "LEFT JOIN COMPANYS c ON c.COMPANYCODE = l.COMPANYCODE "
                                               "WHERE l.PRIORYTDINTERESTPAID$ > 0 ORDER BY l.LOAN");
    const QString pdf = folder + QStringLiteral("/FORM1098.pdf");
    // Answers the output dialog with the PDF file, so the run needs no user. The hook refers to
    // the local path, so the previous one is put back before this function returns.
    auto previous = rave::OutputOptions::SetHook([&](rave::OutputOptions& dialog) {
        dialog.SetChoice({rave::Destination::PdfFile, pdf, 1});
        return true;
    });
    // Creating the form is the whole run: no further call prints it. The form is not kept, so its
    // destruction is timed too.
    const double form1098 = Seconds([&] { forms::CreateForm<TfmINTERESTRATE05>(app, dm); });
    rave::OutputOptions::SetHook(previous);
    // The page figure is the loan count when the file exists, not a count read from the PDF; 0
    // means no file was written.
    Print("Form 1098 to PDF", form1098, formFloor, QFile::exists(pdf) ? loans : 0);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // already set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int loans = LoansOption(application.arguments(), "bench_reserve_form1098");
    if (loans == 0) return 2;

    try {
        {
            // The folder is deleted with this block, after Bench has destroyed its own data module
            // and forms.
            QTemporaryDir folder;
            QFile::copy(QStringLiteral(LOANS_SHIPPED_PROJECT), folder.filePath(QStringLiteral("ReportWriter.rav")));
            std::printf("sqlite, %d loans:\n", loans);
            Bench(folder.path(), loans);
        }
        if (testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            QTemporaryDir folder;
            QFile::copy(QStringLiteral(LOANS_SHIPPED_PROJECT), folder.filePath(QStringLiteral("ReportWriter.rav")));
            // Saved before Bench, which is given only the folder and loads the LOANS alias from
            // it; this is what turns the same code to PostgreSQL.
            db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
            std::printf("postgres, %d loans:\n", loans);
            Bench(folder.path(), loans);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_reserve_form1098: %s\n", e.what());
        return 1;
    }
    return 0;
}
