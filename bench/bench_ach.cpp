// Times the ACH programs on a fresh installation of N loans due for ACH
// (default 100000), each figure beside a floor measured in the same run on
// the same rows, as a ratio:
//   ACHPAY for the day, through Sorbec's data module, with its commit;
//     floor: one plain INSERT ... SELECT of as many DAILY rows, committed;
//   Sorbec's run, OK pressed in its dialog: ACHPAY again (it posts nothing
//     now), the day's rows read, the NACHA file written and copied into
//     "ACH Files"; floor: a plain SELECT walk of the rows ACHPAY wrote;
//   Tavrin's import of a return file of M entries (default 1000), OK
//     pressed in its dialog: a "23" and a "20" row per entry, then the file
//     archived; printed as milliseconds a return. Floor: the same key reads
//     and two inserts per return (the loan and its branch by key, the
//     loan's lock read once; for each row its next number, then the
//     insert), as plain prepared QSqlQuery statements in one transaction,
//     the median of three passes. Run it on a 10,000- and a 100,000-loan
//     book: its cost should not grow with the book.
//
//   bench_ach [--loans N] [--returns M] [--database sqlite|postgres]
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there,
// dropped afterwards. The dialogs run offscreen.
#include "bench/BareWalk.h"
#include "interfaces/common/InterfaceClock.h"
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/sorbec/SorbecProgram.h"
#include "interfaces/tavrin/TavrinProgram.h"
#include "server/Installation.h"
#include "server/engine/EngineSql.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Exception.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

namespace {

const QDate kDay(2024, 3, 15);         // the ACH day; every loan is due on it
const QDate kReturnsToday(2024, 3, 19);  // Tavrin's today, the day its rows carry

struct Options {
    int loans = 100000;
    int returns = 1000;
    bool sqlite = true, postgres = true;
};

bool ParseOptions(const QStringList& args, Options& options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool valued = i + 1 < args.size();
        bool ok = false;
        if ((a == QLatin1String("--loans") || a == QLatin1String("--returns")) && valued) {
            const int n = args[++i].toInt(&ok);
            ok = ok && n >= 1;
            (a == QLatin1String("--loans") ? options.loans : options.returns) = n;
        } else if (a == QLatin1String("--database") && valued &&
                   (args[i + 1] == QLatin1String("sqlite") || args[i + 1] == QLatin1String("postgres"))) {
            options.sqlite = args[++i] == QLatin1String("sqlite");
            options.postgres = !options.sqlite;
            ok = true;
        }
        if (!ok) {
            std::fprintf(stderr, "usage: bench_ach [--loans N] [--returns M] [--database sqlite|postgres] "
                                 "(N and M positive, M at most N)\n");
            return false;
        }
    }
    if (options.returns > options.loans) {
        std::fprintf(stderr, "bench_ach: --returns may not exceed --loans (each return names one loan)\n");
        return false;
    }
    return true;
}

QString LoanNumber(int i) { return QStringLiteral("B%1").arg(1000000 + i); }

