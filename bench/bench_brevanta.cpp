// Times Brevanta's loan grid over a database of N loans: opening quBrevanta
// (its first rows, counted) in the default order and by "PAYOFF", each beside
// a floor measured in the same run: the same statement's first rows (its
// select list, its order, LIMIT the rows read) through a bare QSqlQuery, the
// loan number taken as text (the driver reads every column); then
// every loan walked through the grid's pages beside the whole statement
// walked once, bare.
//
//   bench_brevanta [--loans N]
//
// SQLite in a temporary folder; when LOANS_TEST_PG names a PostgreSQL
// server, the same follows on a fresh database there.
#include "brevanta/BrevantaData.h"
#include "server/Installation.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/text/Exception.h"

#include "BareWalk.h"
#include "LoansOption.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void BrevantaPopulate(db::Database& database, int loans)
{
    database.ExecSQL(QStringLiteral(
                         "WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < :N) "
                         "INSERT INTO LOANS (LOAN, SOCIALSECURITY, LASTNAME, FIRSTNAME, ADDRESSLINE1, CITY, STATE, "
                         "ZIPCODE, NOTEAMOUNT$, CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, PAYMENTAMOUNT$, "
                         "CURRENTDAYSLATE, GRACEDAYS, LOANSTATUSCODE) "
                         "SELECT 'B' || CAST(1000000 + I AS VARCHAR(8)), CAST(100000000 + I AS VARCHAR(9)), "
                         "'NAME' || CAST(I % 1000 AS VARCHAR(4)), 'FIRST', '1 MAIN ST', 'AUSTIN', 'TX', '78701', "
                         "5000 + I % 20 * 1000, 5000 + I % 20 * 1000, I % 97, 125, I % 40, 10, 'A' FROM n"),
                     {loans});
}

double Seconds(QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e9; }

// The fastest of the runs: what the machine's load adds to a run is never
// negative, so the fastest is the nearest to the run alone.
double Fastest(const std::vector<double>& seconds) { return *std::min_element(seconds.begin(), seconds.end()); }

void BrevantaPrint(const char* what, int loans, double seconds, double floor)
{
    std::printf("  %s: %d loans, %.4f s, floor %.4f s, ratio %.2f\n", what, loans, seconds, floor,
                floor > 0 ? seconds / floor : 0.0);
    std::fflush(stdout);
}

// The rows the grid of the main window shows at once on a 1920 x 1080 screen.
constexpr int kBrevantaRowsShown = 50;
// Runs of each to take the fastest of: more for a small book, where a run
// takes milliseconds and the machine's noise is of that size.
int BrevantaRuns(int loans) { return std::clamp(6000000 / loans, 15, 101) | 1; }

void Bench(const QString& folder, int loans)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    dm.dbLOANS.StartTransaction();
    BrevantaPopulate(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();
    brevanta::TdmLOANSAdditions data(dm);
    data.quBrevanta.SetRowsShown(kBrevantaRowsShown);

    // The grid's query in ORDERBY as the window opens it (in a read
    // transaction: its first rows and their count), beside the same first
    // rows read by a bare query; the fastest of each (BrevantaRuns).
    auto timeOpen = [&](const char* what, const char* orderBy) {
        data.quBrevanta.Close();
        data.SetBrevantaOrder(orderBy);
        const db::PagedQuery::Page first = data.quBrevanta.FirstPage();
        std::vector<double> opens, floors;
        int count = 0;
        // One of each untimed first, so neither is timed with the pages cold;
        // then each first in every other run, so neither gains from following.
        auto bare = [&] {
            QElapsedTimer timer;
            timer.start();
            bench::BareWalk(dm.dbLOANS, first.sql, first.values, 0);
            return Seconds(timer);
        };
        auto open = [&] {
            dm.dbLOANS.StartTransaction(db::TransactionMode::Read);
            QElapsedTimer timer;
            timer.start();
            data.quBrevanta.Open();
            count = data.quBrevanta.RecordCount();
            const double seconds = Seconds(timer);
            data.quBrevanta.Close();
            dm.dbLOANS.Commit();
            return seconds;
        };
        bare();
        open();
        for (int run = 0; run < BrevantaRuns(loans); ++run) {
            if (run % 2 == 0) {
                floors.push_back(bare());
                opens.push_back(open());
            } else {
                opens.push_back(open());
                floors.push_back(bare());
            }
        }
        if (count != loans) throw text::Exception(QStringLiteral("the grid counted %1 loans of %2").arg(count).arg(loans));
        BrevantaPrint(what, loans, Fastest(opens), Fastest(floors));
    };
    timeOpen("grid open (default order)", brevanta::kBrevantaDefaultOrder);
    timeOpen("grid open (PAYOFF)", brevanta::BrevantaOrderOf(QStringLiteral("PAYOFFAMOUNT")));

    // Every loan walked through the grid's query, page after page (the
    // printout's read, or the grid scrolled to its end), beside the whole
    // statement walked once by a bare query.
    data.quBrevanta.Close();
    data.SetBrevantaOrder(brevanta::kBrevantaDefaultOrder);
    bench::BareWalk(dm.dbLOANS, data.quBrevanta.SQL(), {}, 0);  // warm, untimed
    QElapsedTimer timer;
    timer.start();
    const bench::BareRows bare = bench::BareWalk(dm.dbLOANS, data.quBrevanta.SQL(), {}, 0);
    const double floor = Seconds(timer);
    dm.dbLOANS.StartTransaction(db::TransactionMode::Read);
    timer.restart();
    data.quBrevanta.Open();
    int walked = 0;
    for (data.quBrevanta.First(); !data.quBrevanta.Eof(); data.quBrevanta.Next()) ++walked;
    const double walk = Seconds(timer);
    dm.dbLOANS.Commit();
    if (walked != loans || bare.rows != loans)
        throw text::Exception(QStringLiteral("the walk saw %1 loans, the floor %2, of %3").arg(walked).arg(bare.rows).arg(loans));
    BrevantaPrint("grid walked to its end (default order)", loans, walk, floor);
    data.quBrevanta.Close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int loans = LoansOption(app.arguments(), "bench_brevanta");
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
    } catch (const text::Exception& e) {
        std::fprintf(stderr, "bench_brevanta: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
