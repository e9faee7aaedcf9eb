// Times the customer statements of N loans, a month of journal rows each
// (four rows), LEDGER included (the book's balances already worked out, as
// the last run left them), laid out and written to PDF through the
// statements runner, beside a floor measured in the same run: LEDGER alone,
// the header and detail rows read by bare QSqlQuery passes and walked, and a
// plain QPdfWriter drawing the same pages' texts. Then the same loans marked
// for Brevanta's multiple statements (TfmBVSF1402) with twelve journal rows
// each, beside the same floor over those rows. Each size is a new book; the
// seconds a loan at each size are then set against those at the smallest.
//
// Last, one statement from a book of M loans, as the two programs that print
// one loan's statement do it: Nortavel's mailed statement (a request line of
// type "1" in EMAIL.TXT, written untimed as the requesting program does; then
// the whole run of Nortavel's main form: the request read,
// the four tables of the dispatch opened, LEDGER, the loan's data sets, the
// PDF) and Brevanta's "Customer Statement" (the four tables the command
// opens, then TfmBVSF0801 to PDF). Before each, the loan's running balances
// are made stale, so LEDGER has that loan to work out. The floor: LEDGER for
// that loan, its header (property and company joined) and its journal rows
// (descriptions joined) by bare QSqlQuery, and the plain PDF of the page.
// Each is the median of five runs after one unmeasured; then the share of
// both that opening the four tables takes.
//
//   bench_statements [--loans N[,N...]] [--one-of M]
//       (default --loans 100,1000,10000 --one-of 100000; 0 leaves a part out)
//
// The installations (SQLite) are made in temporary folders; when
// LOANS_TEST_PG names a PostgreSQL server, the same follows on fresh
// databases there (BENCH_DATABASE=postgres leaves SQLite out). BENCH_KEEP
// names a folder where the one-loan statements are kept, to be read back.
#include "server/Installation.h"
#include "brevanta/BVSF0801.h"
#include "brevanta/BVSF1402.h"
#include "nortavel/NortavelForm.h"
#include "service/reports/BILLING01.h"
#include "service/reports/EmailRequest.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "platform/mail/RecordingBinding.h"
#include "platform/reportproject/OutputOptions.h"

#include "BareWalk.h"
#include "ReportBench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A message box waits for a user no benchmark has: the hook answers it, and
// the run fails naming it.
class NoMessageBoxes {
public:
    void Check() const
    {
        if (recorder_.Count() > 0)
            throw std::runtime_error("a message box was shown: " + recorder_.Last().text.toStdString());
    }

private:
    forms::MessageBoxRecorder recorder_;
};

// A new installation in FOLDER with the shipped report project.
void Install(const QString& folder)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    const QString project = QDir(folder).filePath(QStringLiteral("ReportWriter.rav"));
    QFile::remove(project);
    if (!QFile::copy(QStringLiteral(LOANS_SHIPPED_PROJECT), project))
        throw std::runtime_error("the report project could not be copied");
}

// On PostgreSQL, the book as it stands between runs: its tables vacuumed and
// their statistics read, as the server's autovacuum leaves them within a
// minute or so of the loading and of the first LEDGER. Right after them the
// statistics still count the half-million journal changes LEDGER read, and
// its one-loan statement plans a pass over the whole journal.
void AtRest(db::Database& database)
{
    if (database.DriverName() == QLatin1String("postgres")) database.ExecSQL(QStringLiteral("VACUUM ANALYZE"));
}

// A new installation in FOLDER with the statement book of LOANS loans, as
// the last run left it: every running balance worked out, at rest.
std::unique_ptr<TdmLOANS> NewBook(const QString& folder, int loans)
{
    Install(folder);
    auto dm = std::make_unique<TdmLOANS>(db::LoadAlias(QStringLiteral("LOANS"), folder));
    dm->dbLOANS.StartTransaction();
    Populate(dm->dbLOANS, loans);
    dm->dbLOANS.Commit();
    dm->spLedger.ExecProc();
    AtRest(dm->dbLOANS);
    return dm;
}

struct Line {
    int loans = 0;
    double seconds = 0;
    double floor = 0;
};

struct SizeLines {
    Line statements;
    Line marked;
};