// Company "MMM", branch "BR1" with its NSF charge, and N loans of it that
// pay by ACH, all due on the ACH day with a schedule phase in force.
void Populate(db::Database& database, int loans)
{
    const engine::EngineSql sql(database);
    database.StartTransaction();
    database.ExecSQL(QStringLiteral("insert into COMPANYS (COMPANYCODE, COMPANYNAME, TAXID, BANKNAME, "
                                    "ACHDESTINATIONABA, ACHORIGINABA) values (?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("MMM"), QStringLiteral("MAIN STREET MORTGAGE COMPANY"), QStringLiteral("12-3456789"),
                      QStringLiteral("FIRST NATIONAL BANK"), QStringLiteral(" 123456780"), QStringLiteral("987654320")});
    database.ExecSQL(QStringLiteral("insert into BRANCHS (BRANCHCODE, BRANCHNAME, NSFCHARGE) values (?, ?, ?)"),
                     {QStringLiteral("BR1"), QStringLiteral("MAIN"), 25.0});
    sql.Exec(QStringLiteral(
                 "WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < %1) "
                 "INSERT INTO LOANS (LOAN, LASTNAME, FIRSTNAME, BANKROUTINGNUMBER, CHECKINGACCOUNT, COMPANYCODE, "
                 "BRANCHCODE, PAYMENTAMOUNT$, CURRENTPAYMENTDUE$, CURRENTDUEDATE) "
                 "SELECT 'B' || CAST(1000000 + I AS VARCHAR(8)), 'NAME' || CAST(I % 1000 AS VARCHAR(4)), 'FIRST', "
                 // A thousand routing numbers 21000xyz and their check digits: the
                 // weights 3 7 1 3 7 1 3 7 give 13 + x + 3y + 7z for these eight.
                 "CAST(21000000 + I % 1000 AS VARCHAR(8)) || CAST((10 - (13 + (I % 1000) / 100 + 3 * ((I % 100) / 10) "
                 "+ 7 * (I % 10)) % 10) % 10 AS VARCHAR(1)), CAST(5550000000 + I AS VARCHAR(12)), 'MMM', 'BR1', "
                 "100 + I % 50, 100 + I % 50 + 0.25, %2 FROM n")
                 .arg(sql.Dialect().IntArg(QStringLiteral("N")), sql.Dialect().DateArg(QStringLiteral("DAY"))),
             {{QStringLiteral("N"), loans}, {QStringLiteral("DAY"), kDay}});
    sql.Exec(QStringLiteral("INSERT INTO SCHEDULE (LOAN, PHASE, PAYMENTAMOUNT$, INTERESTRATE, BEGINDATE, ENDDATE) "
                            "SELECT LOAN, 1, PAYMENTAMOUNT$, 12.0, %1, %2 FROM LOANS")
                 .arg(sql.Dialect().DateArg(QStringLiteral("BEGIN")), sql.Dialect().DateArg(QStringLiteral("END"))),
             {{QStringLiteral("BEGIN"), QDate(2024, 1, 1)}, {QStringLiteral("END"), QDate(2034, 1, 1)}});
    database.Commit();
}

int Count(db::Database& database, const QString& sql, const QVariantList& params)
{
    db::Query q(database);
    q.SetSQL(sql);
    for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
    q.Open();
    const int n = q.Fields(0).AsInteger();
    q.Close();
    return n;
}

void Print(const char* what, double s, double floor)
{
    std::printf("  %-40s %8.3f s   floor %7.3f s   ratio %6.2f\n", what, s, floor, floor > 0 ? s / floor : 0.0);
    std::fflush(stdout);
}

void Require(bool ok, const QString& what)
{
    if (!ok) throw text::Exception(QStringLiteral("bench went wrong: ") + what);
}

// The floor of ACHPAY: the same number of DAILY rows, of another day, in
// one bare INSERT ... SELECT with its commit; removed again afterwards.
double InsertSelectFloor(db::Database& database)
{
    QSqlDatabase& connection = database.Connection();
    const bool postgres = database.DriverName() == QLatin1String("postgres");
    const QString day = postgres ? QStringLiteral("CAST(? AS DATE)") : QStringLiteral("?");
    const QVariant value = database.ParameterValue(kDay.addDays(-1), {}, {});
    QElapsedTimer t;
    t.start();
    Require(connection.transaction(), QStringLiteral("the floor's transaction did not start"));
    QSqlQuery insert(connection);
    Require(insert.prepare(QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                                          "EMPLOYEEID, MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, "
                                          "ENTRYDATE, REFERENCE) SELECT LOAN, %1, '01', 1, 'SYSDBA', 'C', "
                                          "-CURRENTPAYMENTDUE$, 0, 0, 0, %1, 'ACH' FROM LOANS")
                                .arg(day)),
            QStringLiteral("the floor did not prepare: ") + insert.lastError().text());
    insert.bindValue(0, value);
    insert.bindValue(1, value);
    Require(insert.exec(), QStringLiteral("the floor's insert failed: ") + insert.lastError().text());
    Require(connection.commit(), QStringLiteral("the floor's commit failed"));
    const double s = t.nsecsElapsed() / 1e9;
    database.StartTransaction();
    database.ExecSQL(QStringLiteral("DELETE FROM DAILY WHERE TRANSACTIONDATE = ?"), {kDay.addDays(-1)});
    database.Commit();
    return s;
}

