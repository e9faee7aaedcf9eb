// Times Brevanta's loan grid over a database of N loans: opening quBrevanta
// with its calculated fields, then re-sorting it by "PAYOFF", each beside a
// floor measured in the same run: the same select list and order read by a
// bare QSqlQuery without calculated fields.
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

#include <cstdio>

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

void BrevantaPrint(const char* what, double seconds, double floor, int rows)
{
    std::printf("  %-40s %8.3f s   floor %8.3f s   ratio %6.1f   (%d rows)\n", what, seconds, floor,
                floor > 0 ? seconds / floor : 0.0, rows);
    std::fflush(stdout);
}

void Bench(const QString& folder, int loans)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    dm.dbLOANS.StartTransaction();
    BrevantaPopulate(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();
    brevanta::TdmLOANSAdditions data(dm);

    // The grid's query in ORDERBY as the window opens it (in a read
    // transaction), beside the same statement read plainly.
    auto timeOpen = [&](const char* what, const char* orderBy) {
        data.quBrevanta.Close();
        data.SetBrevantaOrder(orderBy);
        QElapsedTimer timer;
        timer.start();
        bench::BareWalk(dm.dbLOANS, data.quBrevanta.SQL());
        const double floor = Seconds(timer);

        dm.dbLOANS.StartTransaction(db::TransactionMode::Read);
        timer.restart();
        data.quBrevanta.Open();
        BrevantaPrint(what, Seconds(timer), floor, data.quBrevanta.RecordCount());
        dm.dbLOANS.Commit();
    };
    timeOpen("open quBrevanta (default order)", brevanta::kBrevantaDefaultOrder);
    timeOpen("re-sort quBrevanta by PAYOFF", brevanta::BrevantaOrderOf(QStringLiteral("PAYOFFAMOUNT")));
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
