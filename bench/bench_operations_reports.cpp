// Times three Operations reports laid out and written to PDF over N loans:
// the loan trial balance (TrfOPERATIONS01), the borrower listing
// (TrfOPERATIONS07, a page per loan) and the branch operations summary
// (TrfOPERATIONS02) over their year's journal (a new-loan row and two
// payments per loan), each beside a floor measured in the same run: the
// report's rows read by a bare QSqlQuery and walked.
//
//   bench_operations_reports [--loans N]
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there.
#include "server/Installation.h"
#include "service/reports/OPERATIONS01.h"
#include "service/reports/OPERATIONS02.h"
#include "service/reports/OPERATIONS07.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/report/PdfOutput.h"

#include "platform/report/DataSetCursor.h"

#include "BareWalk.h"
#include "ReportBench.h"
#include "LoansOption.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Runs four set-based inserts, one for LOANS and three for DAILY, and leaves the transaction to
// the caller.
void Populate(db::Database& database, int loans)
{
    // The recursion counts 1 to :N, one row per loan: :N = 3 yields 1, 2, 3. Its first row comes
    // whatever :N is, so even 0 would make one loan. The trailing space separates it from the
    // INSERT appended to it.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < :N) ");
    // Starting from 1000000 keeps the keys equally long up to 8999999 loans, so text order is
    // numeric order: loan 1 is B1000001. Both inserts build the key from this one expression,
    // which is what makes the journal rows join to their loans.
    const QString loan = QStringLiteral("'B' || CAST(1000000 + I AS VARCHAR(8))");
    // Loan 1234 becomes NAME234 in branch B14, 34 days late. The space after each modulus sign
    // matters: without it arg() would take the digits that follow for a placeholder.
    database.ExecSQL(numbers + QStringLiteral("INSERT INTO LOANS (LOAN, LASTNAME, FIRSTNAME, BRANCHCODE, "
                                              "CURRENTPRINCIPALBALANCE$, CURRENTDAYSLATE, MATURITYDATE) "
                                              "SELECT %1, 'NAME' || CAST(I % 1000 AS VARCHAR(4)), 'FIRST', "
                                              "'B' || CAST(I % 20 AS VARCHAR(2)), 5000, I % 120, :M FROM n")
                                   .arg(loan),
                     {loans, QDate(2030, 1, 1)});
    struct Row { const char* date; const char* code; int number; double principal; };
    // The principal column adds up to the balance given to each loan above: 6000 - 500 - 500 =
    // 5000. Change one and the other must follow.
    const Row rows[] = {{"2024-01-15", "00", 1, 6000}, {"2024-02-15", "01", 2, -500}, {"2024-03-15", "01", 3, -500}};
    // Each pass writes one journal row for every loan, so 1000 loans get 3000 rows. The principal
    // is bound twice, as total amount and as principal.
    for (const Row& r : rows)
        database.ExecSQL(numbers + QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, "
                                                  "TRANSACTIONNUMBER, TOTALAMOUNT$, PRINCIPAL$) "
                                                  "SELECT %1, :D, :C, :T, :P, :Q FROM n").arg(loan),
                         {loans, QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate),
                          QString::fromLatin1(r.code), r.number, r.principal, r.principal});
}

// Wall-clock time from a monotonic timer; an exception in the work passes through and no figure is
// returned.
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

// The arguments are handed to the form as lvalues, not forwarded, so the factory can be called
// repeatedly without an earlier call having moved from them. The floor is an argument too, so it
// has been timed before this body starts.
template <class Form, class... Args>
void Report(const char* what, db::Database& database, const QString& pdf, double floor, Args&&... args)
{
    bench::MeasureForm(what, database, pdf, floor, [&] { return forms::CreateForm<Form>(args...); });
}

void Bench(const QString& folder, int loans)
{
    // The database has to exist before the data module opens it through the LOANS alias in the
    // same folder.
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    dm.dbLOANS.StartTransaction();
    Populate(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();
    dm.taLOANS.Open();

    forms::Application app(QStringLiteral("Loan Servicing"));
    MainVariables vars;
    // The range takes in all three journal dates, 15 January to 15 March; a row dated outside it
    // would be in the floor's join, which has no date filter.
    vars.AuxiliaryDate = QDate(2024, 3, 1);
    vars.RangeBeginDate = QDate(2024, 1, 1);
    vars.RangeEndDate = QDate(2024, 3, 31);
    Report<TrfOPERATIONS01>("trial balance (TrfOPERATIONS01)", dm.dbLOANS, folder + QStringLiteral("/OPERATIONS01.pdf"),
                            Floor(dm.dbLOANS, "SELECT LOAN, CURRENTPRINCIPALBALANCE$ FROM LOANS WHERE PAYOFFDATE IS "
                                              "NULL ORDER BY LOAN"),
                            QString(), app, dm);
    Report<TrfOPERATIONS07>("borrower listing (TrfOPERATIONS07)", dm.dbLOANS, folder + QStringLiteral("/OPERATIONS07.pdf"),
                            Floor(dm.dbLOANS, "SELECT * FROM LOANS ORDER BY LOAN"), app, dm);
    // The join gives three rows per loan, one for each journal entry, in branch order.
    Report<TrfOPERATIONS02>("operations summary (TrfOPERATIONS02)", dm.dbLOANS, folder + QStringLiteral("/OPERATIONS02.pdf"),
                            Floor(dm.dbLOANS, "SELECT LOANS.LOAN, DAILY.PRINCIPAL$ FROM LOANS JOIN DAILY ON "
                                              "DAILY.LOAN = LOANS.LOAN ORDER BY LOANS.BRANCHCODE"),
                            QString(), app, dm, vars);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the QApplication is constructed, so this has to come
    // first. A value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int loans = LoansOption(application.arguments(), "bench_operations_reports");
    if (loans == 0) return 2;

    try {
        // BENCH_DATABASE=postgres leaves SQLite out (one database at a time on a large book).
        if (qEnvironmentVariable("BENCH_DATABASE") != QLatin1String("postgres")) {
            // Declared inside the block so the folder is removed only after Bench has returned and
            // destroyed its data module.
            QTemporaryDir folder;
            std::printf("sqlite, %d loans, January to March 2024:\n", loans);
            Bench(folder.path(), loans);
        }
        if (testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            QTemporaryDir folder;
            // Bench finds its database only through the folder's alias, so saving it first is what
            // sends the same code to PostgreSQL.
            db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
            std::printf("postgres, %d loans, January to March 2024:\n", loans);
            Bench(folder.path(), loans);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_operations_reports: %s\n", e.what());
        return 1;
    }
    return 0;
}