// The floor of Sorbec's run: the day's ACH rows with their loans' bank data,
// read by one bare query and walked.
double WalkFloor(db::Database& database, int expected)
{
    QElapsedTimer t;
    t.start();
    const bench::BareRows read =
        bench::BareWalk(database,
                        QStringLiteral("SELECT LOANS.LOAN, LOANS.LASTNAME, LOANS.BANKROUTINGNUMBER, LOANS.CHECKINGACCOUNT, "
                                       "DAILY.TOTALAMOUNT$ FROM DAILY JOIN LOANS ON LOANS.LOAN = DAILY.LOAN "
                                       "WHERE DAILY.TRANSACTIONDATE = ? AND DAILY.REFERENCE = 'ACH'"),
                        {kDay});
    const double s = t.nsecsElapsed() / 1e9;
    Require(read.rows == expected && read.characters > 0, QStringLiteral("the walk read %1 rows").arg(read.rows));
    return s;
}

// The floor of Tavrin's import: for each of the first RETURNS loans, the
// reads by key and the two inserts the import makes, as plain prepared
// QSqlQuery statements in one transaction, of another day; removed again
// afterwards.
double TavrinFloor(db::Database& database, int returns)
{
    const QDate day = kReturnsToday.addDays(1);
    QSqlDatabase& connection = database.Connection();
    const bool postgres = database.DriverName() == QLatin1String("postgres");
    QElapsedTimer t;
    t.start();
    Require(connection.transaction(), QStringLiteral("the floor's transaction did not start"));
    QSqlQuery loan(connection), branch(connection), lock(connection), number(connection), insert(connection);
    Require(loan.prepare(QStringLiteral("SELECT LOAN, BRANCHCODE FROM LOANS WHERE LOAN = ?")) &&
                branch.prepare(QStringLiteral("SELECT NSFCHARGE FROM BRANCHS WHERE BRANCHCODE = ?")) &&
                lock.prepare(postgres ? QStringLiteral("SELECT LOAN FROM LOANS WHERE LOAN = ? FOR UPDATE")
                                      : QStringLiteral("SELECT LOAN FROM LOANS WHERE LOAN = ?")) &&
                number.prepare(QStringLiteral("SELECT MAX(TRANSACTIONNUMBER) FROM DAILY WHERE LOAN = ? "
                                              "AND TRANSACTIONDATE = ? AND TRANSACTIONCODE = ?")) &&
                insert.prepare(QStringLiteral(
                    "INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
                    "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE, REFERENCE) "
                    "VALUES (?, ?, ?, ?, 'SYSDBA', 'J', ?, ?, 0, 0, ?, 'ACH Code R01')")),
            QStringLiteral("the floor's statements did not prepare"));
    auto run = [](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        Require(q.exec(), QStringLiteral("floor statement: ") + q.lastError().text());
    };
    double charge = 0.0;
    for (int i = 1; i <= returns; ++i) {
        run(loan, {LoanNumber(i)});
        Require(loan.next(), QStringLiteral("the floor found no loan"));
        const QString found = loan.value(0).toString();
        if (i == 1) {  // the charge is read once per branch, as the import does
            run(branch, {loan.value(1)});
            charge = branch.next() ? branch.value(0).toDouble() : 0.0;
        }
        // The loan is locked once for both its rows, as the posting locks it.
        run(lock, {found});
        const std::pair<const char*, double> rows[] = {{"23", (100 + i % 50) + 0.25}, {"20", charge}};
        for (const auto& [code, amount] : rows) {
            run(number, {found, day, QString::fromLatin1(code)});
            const int next = number.next() ? number.value(0).toInt() + 1 : 1;
            run(insert, {found, day, QString::fromLatin1(code), next, amount, amount, day});
        }
    }
    Require(connection.commit(), QStringLiteral("the floor's commit failed"));
    const double s = t.nsecsElapsed() / 1e9;
    database.StartTransaction();
    database.ExecSQL(QStringLiteral("DELETE FROM DAILY WHERE TRANSACTIONDATE = ?"), {day});
    database.Commit();
    return s;
}

