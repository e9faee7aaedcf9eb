// Times three collection reports laid out and written to PDF over N loans
// and a year's journal (a payment each month per loan, a late charge
// assessed and paid for every tenth): the aging report by customer name
// (TrfCOLLECTION06), the late charge summary of the year (TrfCOLLECTION05)
// and the payments received of March (TrfCOLLECTION11), each beside a floor
// measured in the same run: the report's rows read by a bare QSqlQuery and
// walked.
//
//   bench_collection_reports [--loans N]
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there.
#include "server/Installation.h"
#include "service/reports/COLLECTION.h"
#include "service/reports/COLLECTION05.h"
#include "service/reports/COLLECTION06.h"
#include "service/reports/COLLECTION11.h"
#include "shared/LoanData.h"
#include "shared/MainVariables.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/report/PdfOutput.h"
#include "platform/reportproject/OutputOptions.h"

#include "platform/report/DataSetCursor.h"

#include "BareWalk.h"
#include "ReportBench.h"
#include "BenchMain.h"

#include <QElapsedTimer>

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <functional>

namespace {

// Every insert draws its rows from one recursive counter, so the database builds the whole book
// itself. With 1,000 loans this makes 1,000 LOANS rows, 12,000 payments, 100 late charges assessed
// and 100 paid. It opens no transaction: the caller holds one around it.
void CollectionPopulate(db::Database& database, int loans)
{
    // The prefix holds :N, the first marker of each statement, so the loan count stays first in
    // every value list below.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < :N) ");
    // LOANS and DAILY must build the key alike, or the floors' joins find nothing. The added
    // 1000000 keeps the keys equally long, so text order is number order: I = 7 gives C1000007.
    const QString loan = QStringLiteral("'C' || CAST(1000000 + I AS VARCHAR(8))");
    // CURRENTDAYSLATE runs from 0 to 119, so 90 of every 120 loans reach the aging report's 30
    // days. All loans share one due date, which lets a one-day range pick them all for the
    // notices.
    database.ExecSQL(numbers + QStringLiteral("INSERT INTO LOANS (LOAN, LASTNAME, FIRSTNAME, MIDDLEINITL, BRANCHCODE, "
                                              "CURRENTPRINCIPALBALANCE$, CURRENTDAYSLATE, CURRENTPAYMENTDUE$, "
                                              "CURRENTDUEDATE) "
                                              "SELECT %1, 'NAME' || CAST(I % 1000 AS VARCHAR(4)), 'FIRST', 'M', "
                                              "'B' || CAST(I % 20 AS VARCHAR(2)), 5000, I % 120, 250, :D FROM n")
                                   .arg(loan),
                     {loans, QDate(2024, 2, 1)});
    // Number 1 serves every row, because no two rows of a loan share both date and code. Payments
    // are stored negative: -200 principal and -50 interest make the -250 total.
    for (int month = 1; month <= 12; ++month)
        database.ExecSQL(numbers + QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, "
                                                  "TRANSACTIONNUMBER, EMPLOYEEID, TOTALAMOUNT$, PRINCIPAL$, "
                                                  "INTEREST$, LATECHARGE$) "
                                                  "SELECT %1, :D, '01', 1, 'EMP1', -250, -200, -50, 0 FROM n")
                                       .arg(loan),
                         {loans, QDate(2024, month, 15)});
    // The charge of March is cancelled by the April row, 15 - 15 = 0, so the year nets to nothing
    // for a loan.
    struct Row { const char* code; int month; double late; };
    const Row rows[] = {{"10", 3, 15}, {"13", 4, -15}};
    // Only I = 10, 20, 30 and so on match, and with I % 20 as the branch they all fall in B0 or
    // B10. The amount is bound twice, as total and as late charge.
    for (const Row& r : rows)
        database.ExecSQL(numbers + QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, "
                                                  "TRANSACTIONNUMBER, TOTALAMOUNT$, LATECHARGE$) "
                                                  "SELECT %1, :D, :C, 1, :L, :M FROM n WHERE I % 10 = 0").arg(loan),
                         {loans, QDate(2024, r.month, 20), QString::fromLatin1(r.code), r.late, r.late});
}

double CollectionSeconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Values bind in the order their markers appear in the statement, so a range is passed as begin,
// then end.
double CollectionFloor(db::Database& database, const char* sql, const QVariantList& params = {})
{
    return CollectionSeconds([&] {
        bench::BareWalk(database, QString::fromLatin1(sql), params, 1);
    });
}

// The floor is an argument, so it has been measured before the report starts. The args are passed
// on without std::forward, which leaves them intact should the lambda be called again.
template <class Form, class... Args>
void CollectionReport(const char* what, db::Database& database, const QString& pdf, double floor, Args&&... args)
{
    bench::MeasureForm(what, database, pdf, floor, [&] { return forms::CreateForm<Form>(args...); });
}

void CollectionBench(const QString& folder, int loans)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    // One transaction spans all fifteen inserts, and its commit comes before the tables open and
    // the reports read.
    dm.dbLOANS.StartTransaction();
    CollectionPopulate(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();
    dm.taLOANS.Open();
    dm.taBRANCHS.Open();

    forms::Application app(QStringLiteral("Loan Servicing"));
    MainVariables vars;
    CollectionReport<TrfCOLLECTION06>(
        "aging by customer name (TrfCOLLECTION06)", dm.dbLOANS, folder + QStringLiteral("/COLLECTION06.pdf"),
        CollectionFloor(dm.dbLOANS, "SELECT LOAN, CURRENTPRINCIPALBALANCE$ FROM LOANS WHERE PAYOFFDATE IS NULL AND "
                                    "CURRENTDAYSLATE >= 30 ORDER BY LASTNAME, FIRSTNAME, MIDDLEINITL, LOAN"),
        QString(), app, dm);

    // The range is set before the call because the floor's parameters and the report both take it
    // from vars. For 1,000 loans the floor reads 12,200 rows: 12,000 payments and the 200 late
    // charge rows.
    vars.RangeBeginDate = QDate(2024, 1, 1);
    vars.RangeEndDate = QDate(2024, 12, 31);
    CollectionReport<TrfCOLLECTION05>(
        "late charge summary (TrfCOLLECTION05)", dm.dbLOANS, folder + QStringLiteral("/COLLECTION05.pdf"),
        CollectionFloor(dm.dbLOANS, "SELECT LOANS.BRANCHCODE, DAILY.LATECHARGE$ FROM DAILY JOIN LOANS ON "
                                    "LOANS.LOAN = DAILY.LOAN WHERE DAILY.TRANSACTIONCODE IN ('10', '11', '01', '13') "
                                    "AND DAILY.TRANSACTIONDATE >= :B AND DAILY.TRANSACTIONDATE <= :E",
                        {vars.RangeBeginDate, vars.RangeEndDate}),
        QString(), app, dm, vars);

    // March holds one '01' row per loan. The '10' rows of that month are not among the codes, and
    // the '13' rows fall in April, so the floor reads exactly N rows.
    vars.RangeBeginDate = QDate(2024, 3, 1);
    vars.RangeEndDate = QDate(2024, 3, 31);
    CollectionReport<TrfCOLLECTION11>(
        "payments received, March (TrfCOLLECTION11)", dm.dbLOANS, folder + QStringLiteral("/COLLECTION11.pdf"),
        CollectionFloor(dm.dbLOANS, "SELECT DAILY.LOAN, DAILY.TOTALAMOUNT$ FROM DAILY LEFT JOIN LOANS ON "
                                    "LOANS.LOAN = DAILY.LOAN WHERE DAILY.TRANSACTIONCODE IN ('01', '02', '05', '13', "
                                    "'20') AND DAILY.TRANSACTIONDATE >= :B AND DAILY.TRANSACTIONDATE <= :E ORDER BY "
                                    "DAILY.TRANSACTIONDATE, DAILY.LOAN, DAILY.TRANSACTIONCODE, "
                                    "DAILY.TRANSACTIONNUMBER",
                        {vars.RangeBeginDate, vars.RangeEndDate}),
        QString(), app, dm, vars);

    // The 10-day notice of every loan (each is due 02/01/2024), through the
    // letter's runner to one PDF file.
    if (!bench::Chosen("10-day notices")) return;
    const QString notices = folder + QStringLiteral("/NOTICES.pdf");
    // QFile::copy refuses to overwrite, so an existing project file has to go first.
    QFile::remove(folder + QStringLiteral("/ReportWriter.rav"));
    if (!QFile::copy(QStringLiteral(LOANS_SHIPPED_PROJECT), folder + QStringLiteral("/ReportWriter.rav")))
        throw std::runtime_error("the report project could not be copied");
    app.InstallationFolder = folder;
    // The hook answers the output dialog, so the run needs nobody at the screen. It captures
    // notices by reference and so must not outlast this function.
    auto previous = rave::OutputOptions::SetHook([&](rave::OutputOptions& dialog) {
        dialog.SetChoice({rave::Destination::PdfFile, notices, 1});
        return true;
    });
    // Both ends are inclusive, so this single day selects every loan populated above.
    vars.RangeBeginDate = QDate(2024, 2, 1);
    vars.RangeEndDate = QDate(2024, 2, 1);
    // No loan was given a COMPANYCODE, and the LEFT JOIN keeps such loans in the count of rows
    // read.
    const double noticeFloor = CollectionFloor(
        dm.dbLOANS, "SELECT l.LOAN, l.LASTNAME, l.ADDRESSLINE1, l.CURRENTPAYMENTDUE$, c.COMPANYNAME FROM LOANS l "
                    "LEFT JOIN COMPANYS c ON c.COMPANYCODE = l.COMPANYCODE WHERE l.CURRENTDUEDATE >= :B AND "
                    "l.CURRENTDUEDATE <= :E AND l.PAYOFFDATE IS NULL ORDER BY l.LOAN",
        {vars.RangeBeginDate, vars.RangeEndDate});
    // The floor's PDF part: the same letters' texts drawn by a plain QPdfWriter.
    bench::PlainPass plain;
    {
        // This untimed runner draws the letters into the plain pass's sink, giving both sides the
        // same pages. Queries open before the project and close after it, and the block destroys
        // the runner before the timed one is made.
        TfmCOLLECTION01 runner(app, dm, vars);
        runner.OnOpenQueries();
        runner.RvProject.Open();
        plain = bench::PlainPdfPass(notices + QStringLiteral(".plain.pdf"), [&](report::PageSink& sink) {
            return runner.RvSystem.Render(runner.ReportName(), sink);
        });
        runner.RvProject.Close();
        runner.OnCloseQueries();
    }
    const double residentBefore = bench::StartAsProgram(dm.dbLOANS);
    const double noticeSeconds = CollectionSeconds([&] { forms::CreateForm<TfmCOLLECTION01>(app, dm, vars); });
    // The peak is read before the pages are counted, so reading the PDF back cannot raise it.
    const double noticePeak = bench::PeakMemoryMb();
    rave::OutputOptions::SetHook(previous);
    const int noticePages = bench::PdfPageCount(notices);
    // The two parts add up: rows in 0.5 s and a plain PDF in 2.0 s make a floor of 2.5 s, and a
    // run of 5.0 s then prints a ratio of 2.00.
    const double floor = noticeFloor + plain.seconds;
    // A PDF with no pages is divided by 1, and a zero time or floor prints 0 instead of dividing.
    std::printf("  %-38s %8.2f s %7d pages %7.0f pages/s %6.0f MB peak (%.0f at start)   floor %6.2f s (rows %.2f + "
                "plain PDF %.2f, %d pages)   ratio %5.2f   %5.0f B/page (plain %5.0f)\n",
                "10-day notices (TfmCOLLECTION01)", noticeSeconds, noticePages,
                noticeSeconds > 0 ? noticePages / noticeSeconds : 0.0, noticePeak, residentBefore, floor, noticeFloor,
                plain.seconds, plain.pages, floor > 0 ? noticeSeconds / floor : 0.0,
                QFileInfo(notices).size() / double(std::max(1, noticePages)), plain.bytesPerPage);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    return BenchOnBothDatabases(argc, argv, "bench_collection_reports", "a year's journal of 2024", CollectionBench);
}
