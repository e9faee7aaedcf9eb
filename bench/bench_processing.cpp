// Times the servicing engine on fresh databases of N loans: one daily run
// (the daily chain, IDAILY and LOG, in one transaction) and a catch-up of D
// days (each day its own transaction, as the login runs it) and an investor
// history begun twelve months back (its IDAILY per day), each printed
// beside a floor measured in the same run on the same database, so the
// machine's speed cancels out of the ratio: one set-based UPDATE of one
// money column over every loan, with its commit (a catch-up's floor is D of
// them), and what the run wrote written again by plain statements
// (RunWrites), the least any way of working it out must cost.
//
//   bench_processing [--loans N[,N...]] [--days D] [--repeat K]
//                    [--book late|current] [--database sqlite|postgres] [--steps]
//
// Each size is built K times afresh (default 3) and each figure printed for
// it is the median of the K books; then the growth of the daily run from
// one size to the next. Two loan books, both unless --book names one:
// "late", most loans past due by the second week (a payment from one loan
// in ten, on the first day), and "current", where 5 % of the loans are late
// and the others pay each installment on its due day. --steps (or
// BENCH_STEPS in the environment) adds each procedure's time after each
// figure of each book.
//
// The SQLite database "bench_processing.db" is made in the current folder; when
// LOANS_TEST_PG names a PostgreSQL server, the same runs follow on a fresh
// database there for each book, dropped afterwards.
#include "bench/RunWrites.h"
#include "server/CodeTableRows.h"
#include "server/LoanSchema.h"
#include "server/ProcedureSignatures.h"
#include "server/RecordProcedures.h"
#include "server/engine/EngineSql.h"
#include "server/engine/RunProcedures.h"
#include "testsupport/TestConnection.h"

#include "platform/db/Database.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/StoredProc.h"
#include "platform/text/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numeric>