// The bank's return file: headers, each of the first M loans returned
// ("R01", its amount in cents) with its addenda record, and the controls.
QByteArray ReturnFileText(int returns)
{
    auto pad = [](const QString& text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); };
    QByteArray text;
    auto line = [&text](const QString& record) { text += record.toLatin1() + "\r\n"; };
    line(pad(QStringLiteral("101 987654320 1234567802403180800A094101"), 94));
    line(pad(QStringLiteral("5200MAIN STREET MORT                    6123456789PPDLoanPaymnt"), 94));
    for (int i = 1; i <= returns; ++i) {
        const qint64 cents = (100 + i % 50) * 100 + 25;
        line(QStringLiteral("627021000021") + pad(QStringLiteral("5551234"), 17) +
             QStringLiteral("%1").arg(cents, 10, 10, QLatin1Char('0')) + pad(LoanNumber(i), 15) +
             pad(QStringLiteral("NAME"), 22) + QStringLiteral("  1987654320000001"));
        line(pad(QStringLiteral("799R01987654320000001"), 94));
    }
    // The controls' entry/addenda counts: an entry and its addenda per return.
    line(pad(QStringLiteral("8200%1").arg(2 * returns, 6, 10, QLatin1Char('0')), 94));
    line(pad(QStringLiteral("9000001000001%1").arg(2 * returns, 8, 10, QLatin1Char('0')), 94));
    return text;
}

