// Two desks posting payments into one database at the same time, through the
// journal posting the payment form uses: two processes post N payments each
// (default 1000), against one process posting 2N, on a fresh installation.
// Both desks post to the same few loans on the same day, so they meet on
// the numbering of every loan. Prints the payments refused (and why), the
// duplicates (a payment in the journal twice, or a number used twice), the
// payments lost (reported posted, not in the journal), and the time of the
// two desks beside the one desk's, as a ratio.
//
//   bench_two_desks [--payments N] [--loans L]
//
// SQLite in a temporary folder; when LOANS_TEST_PG names a PostgreSQL
// server, the same follows on a fresh database there, dropped afterwards.
// The desks are this program again, started with --desk.
#include "server/Installation.h"
#include "shared/JournalPosting.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/text/Exception.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Options {
    int payments = 1000;  // per desk of two
    int loans = 20;
    // A desk: its name and the installation it posts into.
    QString desk;
    QString folder;
};

bool ReadOptions(const QStringList& args, Options& o)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i + 1 >= args.size()) return false;
        const QString value = args[++i];
        bool ok = true;
        if (a == QLatin1String("--payments")) o.payments = value.toInt(&ok);
        else if (a == QLatin1String("--loans")) o.loans = value.toInt(&ok);
        else if (a == QLatin1String("--desk")) o.desk = value;
        else if (a == QLatin1String("--folder")) o.folder = value;
        else return false;
        if (!ok || o.payments < 1 || o.loans < 1) return false;
    }
    return true;
}

QString LoanNumber(int i) { return QStringLiteral("D%1").arg(100000 + i); }

// One desk: N payments, each to the next loan in turn, each its own
// posting; prints "posted P busy B duplicate D other O".
int Desk(const Options& o)
{
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), o.folder), [] {});
    JournalPosting posting(dm);
    const QDate today = QDate::currentDate();
    int posted = 0;
    std::map<db::DatabaseErrorKind, int> failed;
    int refused = 0;
    for (int i = 0; i < o.payments; ++i) {
        JournalRow row{.loan = LoanNumber(i % o.loans), .transactionDate = today, .transactionCode = "01",
                       .employeeID = "ADMIN", .moneyTypeCode = "C",
                       .amounts = AmountSigns{-1, -1, 0, 0}.Apply(10.0), .entryDate = today,
                       .reference = QStringLiteral("%1-%2").arg(o.desk).arg(i)};
        try {
            if (posting.Post(row).isEmpty()) ++posted;
            else ++refused;
        } catch (const db::DatabaseError& e) {
            ++failed[e.Kind()];
        }
    }
    std::printf("posted %d busy %d duplicate %d other %d\n", posted, failed[db::DatabaseErrorKind::Busy],
                failed[db::DatabaseErrorKind::DuplicateKey],
                refused + failed[db::DatabaseErrorKind::Other] + failed[db::DatabaseErrorKind::Deadlock] +
                    failed[db::DatabaseErrorKind::StatementTimeout] + failed[db::DatabaseErrorKind::ConnectionLost]);
    std::fflush(stdout);
    return 0;
}

struct DeskResult {
    int posted = 0, busy = 0, duplicate = 0, other = 0;
};

// Starts one desk process per name, all at once, and waits for them all.
// Returns the wall time in seconds.
double RunDesks(const QString& folder, const QStringList& names, int payments, int loans,
                std::vector<DeskResult>& results)
{
    std::vector<std::unique_ptr<QProcess>> desks;
    QElapsedTimer timer;
    timer.start();
    for (const QString& name : names) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--desk", name, "--folder", folder, "--payments", QString::number(payments), "--loans",
                  QString::number(loans)});
        if (!p->waitForStarted()) throw text::Exception(QStringLiteral("cannot start a desk: %1").arg(p->errorString()));
        desks.push_back(std::move(p));
    }
    for (auto& p : desks) {
        p->waitForFinished(-1);
        const QStringList f = QString::fromUtf8(p->readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        if (p->exitCode() != 0 || f.size() != 8)
            throw text::Exception(QStringLiteral("a desk failed: %1").arg(f.join(QLatin1Char(' '))));
        results.push_back({f[1].toInt(), f[3].toInt(), f[5].toInt(), f[7].toInt()});
    }
    return timer.nsecsElapsed() / 1e9;
}