namespace {

const QDate kDay(2024, 3, 12);

enum class Book { Late, Current };

const char* BookName(Book book) { return book == Book::Late ? "late" : "current"; }

struct Options {
    std::vector<int> loans = {100000};
    int days = 30;
    int repeat = 3;
    std::vector<Book> books = {Book::Late, Book::Current};
    bool steps = false;
    bool sqlite = true, postgres = true;
};

std::map<QString, qint64> gStepNanos;

void Call(db::Database& database, const QString& procedure, const std::vector<engine::RunParameter>& params,
          const QVariantMap& values)
{
    QElapsedTimer t;
    t.start();
    db::StoredProc sp(database, procedure);
    for (const auto& p : params) sp.AddParam(p.name, p.type).SetValue(values.value(p.name));
    sp.ExecProc();
    gStepNanos[procedure] += t.nsecsElapsed();
}

const std::vector<engine::RunParameter>& ParamsOf(const QString& procedure)
{
    for (const auto& d : engine::RunProcedures())
        if (d.name == procedure) return d.params;
    static const std::vector<engine::RunParameter> none;
    return none;
}

// RunDailyProcessing's calls for DAY, with its log record.
void DailyRun(db::Database& database, const QDate& day)
{
    for (const QString& step : engine::DailyChain())
        Call(database, step, ParamsOf(step), {{"PROCESSDAY", day}, {"TODAY", day.day()}, {"INTERESTDAYS", 365}});
    Call(database, QStringLiteral("IDAILY"), ParamsOf(QStringLiteral("IDAILY")),
         {{"BEGINDATE", QDate(day.year(), day.month(), 1)},
          {"ENDDATE", day},
          {"MONTHEND", day.day() == day.daysInMonth() ? "1" : "0"}});
    std::vector<engine::RunParameter> log;
    for (const auto& p : server::ProcedureSignature(QStringLiteral("LOG"))) log.push_back({p.name, p.type});
    Call(database, QStringLiteral("LOG"), log,
         {{"PROCESSINGTYPECODE", "D"}, {"PROCESSINGDATE", day}, {"LOAN", "          "}, {"BEGINDATE", day},
          {"ENDDATE", day}});
}

// N loans in one statement, each due on day 1 + I % 28 of a month, and
// investor shares in every fifth loan.
//   late: every loan owes this month's installment; one loan in ten pays it
//         on the first day, so by the second week most are past due.
//   current: the loans due before the first day have paid (their next
//         installment is next month's) and every loan pays each installment
//         on its due day, but one in twenty, which is a month behind and pays
//         nothing.
void Populate(db::Database& database, int loans, int days, Book book)
{
    const engine::EngineSql sql(database);
    const QString first = sql.Dialect().DateArg(QStringLiteral("FIRST"));
    const QString day = sql.Dialect().DateArg(QStringLiteral("DAY"));
    QString due = sql.Dialect().AddDays(first, QStringLiteral("I % 28"));
    if (book == Book::Current)
        due = QStringLiteral("CASE WHEN I % 20 = 7 THEN %1 WHEN 1 + I % 28 < %2 THEN %3 ELSE %4 END")
                  .arg(sql.Dialect().AddDays(sql.Dialect().DateArg(QStringLiteral("PREVFIRST")), QStringLiteral("I % 28")),
                       sql.Dialect().IntArg(QStringLiteral("DAYOFMONTH")),
                       sql.Dialect().AddDays(sql.Dialect().DateArg(QStringLiteral("NEXTFIRST")), QStringLiteral("I % 28")), due);
    sql.Exec(QStringLiteral(
                 "WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < %1) "
                 "INSERT INTO LOANS (LOAN, LASTNAME, FIRSTNAME, NOTEAMOUNT$, NOTEDATE, NOTERATE, "
                 "CURRENTPRINCIPALBALANCE$, CURRENTINTERESTRATE, CURRENTINTERESTACCRUED$, CURRENTLATEDUE$, "
                 "PAYMENTAMOUNT$, CURRENTPAYMENTDUE$, PAYMENTDAY, CURRENTDUEDATE, GRACEDAYS, LATECHARGE, "
                 "LATECHARGETYPECODE, RATETYPECODE, PAYMENTFREQUENCYCODE, LASTUPDATEDATE) "
                 "SELECT 'B' || CAST(1000000 + I AS VARCHAR(8)), 'BENCH', 'LOAN', 5000 + (I % 20) * 1000, %2, "
                 "6 + (I % 10), 5000 + (I % 20) * 1000, 6 + (I % 10), 10, 0, (5000 + (I % 20) * 1000) / 40.0, "
                 "(5000 + (I % 20) * 1000) / 40.0, 1 + I % 28, %3, 10, 5, 'P', 'F', 'M', %4 FROM n")
                 .arg(sql.Dialect().IntArg(QStringLiteral("N")), sql.Dialect().DateArg(QStringLiteral("NOTEDATE")), due,
                      sql.Dialect().DateArg(QStringLiteral("LAST"))),
             {{QStringLiteral("N"), loans},
              {QStringLiteral("NOTEDATE"), QDate(2023, 6, 1)},
              {QStringLiteral("FIRST"), QDate(kDay.year(), kDay.month(), 1)},
              {QStringLiteral("PREVFIRST"), QDate(kDay.year(), kDay.month(), 1).addMonths(-1)},
              {QStringLiteral("NEXTFIRST"), QDate(kDay.year(), kDay.month(), 1).addMonths(1)},
              {QStringLiteral("DAYOFMONTH"), kDay.day()},
              {QStringLiteral("LAST"), kDay.addDays(-1)}});
    const QString payment = QStringLiteral(
        "INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
        "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE) "
        "SELECT LOAN, %1, '01', 1, 'ADMIN', 'C', -PAYMENTAMOUNT$, 0, 0, 0, %1 FROM LOANS WHERE %2");
    if (book == Book::Late) {
        sql.Exec(payment.arg(day, QStringLiteral("CAST(SUBSTR(LOAN, 2) AS INTEGER) % 10 = 0")),
                 {{QStringLiteral("DAY"), kDay}});
    } else {
        // Each installment on its due day, from the one the loan now owes,
        // for as many months as the runs may reach.
        for (int month = 0; month <= days / 28 + 1; ++month)
            sql.Exec(payment.arg(sql.Dialect().AddMonths(QStringLiteral("CURRENTDUEDATE"), QString::number(month),
                                               QStringLiteral("PAYMENTDAY")),
                                 QStringLiteral("CAST(SUBSTR(LOAN, 2) AS INTEGER) % 20 <> 7")));
    }
    sql.Exec(QStringLiteral("INSERT INTO INVESTORLOANS (INVESTORID, LOAN, INVESTMENTAMOUNT, PERCENTOFLOAN, SERVICINGRATE) "
                            "SELECT 'INV' || CAST(CAST(SUBSTR(LOAN, 2) AS INTEGER) % 7 AS VARCHAR(2)), LOAN, "
                            "NOTEAMOUNT$, 100, 0.25 FROM LOANS WHERE CAST(SUBSTR(LOAN, 2) AS INTEGER) % 5 = 0"));
}

// The investor history as the Processing menu runs it, begun twelve months
// before TODAY: the month before's fees, the log record, then IDAILY for
// each day through yesterday with the fees and balances of each month that
// ends; one transaction. Returns the days replayed.
int InvestorHistory(db::Database& database, const QDate& today)
{
    const QDate begin = today.addMonths(-12);
    const QDate first(begin.year(), begin.month(), 1);
    const QDate before = first.addMonths(-1);
    database.StartTransaction();
    Call(database, QStringLiteral("IUPDATE"), ParamsOf(QStringLiteral("IUPDATE")),
         {{"BEGINDATE", before}, {"ENDDATE", first.addDays(-1)}});
    std::vector<engine::RunParameter> log;
    for (const auto& p : server::ProcedureSignature(QStringLiteral("LOG"))) log.push_back({p.name, p.type});
    Call(database, QStringLiteral("LOG"), log,
         {{"PROCESSINGTYPECODE", "I"}, {"PROCESSINGDATE", today}, {"LOAN", "          "}, {"BEGINDATE", before},
          {"ENDDATE", today.addDays(-1)}});
    const int days = int(first.daysTo(today));
    QDate day = first;
    for (int n = 0; n < days; ++n) {
        Call(database, QStringLiteral("IDAILY"), ParamsOf(QStringLiteral("IDAILY")),
             {{"BEGINDATE", QDate(day.year(), day.month(), 1)},
              {"ENDDATE", day},
              {"MONTHEND", day.day() == day.daysInMonth() ? "1" : "0"}});
        day = day.addDays(1);
        if (day.day() != 1) continue;
        const QDate ended = day.addMonths(-1);
        Call(database, QStringLiteral("IUPDATE"), ParamsOf(QStringLiteral("IUPDATE")),
             {{"BEGINDATE", ended}, {"ENDDATE", day.addDays(-1)}});
        Call(database, QStringLiteral("IMONTHLY"), ParamsOf(QStringLiteral("IMONTHLY")),
             {{"MONTHNUMBER", ended.month()}, {"YEARNUMBER", ended.year()}});
    }
    database.Commit();
    return days;
}

// The floor: one UPDATE of one money column over every loan, committed; the
// median of six. Each pass turns the column's sign, so it writes a new value
// into every loan and six passes leave the loans as they were. (A pass that
// writes every value back unchanged writes nothing on SQLite: a row stored
// again as it was leaves its page clean, and the commit has no page to write.)
double Floor(db::Database& database)
{
    const engine::EngineSql sql(database);
    std::vector<double> seconds;
    for (int i = 0; i < 6; ++i) {
        QElapsedTimer t;
        t.start();
        database.StartTransaction();
        sql.Exec(QStringLiteral("UPDATE LOANS SET CURRENTINTERESTACCRUED$ = -CURRENTINTERESTACCRUED$"));
        database.Commit();
        seconds.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    return (seconds[2] + seconds[3]) / 2;
}

void PrintSteps(const Options& options)
{
    if (!options.steps) return;
    std::vector<std::pair<qint64, QString>> byTime;
    for (const auto& [name, nanos] : gStepNanos) byTime.push_back({nanos, name});
    std::sort(byTime.rbegin(), byTime.rend());
    for (const auto& [nanos, name] : byTime) std::printf("  %s %.2f s\n", qPrintable(name), nanos / 1e9);
    gStepNanos.clear();
}

void PrintWrites(const char* what, const bench::RunWritesResult& written, double floor, const Options& options)
{
    std::printf("%s: %d rows in %zu tables, %.2f s, floor %.3f s, ratio %.2f\n", what, written.Rows(),
                written.tables.size(), written.seconds, floor, written.seconds / floor);
    if (options.steps) {
        for (const auto& t : written.tables)
            std::printf("  %s %d updated (%d columns), %d inserted, %d deleted %.3f s\n", qPrintable(t.table.toUpper()),
                        t.updated, t.columnsUpdated, t.inserted, t.deleted, t.seconds);
        std::printf("  commit %.3f s\n", written.commitSeconds);
    }
    std::fflush(stdout);
}

// What one book's runs measured, in seconds; a size's figures are the
// medians of its books'.
struct Figures {
    double dailyRun = 0, dailyFloor = 0, dailyWrites = 0;
    double catchUp = 0, catchUpFloor = 0, firstThird = 0, lastThird = 0;
    double lastDay = 0, lastDayWrites = 0;
    double history = 0, historyWrites = 0;
    int third = 0;
};

void PrintAgainstWrites(const char* what, double seconds, double writes)
{
    std::printf("%s against its writes: %.2f s, writes %.2f s, ratio %.2f\n", what, seconds, writes, seconds / writes);
    std::fflush(stdout);
}

Figures Bench(const db::ConnectionSettings& settings, const Options& options, Book book, int loans)
{
    gStepNanos.clear();
    db::ProcedureRegistry procedures;
    server::RegisterAllProcedures(procedures);
    engine::RegisterRunProcedures(procedures);
    db::Database database;
    database.SetSettings(settings);
    database.SetCatalog(&server::LoanCatalog());
    database.SetProcedures(&procedures);
    database.Open();
    database.StartTransaction();
    server::CreateSchema(database);
    server::SeedCodeTables(database);
    Populate(database, loans, options.days, book);
    database.Commit();
    // Opened again on the book as a desk opens it, so what the connection
    // sizes from the database (SQLite's page cache) is sized from this one.
    database.Close();
    database.Open();

    Figures f;
    const int n = loans;
    // The tables copied before the floor, whose passes leave the loans as
    // they were and read them back into the cache.
    bench::RunWrites writes(database);
    writes.Before();
    double floor = Floor(database);
    QElapsedTimer timer;
    timer.start();
    database.StartTransaction();
    DailyRun(database, kDay);
    database.Commit();
    double s = timer.nsecsElapsed() / 1e9;
    std::printf("daily run: %d loans, %.2f s, floor %.3f s, ratio %.2f\n", n, s, floor, s / floor);
    std::fflush(stdout);
    PrintSteps(options);
    // What the daily run wrote, written again by plain statements: no way
    // of working out its figures costs less.
    const bench::RunWritesResult daily = writes.Measure();
    PrintWrites("daily run's writes", daily, floor, options);
    PrintAgainstWrites("daily run", s, daily.seconds);
    f.dailyRun = s;
    f.dailyFloor = floor;
    f.dailyWrites = daily.seconds;

    floor = Floor(database);
    std::vector<double> daySeconds;
    for (int i = 1; i <= options.days; ++i) {
        // The last day's writes are measured as the daily run's, the tables
        // copied outside its time.
        if (i == options.days) writes.Before();
        QElapsedTimer day;
        day.start();
        database.StartTransaction();
        DailyRun(database, kDay.addDays(i));
        database.Commit();
        daySeconds.push_back(day.nsecsElapsed() / 1e9);
    }
    s = std::accumulate(daySeconds.begin(), daySeconds.end(), 0.0);
    // The floor measured again after the catch-up (the table has grown on
    // PostgreSQL): the mean of the two, D times.
    floor = (floor + Floor(database)) / 2 * options.days;
    std::printf("catch-up: %d days, %d loans, %.2f s, floor %.3f s, ratio %.2f\n", options.days, n, s, floor,
                s / floor);
    // Whether a day costs more the more days were caught up before it: the
    // first and the last third of the days, each a mean.
    f.third = std::max(1, options.days / 3);
    auto mean = [&](int from) {
        double sum = 0;
        for (int i = from; i < from + f.third; ++i) sum += daySeconds[i];
        return sum / f.third;
    };
    f.firstThird = mean(0);
    f.lastThird = mean(options.days - f.third);
    std::printf("catch-up days: first %d %.3f s a day, last %d %.3f s a day\n", f.third, f.firstThird, f.third,
                f.lastThird);
    PrintSteps(options);
    const bench::RunWritesResult lastDay = writes.Measure();
    PrintWrites("catch-up's last day's writes", lastDay, floor / options.days, options);
    PrintAgainstWrites("catch-up's last day", daySeconds.back(), lastDay.seconds);
    f.catchUp = s;
    f.catchUpFloor = floor;
    f.lastDay = daySeconds.back();
    f.lastDayWrites = lastDay.seconds;

    // The investor history over the year before the day after the catch-up;
    // its floor is what it wrote, written again by plain statements.
    writes.Before();
    timer.restart();
    InvestorHistory(database, kDay.addDays(options.days + 1));
    s = timer.nsecsElapsed() / 1e9;
    const bench::RunWritesResult history = writes.Measure();
    std::printf("investor history 12 months: %d loans, %.2f s, writes %.3f s (%d rows), ratio %.2f\n", n, s,
                history.seconds, history.Rows(), s / history.seconds);
    PrintSteps(options);
    std::fflush(stdout);
    f.history = s;
    f.historyWrites = history.seconds;
    database.Close();
    return f;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The median over BOOKS of what FIGURE picks.
double MedianOf(const std::vector<Figures>& books, const std::function<double(const Figures&)>& figure)
{
    std::vector<double> v;
    for (const Figures& f : books) v.push_back(figure(f));
    return Median(v);
}

// A size's figures, each the median of its books; a ratio is the median of
// the books' ratios, each against a floor of its own run.
Figures PrintMedians(const std::vector<Figures>& books, int loans, const Options& options)
{
    Figures m;
    auto of = [&](double Figures::* field) { return MedianOf(books, [&](const Figures& f) { return f.*field; }); };
    auto ratio = [&](double Figures::* a, double Figures::* b) {
        return MedianOf(books, [&](const Figures& f) { return f.*a / f.*b; });
    };
    m.dailyRun = of(&Figures::dailyRun);
    m.dailyFloor = of(&Figures::dailyFloor);
    m.dailyWrites = of(&Figures::dailyWrites);
    m.catchUp = of(&Figures::catchUp);
    m.catchUpFloor = of(&Figures::catchUpFloor);
    m.firstThird = of(&Figures::firstThird);
    m.lastThird = of(&Figures::lastThird);
    m.lastDay = of(&Figures::lastDay);
    m.lastDayWrites = of(&Figures::lastDayWrites);
    m.history = of(&Figures::history);
    m.historyWrites = of(&Figures::historyWrites);
    m.third = books.front().third;
    std::printf("%d loans, median of %zu books:\n", loans, books.size());
    std::printf("  daily run: %.2f s, floor %.3f s, ratio %.2f\n", m.dailyRun, m.dailyFloor,
                ratio(&Figures::dailyRun, &Figures::dailyFloor));
    std::printf("  daily run against its writes: %.2f s, writes %.2f s, ratio %.2f\n", m.dailyRun, m.dailyWrites,
                ratio(&Figures::dailyRun, &Figures::dailyWrites));
    std::printf("  catch-up: %d days, %.2f s, floor %.3f s, ratio %.2f\n", options.days, m.catchUp, m.catchUpFloor,
                ratio(&Figures::catchUp, &Figures::catchUpFloor));
    std::printf("  catch-up's last day against its writes: %.2f s, writes %.2f s, ratio %.2f\n", m.lastDay,
                m.lastDayWrites, ratio(&Figures::lastDay, &Figures::lastDayWrites));
    std::printf("  catch-up days: first %d %.3f s a day, last %d %.3f s a day, ratio %.2f\n", m.third, m.firstThird,
                m.third, m.lastThird, ratio(&Figures::lastThird, &Figures::firstThird));
    std::printf("  investor history 12 months: %.2f s, writes %.3f s, ratio %.2f\n", m.history, m.historyWrites,
                ratio(&Figures::history, &Figures::historyWrites));
    std::fflush(stdout);
    return m;
}

// How the daily run (and the least it must write) grows from one size to
// the next: x G, and the exponent E of the loans that gives it (G = r^E for
// r times the loans; 1 is linear).
void PrintGrowth(const std::vector<std::pair<int, Figures>>& sizes)
{
    for (size_t i = 1; i < sizes.size(); ++i) {
        const int from = sizes[i - 1].first, to = sizes[i].first;
        const Figures& a = sizes[i - 1].second;
        const Figures& b = sizes[i].second;
        const double r = double(to) / from;
        auto line = [&](const char* what, double x, double y) {
            const double g = y / x;
            std::printf("growth: %s, %d to %d loans, x %.2f, exponent %.2f\n", what, from, to, g,
                        std::log(g) / std::log(r));
        };
        line("daily run", a.dailyRun, b.dailyRun);
        line("daily run's writes", a.dailyWrites, b.dailyWrites);
        line("floor", a.dailyFloor, b.dailyFloor);
    }
    std::fflush(stdout);
}

// Every size of OPTIONS in turn, each built afresh REPEAT times by FRESH
// (which names the database for the line of each book).
void BenchSizes(const Options& options, Book book, const char* database,
                const std::function<Figures(int loans)>& fresh)
{
    std::vector<std::pair<int, Figures>> sizes;
    for (int loans : options.loans) {
        std::vector<Figures> books;
        for (int k = 1; k <= options.repeat; ++k) {
            std::printf("%s, book %s, %d loans, book %d of %d:\n", database, BookName(book), loans, k, options.repeat);
            books.push_back(fresh(loans));
        }
        std::printf("%s, book %s, ", database, BookName(book));
        sizes.push_back({loans, PrintMedians(books, loans, options)});
    }
    if (sizes.size() > 1) {
        std::printf("%s, book %s:\n", database, BookName(book));
        PrintGrowth(sizes);
    }
}

bool ParseOptions(const QStringList& args, Options& options)
{
    auto positive = [](const QString& text, int& into) {
        bool ok = false;
        into = text.toInt(&ok);
        return ok && into >= 1;
    };
    auto number = [&](int& i, int& into) {
        const bool ok = i + 1 < args.size() && positive(args[++i], into);
        if (!ok) std::fprintf(stderr, "%s needs a positive number\n", qPrintable(args[i]));
        return ok;
    };
    options.steps = qEnvironmentVariableIsSet("BENCH_STEPS");
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--loans")) {
            options.loans.clear();
            bool ok = i + 1 < args.size();
            for (const QString& size : ok ? args[++i].split(QLatin1Char(',')) : QStringList()) {
                int loans = 0;
                ok = ok && positive(size, loans);
                options.loans.push_back(loans);
            }
            if (!ok) {
                std::fprintf(stderr, "--loans needs positive numbers, separated by commas\n");
                return false;
            }
        } else if (a == QLatin1String("--days")) {
            if (!number(i, options.days)) return false;
        } else if (a == QLatin1String("--repeat")) {
            if (!number(i, options.repeat)) return false;
        } else if (a == QLatin1String("--database") && i + 1 < args.size() &&
                   (args[i + 1] == QLatin1String("sqlite") || args[i + 1] == QLatin1String("postgres"))) {
            options.sqlite = args[++i] == QLatin1String("sqlite");
            options.postgres = !options.sqlite;
        } else if (a == QLatin1String("--steps")) {
            options.steps = true;
        } else if (a == QLatin1String("--book") && i + 1 < args.size() &&
                   (args[i + 1] == QLatin1String("late") || args[i + 1] == QLatin1String("current"))) {
            options.books = {args[++i] == QLatin1String("late") ? Book::Late : Book::Current};
        } else {
            std::fprintf(stderr, "usage: bench_processing [--loans N[,N...]] [--days D] [--repeat K] "
                                 "[--book late|current] [--database sqlite|postgres] [--steps]\n");
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    if (!ParseOptions(app.arguments(), options)) return 2;
    try {
        const QString file = QDir::current().filePath(QStringLiteral("bench_processing.db"));
        for (Book book : options.books) {
            if (!options.sqlite) break;
            BenchSizes(options, book, "sqlite", [&](int loans) {
                for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                    QFile::remove(file + suffix);
                db::ConnectionSettings sqlite;
                sqlite.driver = QStringLiteral("sqlite");
                sqlite.file = file;
                return Bench(sqlite, options, book, loans);
            });
        }
        if (options.postgres && testsupport::TestConnection::PostgresConfigured()) {
            for (Book book : options.books)
                BenchSizes(options, book, "postgres", [&](int loans) {
                    const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
                    return Bench(postgres->Settings(), options, book, loans);
                });
        }
    } catch (const text::Exception& e) {
        std::fprintf(stderr, "bench_processing: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