void Bench(const QString& folder, const Options& options)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    const db::ConnectionSettings settings = db::LoadAlias(QStringLiteral("LOANS"), folder);
    TdmLOANS dm(settings);
    db::Database& database = dm.dbLOANS;
    Populate(database, options.loans);
    const int n = options.loans;

    // ACHPAY as Sorbec runs it, on its own data module.
    double floor = InsertSelectFloor(database);
    double s = 0.0;
    {
        sorbec::TdmLOANS ach(settings, {});
        QElapsedTimer t;
        t.start();
        db::TransactionGuard transaction(ach.dbLOANS, db::TransactionMode::Write);
        ach.spACHPayments.ParamByName(QStringLiteral("PROCESSDAY")).SetAsDateTime(kDay);
        ach.spACHPayments.ParamByName(QStringLiteral("COMPANYCODE")).SetAsString(QStringLiteral("MMM"));
        ach.spACHPayments.ExecProc();
        transaction.Commit();
        s = t.nsecsElapsed() / 1e9;
    }
    Require(Count(database, QStringLiteral("select count(*) from DAILY where TRANSACTIONDATE = :DAY and REFERENCE = 'ACH'"),
                  {kDay}) == n,
            QStringLiteral("ACHPAY did not post one row per loan"));
    Print(qPrintable(QStringLiteral("ACHPAY, %1 loans").arg(n)), s, floor);

    // Sorbec's run, from OK to the file in "ACH Files".
    floor = WalkFloor(database, n);
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    interfaces::Clock clock;
    clock.Set(QDateTime(kDay, QTime(10, 5)));
    QStringList boxes;
    s = 0.0;
    {
        forms::Application app;
        forms::MessageBoxHookScope answer([&](const forms::MessageBoxRequest& request) {
            boxes << request.text;
            return forms::mrOk;
        });
        forms::ModalHookScope press([&](forms::Form& shown) {
            auto* form = dynamic_cast<sorbec::TACHFORM*>(&shown);
            if (!form) return forms::mrCancel;
            form->deTransactionDate->setText(kDay.toString(QStringLiteral("MM/dd/yyyy")));
            QElapsedTimer t;
            t.start();
            form->OKBtn->Click();
            s = t.nsecsElapsed() / 1e9;
            return forms::mrNone;
        });
        shared::StartProgram(app, folder, QStringLiteral("SORBEC.HLP"),
                             interfaces::Framed(QStringLiteral("Sorbec"), clock, sorbec::CreateSorbec));
    }
    QDir::setCurrent(previous);
    Require(boxes.isEmpty(), QStringLiteral("Sorbec said: ") + boxes.join(QStringLiteral("; ")));
    const QString achFile = QDir(folder).filePath(QStringLiteral("ACH Files/") + sorbec::TACHFORM::FileName(kDay, QStringLiteral("MMM")));
    // Entries, four headers and controls, the last block filled: 96 bytes a record.
    Require(QFileInfo(achFile).size() == qint64((n + 4 + 9) / 10 * 10) * 96,
            QStringLiteral("the ACH file has %1 bytes").arg(QFileInfo(achFile).size()));
    Print(qPrintable(QStringLiteral("Sorbec run (ACH file), %1 entries").arg(n)), s, floor);

    // Tavrin's import of M returns.
    const int m = options.returns;
    const QString returnsFolder = QDir(folder).filePath(QStringLiteral("ACH Returns Files"));
    Require(QDir().mkpath(returnsFolder), QStringLiteral("cannot make ") + returnsFolder);
    const QString day = kDay.toString(QStringLiteral("yyMMdd"));
    {
        QFile out(QDir(returnsFolder).filePath(QStringLiteral("H") + day + QStringLiteral(".TXT")));
        const QByteArray text = ReturnFileText(m);
        Require(out.open(QIODevice::WriteOnly) && out.write(text) == text.size(), QStringLiteral("cannot write the return file"));
    }
    {
        // The median of three passes: the first also reads the loans' pages
        // in, which a single pass on a busy machine would charge to the floor.
        double passes[] = {TavrinFloor(database, m), TavrinFloor(database, m), TavrinFloor(database, m)};
        std::sort(std::begin(passes), std::end(passes));
        floor = passes[1];
    }
    clock.Set(QDateTime(kReturnsToday, QTime(9, 0)));
    s = 0.0;
    {
        forms::Application app;
        forms::MessageBoxHookScope answer([&](const forms::MessageBoxRequest& request) {
            boxes << request.text;
            return forms::mrOk;
        });
        auto parts = shared::StartProgram(app, folder, QStringLiteral("TAVRIN.HLP"),
                                          interfaces::Framed(QStringLiteral("Tavrin"), clock, tavrin::CreateTavrin));
        Require(parts != nullptr, QStringLiteral("Tavrin did not start"));
        tavrin::TfmTAVRINDIALOG& form = *dynamic_cast<tavrin::TavrinParts&>(*parts).dialog;
        form.deFileDate->setText(kDay.toString(QStringLiteral("MM/dd/yy")));
        QElapsedTimer t;
        t.start();
        form.OKBtn->Click();
        s = t.nsecsElapsed() / 1e9;
    }
    Require(boxes.isEmpty(), QStringLiteral("Tavrin said: ") + boxes.join(QStringLiteral("; ")));
    Require(QFileInfo::exists(QDir(returnsFolder).filePath(QStringLiteral("Tavrin") + day + QStringLiteral(".TXT"))),
            QStringLiteral("the return file was not archived"));
    Require(Count(database,
                  QStringLiteral("select count(*) from DAILY where TRANSACTIONDATE = :DAY and TRANSACTIONCODE in ('20', '23')"),
                  {kReturnsToday}) == 2 * m,
            QStringLiteral("Tavrin did not post two rows per return"));
    std::printf("  %-40s %8.3f ms  floor %7.3f ms  ratio %6.2f\n",
                qPrintable(QStringLiteral("Tavrin, a return of %1 (%2 loans)").arg(m).arg(n)), 1000.0 * s / m,
                1000.0 * floor / m, floor > 0 ? s / floor : 0.0);
    std::fflush(stdout);
    database.Close();
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Options options;
    if (!ParseOptions(application.arguments(), options)) return 2;
    try {
        if (options.sqlite) {
            QTemporaryDir folder;
            std::printf("sqlite, %d loans due for ACH, %d returns:\n", options.loans, options.returns);
            Bench(folder.path(), options);
        }
        if (options.postgres && testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            QTemporaryDir folder;
            db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
            std::printf("postgres, %d loans due for ACH, %d returns:\n", options.loans, options.returns);
            Bench(folder.path(), options);
        }
    } catch (const text::Exception& e) {
        std::fprintf(stderr, "bench_ach: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