SizeLines Bench(const QString& folder, int loans)
{
    // The floor's LEDGER and the statements' find the same (nothing) to do.
    const std::unique_ptr<TdmLOANS> book = NewBook(folder, loans);
    TdmLOANS& dm = *book;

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
        return Line{loans, seconds, floor};
    };
    SizeLines lines;
    lines.statements = run("statements (TfmBILLING01) to PDF", [&] { return std::make_unique<TfmBILLING01>(app, dm, vars); });

    dm.dbLOANS.StartTransaction();
    MarkWithTwelveRows(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();
    lines.marked = run("marked, 12 rows (TfmBVSF1402) to PDF",
                       [&] { return std::make_unique<brevanta::TfmBVSF1402>(app, dm, vars); });
    rave::OutputOptions::SetHook({});
    return lines;
}

// The seconds a loan at each size against those at the first, the report's
// and its floor's.
void PrintGrowth(const char* what, const std::vector<Line>& lines)
{
    if (lines.size() < 2) return;
    const Line& first = lines.front();
    std::printf("  seconds a loan, %-34s", what);
    for (const Line& l : lines) {
        const double perLoan = l.seconds / l.loans;
        const double floorPerLoan = l.floor / l.loans;
        std::printf("  %d: %.3f ms (x%.2f; floor %.3f ms, x%.2f)", l.loans, perLoan * 1e3,
                    perLoan / (first.seconds / first.loans), floorPerLoan * 1e3,
                    floorPerLoan / (first.floor / first.loans));
    }
    std::printf("\n");
    std::fflush(stdout);
}

// LEDGER for one loan whose balances it must work out, and that loan's rows
// of the statement by bare queries, lookups joined.
double OneStatementRowsFloor(TdmLOANS& dm, const QString& loan, const QDate& begin, const QDate& end)
{
    return Seconds([&] {
        dm.spLedger.ExecProc();
        bench::BareWalk(
            dm.dbLOANS,
            QStringLiteral(
                "SELECT l.LOAN, l.FIRSTNAME, l.MIDDLEINITL, l.LASTNAME, l.ADDRESSLINE1, l.ADDRESSLINE2, l.CITY, "
                "l.STATE, l.ZIPCODE, l.CURRENTINTERESTRATE, l.AMOUNTFINANCED$, l.CURRENTDUEDATE, "
                "l.CURRENTPRINCIPALBALANCE$, l.CURRENTINTERESTACCRUED$, l.YTDINTERESTPAID$, l.CURRENTPAYMENTDUE$, "
                "l.PAYMENTAMOUNT$, l.LATECHARGE, l.GRACEDAYS, l.APR1, l.APR2, l.EMAIL, l.HOMEPHONE, "
                "l.CURRENTLATEDUE$, l.CUMULATIVEPAYMENT, l.LATECHARGETYPECODE, l.COMPANYCODE, "
                "l.PAYMENTFREQUENCYCODE, l.PAYMENTDAY, l.PAYOFFDATE, l.LOANTYPECODE, p.STREET, c.* "
                "FROM LOANS l LEFT JOIN PROPERTY p ON p.LOAN = l.LOAN "
                "LEFT JOIN COMPANYS c ON c.COMPANYCODE = l.COMPANYCODE "
                "WHERE l.LOAN = :LOAN AND l.STATEMENTINDICATOR = 'Y'"),
            {loan});
        bench::BareWalk(dm.dbLOANS,
                        QStringLiteral("SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.PRINCIPAL$, "
                                       "d.INTEREST$, d.LATECHARGE$, d.TOTALAMOUNT$, d.BALANCE, d.REFERENCE, "
                                       "t.TRANSACTIONDESCRIPTION FROM DAILY d "
                                       "LEFT JOIN TRANSACTIONS t ON t.TRANSACTIONCODE = d.TRANSACTIONCODE "
                                       "WHERE d.LOAN = :LOAN AND d.TRANSACTIONDATE >= :BEGINDATE "
                                       "AND d.TRANSACTIONDATE <= :ENDDATE "
                                       "ORDER BY d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE"),
                        {loan, begin, end});
    });
}

