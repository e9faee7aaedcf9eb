// Times what a loan search and a lookup cost service's data module over a
// database of N loans, beside a floor measured in the same run: one bare
// bound SELECT of the same row. Prints the process's peak resident memory.
//
//   bench_loan_search [--loans N]
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there.
#include "server/Installation.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/SqlText.h"
#include "platform/text/Exception.h"

#include "BareWalk.h"
#include "LoansOption.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRepeats = 25;

// N loans in one statement: numbers B1000001.., a thousand last names.
void Populate(db::Database& database, int loans)
{
    database.ExecSQL(QStringLiteral(
                         "WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < :N) "
                         "INSERT INTO LOANS (LOAN, SOCIALSECURITY, LASTNAME, FIRSTNAME, STATE, NOTEAMOUNT$, "
                         "CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, PAYMENTAMOUNT$) "
                         "SELECT 'B' || CAST(1000000 + I AS VARCHAR(8)), CAST(100000000 + I AS VARCHAR(9)), "
                         "'NAME' || CAST(I % 1000 AS VARCHAR(4)), 'FIRST', 'TX', 5000 + I % 20 * 1000, "
                         "5000 + I % 20 * 1000, 10, 125 FROM n"),
                     {loans});
}

// The median of REPEATS runs of WORK, in milliseconds; each run gets its index.
double Median(const std::function<void(int)>& work)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < kRepeats; ++i) {
        timer.restart();
        work(i);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void Print(const char* what, double ms, double floor)
{
    std::printf("  %-44s %9.2f ms   floor %7.2f ms   ratio %7.1f\n", what, ms, floor, floor > 0 ? ms / floor : 0.0);
    std::fflush(stdout);
}

void Bench(const QString& folder, int loans)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    dm.dbLOANS.StartTransaction();
    Populate(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();

    // Loans spread over the table, the same for every measure.
    auto loanAt = [loans](int i) { return QStringLiteral("B%1").arg(1000001 + (i * 7919) % loans); };

    // The floor: one keyed select, prepared once as the layer keeps its own
    // statements, bound and run per search, the row's values read.
    QSqlQuery keyed(dm.dbLOANS.Connection());
    keyed.setForwardOnly(true);
    if (!keyed.prepare(QStringLiteral("select * from LOANS where LOAN = ?")))
        throw text::Exception(QStringLiteral("the floor's query failed: %1").arg(keyed.lastError().text()));
    const double floor = Median([&](int i) {
        keyed.bindValue(0, loanAt(i));
        if (!keyed.exec() || !keyed.next())
            throw text::Exception(QStringLiteral("no loan %1").arg(loanAt(i)));
        const int columns = keyed.record().count();
        for (int f = 0; f < columns; ++f)
            keyed.value(f);
        keyed.finish();
    });

    QElapsedTimer timer;
    timer.start();
    dm.taLOANS.Open();
    const double open = timer.nsecsElapsed() / 1e6;
    std::printf("  %-44s %9.2f ms   (%d rows)\n", "open taLOANS", open, dm.taLOANS.RecordCount());

    // The selection dialog's check of a number, ignoring case.
    Print("search: Locate LOAN, any case (dialog)", Median([&](int i) {
              if (!dm.taLOANS.Locate(QStringLiteral("LOAN"), {loanAt(i)},
                                     db::LocateOptions(db::LocateOption::CaseInsensitive)))
                  throw text::Exception(QStringLiteral("Locate missed %1").arg(loanAt(i)));
          }),
          floor);
    // The same, the number typed in lower case.
    Print("search: Locate LOAN, typed in lower case", Median([&](int i) {
              if (!dm.taLOANS.Locate(QStringLiteral("LOAN"), {loanAt(i).toLower()},
                                     db::LocateOptions(db::LocateOption::CaseInsensitive)))
                  throw text::Exception(QStringLiteral("Locate missed %1").arg(loanAt(i)));
          }),
          floor);
    // The posting form's check of the loan.
    Print("search: Locate LOAN (posting form)", Median([&](int i) {
              if (!dm.taLOANS.Locate(QStringLiteral("LOAN"), {loanAt(i)}))
                  throw text::Exception(QStringLiteral("Locate missed %1").arg(loanAt(i)));
          }),
          floor);
    Print("search: FindKey", Median([&](int i) {
              if (!dm.taLOANS.FindKey({loanAt(i)}))
                  throw text::Exception(QStringLiteral("FindKey missed %1").arg(loanAt(i)));
          }),
          floor);
    // A lookup field into the loans (a calculated result: the whole row).
    Print("lookup: CUSTOMERNAME of a loan", Median([&](int i) {
              if (dm.taLOANS.Lookup(QStringLiteral("LOAN"), {loanAt(i)}, QStringLiteral("CUSTOMERNAME")).isNull())
                  throw text::Exception(QStringLiteral("Lookup missed %1").arg(loanAt(i)));
          }),
          floor);
    Print("lookup: LASTNAME of a loan", Median([&](int i) {
              if (dm.taLOANS.Lookup(QStringLiteral("LOAN"), {loanAt(i)}, QStringLiteral("LASTNAME")).isNull())
                  throw text::Exception(QStringLiteral("Lookup missed %1").arg(loanAt(i)));
          }),
          floor);

    // A search with every box empty matches every loan: the dialog counts
    // them and the name picker lists them all (queries hold their result).
    db::Query names(dm.dbLOANS);
    names.SetSQL(QStringLiteral("select loan from loans where UPPER( lastname ) like UPPER( :lastname ) escape '\\'"));
    for (const char* prefix : {"NAME12", ""}) {  // the name typed; the pattern takes it literally
        timer.restart();
        names.Close();
        names.Params(0).SetAsString(db::LikePrefix(QString::fromLatin1(prefix)));
        names.Open();
        std::printf("  %-44s %9.2f ms   (%d rows)\n", qPrintable(QStringLiteral("name search '%1' (dialog)").arg(prefix)),
                    timer.nsecsElapsed() / 1e6, names.RecordCount());
    }
    names.Close();
    db::Query picker(dm.dbLOANS);
    picker.SetSQL(QStringLiteral("select loan, socialsecurity, firstname, middleinitl, lastname, "
                                 "currentprincipalbalance$, currentinterestaccrued$, paymentamount$ from loans "
                                 "where UPPER( lastname ) like UPPER( :lastname) escape '\\' "
                                 "order by lastname, firstname, middleinitl, loan"));
    picker.Params(0).SetAsString(db::LikePrefix(QString()));
    timer.restart();
    picker.Open();
    std::printf("  %-44s %9.2f ms   (%d rows)\n", "name picker, every loan", timer.nsecsElapsed() / 1e6,
                picker.RecordCount());
    std::printf("  peak resident memory so far: %.1f MB\n", PeakResidentMegabytes());
    picker.Close();

    timer.restart();
    int walked = 0;
    for (dm.taLOANS.First(); !dm.taLOANS.Eof(); dm.taLOANS.Next()) ++walked;
    std::printf("  %-44s %9.2f ms   (%d rows)\n", "walk taLOANS First..Eof", timer.nsecsElapsed() / 1e6, walked);
    std::printf("  peak resident memory so far: %.1f MB\n", PeakResidentMegabytes());
    std::fflush(stdout);
    dm.taLOANS.Close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int loans = LoansOption(app.arguments(), "bench_loan_search");
    if (loans == 0) return 2;
    try {
        {
            QTemporaryDir folder;
            std::printf("sqlite, %d loans (median of %d):\n", loans, kRepeats);
            Bench(folder.path(), loans);
        }
        if (testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            QTemporaryDir folder;
            db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
            std::printf("postgres, %d loans (median of %d):\n", loans, kRepeats);
            Bench(folder.path(), loans);
        }
    } catch (const text::Exception& e) {
        std::fprintf(stderr, "bench_loan_search: %s\n", qPrintable(e.Message()));
        return 1;
    }
    std::printf("peak resident memory: %.1f MB\n", PeakResidentMegabytes());
    return 0;
}