int Scalar(db::Database& database, const QString& sql)
{
    db::Query q(database);
    q.SetSQL(sql);
    q.Open();
    return q.Fields(0).AsInteger();
}

// Posts into a new installation in FOLDER; prints one line per run.
double Run(const QString& folder, const Options& o, const QStringList& desks, int payments)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    {
        TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder), [] {});
        dm.dbLOANS.StartTransaction();
        for (int i = 0; i < o.loans; ++i)
            dm.dbLOANS.ExecSQL(QStringLiteral("INSERT INTO LOANS (LOAN, LASTNAME, FIRSTNAME, NOTEAMOUNT$) "
                                              "VALUES (:LOAN, :LASTNAME, :FIRSTNAME, :NOTEAMOUNT)"),
                               {LoanNumber(i), QStringLiteral("DESK"), QStringLiteral("BENCH"), 5000.0});
        dm.dbLOANS.Commit();
    }
    std::vector<DeskResult> results;
    const double seconds = RunDesks(folder, desks, payments, o.loans, results);

    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder), [] {});
    DeskResult sum;
    for (const DeskResult& r : results) {
        sum.posted += r.posted;
        sum.busy += r.busy;
        sum.duplicate += r.duplicate;
        sum.other += r.other;
    }
    const int refused = sum.busy + sum.duplicate + sum.other;
    const int rows = Scalar(dm.dbLOANS, QStringLiteral("SELECT COUNT(*) FROM DAILY"));
    const int references = Scalar(dm.dbLOANS, QStringLiteral("SELECT COUNT(DISTINCT REFERENCE) FROM DAILY"));
    const int numbers = Scalar(dm.dbLOANS, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT LOAN, TRANSACTIONDATE, "
                                                          "TRANSACTIONCODE, TRANSACTIONNUMBER FROM DAILY) K"));
    const int duplicates = (rows - references) + (rows - numbers);
    const int lost = sum.posted - references;
    std::printf("  %d desk%s x %d payments: %7.2f s   refused %d (busy %d, duplicate key %d, other %d)   "
                "duplicates %d   lost %d\n",
                int(desks.size()), desks.size() == 1 ? " " : "s", payments, seconds, refused, sum.busy,
                sum.duplicate, sum.other, duplicates, lost > 0 ? lost : 0);
    std::fflush(stdout);
    return seconds;
}

void Bench(const std::function<QString()>& newFolder, const Options& o)
{
    const double one = Run(newFolder(), o, {QStringLiteral("A")}, 2 * o.payments);
    const double two = Run(newFolder(), o, {QStringLiteral("A"), QStringLiteral("B")}, o.payments);
    std::printf("  two desks beside one desk (same %d payments): ratio %.2f\n", 2 * o.payments,
                one > 0 ? two / one : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    if (!ReadOptions(app.arguments(), o)) {
        std::fprintf(stderr, "usage: bench_two_desks [--payments N] [--loans L]\n");
        return 2;
    }
    try {
        if (!o.desk.isEmpty()) return Desk(o);
        std::vector<std::unique_ptr<QTemporaryDir>> folders;
        auto newFolder = [&folders] {
            folders.push_back(std::make_unique<QTemporaryDir>());
            return folders.back()->path();
        };
        std::printf("sqlite, %d loans:\n", o.loans);
        Bench(newFolder, o);
        if (testsupport::TestConnection::PostgresConfigured()) {
            std::vector<std::unique_ptr<testsupport::TestDatabase>> databases;
            auto newDatabase = [&] {
                databases.push_back(testsupport::TestConnection::Fresh(QStringLiteral("postgres")));
                const QString folder = newFolder();
                db::SaveAlias(databases.back()->Settings(), QStringLiteral("LOANS"), folder);
                return folder;
            };
            std::printf("postgres, %d loans:\n", o.loans);
            Bench(newDatabase, o);
        }
    } catch (const text::Exception& e) {
        std::fprintf(stderr, "bench_two_desks: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