// One statement from a book of LOANS loans, by each program that prints one.
void OneStatement(const QString& folder, int loans, const NoMessageBoxes& boxes)
{
    const std::unique_ptr<TdmLOANS> book = NewBook(folder, loans);
    TdmLOANS& dm = *book;

    const QDate begin(2024, 2, 1);
    const QDate end(2024, 2, 29);
    const QString loan = QStringLiteral("S%1").arg(1000000 + (loans + 1) / 2);
    // A posting since the last LEDGER: the loan's balances are LEDGER's to work out again.
    const auto stale = [&] {
        dm.dbLOANS.ExecSQL(QStringLiteral("UPDATE DAILY SET BALANCE = 0 WHERE LOAN = :LOAN"), {loan});
    };

    forms::Application app(QStringLiteral("Loan Servicing"));
    app.InstallationFolder = folder;
    app.Clock.Set(QDate(2024, 2, 24));
    // What the request line gives the mailer (its run reads them again).
    nortavel::NortavelVariables mailVars;
    mailVars.SelectedLoan = loan;
    mailVars.RangeBeginDate = begin;
    mailVars.RangeEndDate = end;
    mail::RecordingBinding binding;
    ReportVariables deskVars;
    deskVars.SelectedLoan = loan;
    deskVars.BillingBeginDay = 1;
    deskVars.BillingEndDay = 31;
    deskVars.RangeBeginDate = begin;
    deskVars.RangeEndDate = end;
    const QString deskPdf = QDir(folder).filePath(QStringLiteral("statement.pdf"));
    rave::OutputOptions::SetHook([&](rave::OutputOptions& dialog) {
        dialog.SetChoice({rave::Destination::PdfFile, deskPdf, 1});
        return true;
    });

    // The plain PDF of the one page, from a runner over the same data sets.
    const auto plainPdf = [&](reports::StatementSelection selection, reports::StatementFigures figures,
                              ReportVariables& vars) {
        TfmBILLING01 runner(app, dm, vars, nullptr, QStringLiteral("fmPlain"), QStringLiteral("Plain"),
                            std::move(selection), figures);
        runner.OnOpenQueries();
        runner.RvProject.Open();
        const bench::PlainPass plain =
            bench::PlainPdfPass(QDir(folder).filePath(QStringLiteral("plain.pdf")), [&](report::PageSink& sink) {
                return runner.RvSystem.Render(runner.ReportName(), sink);
            });
        runner.RvProject.Close();
        runner.OnCloseQueries();
        return plain;
    };

    // BEFORE (untimed) is the requesting program's part, if any.
    const auto measure = [&](const char* what, const std::function<void()>& statement, const QString& pdf,
                             const std::function<bench::PlainPass()>& plainPass,
                             const std::function<void()>& before = {}) {
        std::vector<double> seconds, rows, plain;
        int pages = 0;
        for (int i = 0; i < 6; ++i) {
            // The mailer's run closes the connection, and a connection just
            // opened plans and reads afresh: a pass unmeasured warms it, as
            // the floor found it for the statement.
            if (!dm.dbLOANS.Connected()) {
                dm.dbLOANS.Open();
                stale();
                OneStatementRowsFloor(dm, loan, begin, end);
            }
            stale();
            const double r = OneStatementRowsFloor(dm, loan, begin, end);
            const bench::PlainPass p = plainPass();
            stale();
            QFile::remove(pdf);
            if (before) before();
            const double s = Seconds(statement);
            boxes.Check();
            if (!QFile::exists(pdf)) throw std::runtime_error(std::string(what) + ": no statement was written");
            pages = p.pages;
            if (i == 0) continue;  // the first run finds nothing cached
            seconds.push_back(s);
            rows.push_back(r);
            plain.push_back(p.seconds);
        }
        const double floor = Median(rows) + Median(plain);
        // BENCH_KEEP=FOLDER keeps a copy of the statement, to be read back.
        if (const QString keep = qEnvironmentVariable("BENCH_KEEP"); !keep.isEmpty()) {
            const QString copy = QDir(keep).filePath(QStringLiteral("%1-%2").arg(dm.dbLOANS.DriverName(),
                                                                                QFileInfo(pdf).fileName()));
            QFile::remove(copy);
            QFile::copy(pdf, copy);
        }
        std::printf("  %-40s %8.4f s   floor %6.4f s (LEDGER and rows %.4f + plain PDF %.4f, %d pages)   ratio %6.2f   "
                    "(%d pages by pdfinfo, median of %zu)\n",
                    what, Median(seconds), floor, Median(rows), Median(plain), pages,
                    floor > 0 ? Median(seconds) / floor : 0.0, bench::PdfPageCount(pdf), seconds.size());
        std::fflush(stdout);
    };

    const QString mailPdf = QDir(folder).filePath(QStringLiteral("CustomerStatement.pdf"));
    measure(
        "one statement mailed (Nortavel, type 1)",
        [&] {
            nortavel::TfmNortavelForm form(app, dm, mailVars, binding);
            form.DoCreate();
        },
        mailPdf, [&] { return plainPdf(reports::OneLoanStatement(), reports::StatementFigures::Billing, mailVars); },
        [&] {
            email::WriteRequestFile(folder, email::RequestLine(loan, QLatin1Char('1'),
                                                               email::RequestFields::Dates(begin, end)));
        });
    if (!dm.dbLOANS.Connected()) dm.dbLOANS.Open();

    measure(
        "one statement printed (Brevanta, TfmBVSF0801)",
        [&] {
            // What the command opens before its dialog.
            for (db::Table* table : {&dm.taLOANS, &dm.taDAILY, &dm.taPROPERTY, &dm.taTRANSACTIONS}) table->Open();
            brevanta::TfmBVSF0801 form(app, dm, deskVars);
            form.DoCreate();
            if (!form.Printed()) throw std::runtime_error("the desk's statement was not written");
            for (db::Table* table : {&dm.taLOANS, &dm.taDAILY, &dm.taPROPERTY, &dm.taTRANSACTIONS}) table->Close();
        },
        deskPdf, [&] { return plainPdf(reports::OneStatementLoan(), reports::StatementFigures::OneLoan, deskVars); });
    rave::OutputOptions::SetHook({});

    // The share of both figures that the four tables' opening takes (a
    // table counts its rows when its first page is full).
    std::vector<double> opens;
    for (int i = 0; i < 6; ++i) {
        const double s = Seconds([&] {
            for (db::Table* table : {&dm.taLOANS, &dm.taDAILY, &dm.taPROPERTY, &dm.taTRANSACTIONS}) table->Open();
        });
        for (db::Table* table : {&dm.taLOANS, &dm.taDAILY, &dm.taPROPERTY, &dm.taTRANSACTIONS}) table->Close();
        if (i > 0) opens.push_back(s);
    }
    std::printf("  %-40s %8.4f s   (of both figures above, median of %zu)\n", "  of which the four tables opened",
                Median(opens), opens.size());
    std::fflush(stdout);
}

struct Options {
    std::vector<int> sizes{100, 1000, 10000};
    int oneOf = 100000;
};

// "--loans N[,N...]" and "--one-of M"; false after printing what is wrong.
bool ReadOptions(const QStringList& args, Options& options)
{
    for (int i = 1; i < args.size(); ++i) {
        const bool sizes = args[i] == QLatin1String("--loans");
        if ((sizes || args[i] == QLatin1String("--one-of")) && i + 1 < args.size()) {
            std::vector<int> numbers;
            for (const QString& part : args[++i].split(QLatin1Char(','))) {
                bool ok = false;
                const int n = part.toInt(&ok);
                if (!ok || n < 0) {
                    std::fprintf(stderr, "%s needs numbers of 0 or more\n", qPrintable(args[i - 1]));
                    return false;
                }
                if (n > 0) numbers.push_back(n);
            }
            if (sizes) {
                options.sizes = numbers;
            } else if (numbers.size() > 1) {
                std::fprintf(stderr, "--one-of takes one number\n");
                return false;
            } else {
                options.oneOf = numbers.empty() ? 0 : numbers.front();
            }
        } else {
            std::fprintf(stderr, "usage: bench_statements [--loans N[,N...]] [--one-of M]\n");
            return false;
        }
    }
    return true;
}

// BENCH on a new installation in FOLDER of the database DRIVER.
void OnFreshDatabase(const QString& driver, const std::function<void(const QString& folder)>& bench)
{
    QTemporaryDir folder;
    if (driver == QLatin1String("sqlite")) {
        bench(folder.path());
        return;
    }
    const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
    db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
    bench(folder.path());
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Options options;
    if (!ReadOptions(application.arguments(), options)) return 2;
    const NoMessageBoxes boxes;
    QStringList drivers;
    if (qEnvironmentVariable("BENCH_DATABASE") != QLatin1String("postgres")) drivers << QStringLiteral("sqlite");
    if (testsupport::TestConnection::PostgresConfigured()) drivers << QStringLiteral("postgres");
    try {
        for (const QString& driver : drivers) {
            std::vector<Line> statements, marked;
            for (int loans : options.sizes) {
                std::printf("%s, %d loans, February 2024:\n", qPrintable(driver), loans);
                OnFreshDatabase(driver, [&](const QString& folder) {
                    const SizeLines lines = Bench(folder, loans);
                    boxes.Check();
                    statements.push_back(lines.statements);
                    marked.push_back(lines.marked);
                });
            }
            PrintGrowth("statements (TfmBILLING01):", statements);
            PrintGrowth("marked (TfmBVSF1402):", marked);
            if (options.oneOf > 0) {
                std::printf("%s, one statement from %d loans, February 2024:\n", qPrintable(driver), options.oneOf);
                OnFreshDatabase(driver, [&](const QString& folder) { OneStatement(folder, options.oneOf, boxes); });
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_statements: %s\n", e.what());
        return 1;
    }
    return 0;
}
