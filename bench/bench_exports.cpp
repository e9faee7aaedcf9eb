// Times the exports, each beside a floor measured in the same run on the
// same rows, as a ratio: Kestrum over a year of GLJE for N / 10 loans (two
// journal rows a month each; OK pressed in its dialog, the three files
// written) against one bare QSqlQuery of the year's rows walked; Mirrel over
// N open loans (default 100000) against its loan query walked as plain text.
//
//   bench_exports [--loans N]
//
// On a new SQLite installation and, when LOANS_TEST_PG names a server, on a
// fresh PostgreSQL database. The dialogs run offscreen.
#include "BenchMain.h"

#include "interfaces/common/InterfaceClock.h"
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/kestrum/KestrumProgram.h"
#include "interfaces/mirrel/MirrelProgram.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Query.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Exception.h"
#include "server/Installation.h"
#include "server/engine/EngineSql.h"
#include "shared/LoanData.h"

#include "BareWalk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Fills a database with open loans and a year of journal rows, walks both sets with bare queries
// for the floors, then runs Kestrum and Mirrel over the same rows and prints each time against its
// floor. Bench holds the sequence, and the row counts from its two walks later serve as the
// expected line counts of the exported files. Both programs share one clock and one list of
// message texts, and a single text in that list fails the run. Nothing is printed until the files
// have passed, because Require throws first.
const QDate kYearBegin(2024, 1, 1);
const QDate kYearEnd(2024, 12, 31);

void Require(bool ok, const QString& what)
{
    if (!ok) throw text::Exception(QStringLiteral("bench went wrong: ") + what);
}

// N open loans; for the first N / 10 of them a payment a month through the
// year, booked as a cash debit and a receivable credit.
void Populate(db::Database& database, int loans)
{
    // Supplies the parameter forms of the connected database, so the same statements serve SQLite
    // and PostgreSQL.
    const engine::EngineSql sql(database);
    database.StartTransaction();
    // PAYOFFDATE isn't among the columns filled, which keeps these loans in the floor's
    // "PAYOFFDATE IS NULL". Loan 701 is X1000701 with a balance of 5001.5, interest of 22.125 and
    // 21 days late.
    sql.Exec(QStringLiteral(
                 "WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < %1) "
                 "INSERT INTO LOANS (LOAN, BRANCHCODE, LOANTYPECODE, BROKERID, LASTNAME, FIRSTNAME, "
                 "CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, NOTERATE, CURRENTPAYMENTDUE$, CURRENTDUEDATE, "
                 "CURRENTDAYSLATE, CURRENTLATEDUE$) "
                 "SELECT 'X' || CAST(1000000 + I AS VARCHAR(8)), '01', 'C', 'B01', 'NAME' || CAST(I % 1000 AS VARCHAR(4)), "
                 "'FIRST', 5000 + I % 700 + 0.5, I % 97 + 0.125, 7.25, 300, %2, I % 40, 0 FROM n")
                 .arg(sql.Dialect().IntArg(QStringLiteral("N")), sql.Dialect().DateArg(QStringLiteral("DAY"))),
             {{QStringLiteral("N"), loans}, {QStringLiteral("DAY"), kYearEnd}});
    // Crossing n with m, which runs from 0 to 11, gives twelve rows a loan. Here N is bound to a
    // tenth of the loans, and to at least 1 so that a small run still has a journal.
    const QString months = QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < %1), "
                                          "m(M) AS (SELECT 0 UNION ALL SELECT M + 1 FROM m WHERE M < 11) ")
                               .arg(sql.Dialect().IntArg(QStringLiteral("N")));
    // Two passes, 1010 on the debit side and 1200 on the credit side with the same amount, so the
    // journal balances; 100000 loans give 10000 * 12 * 2 = 240000 rows. Months are steps of 30
    // days plus I % 28: the largest offset is 11 * 30 + 27 = 357, which is 23 December 2024, so no
    // row leaves the year.
    for (const auto& [account, debit] : {std::pair{"1010", true}, std::pair{"1200", false}})
        sql.Exec(months + QStringLiteral(
                              "INSERT INTO GLJE (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                              "DEBITAMOUNT$, CREDITAMOUNT$) "
                              "SELECT %1, '%2', 'X' || CAST(1000000 + I AS VARCHAR(8)), '01', 1, %3, %4 FROM n, m")
                              .arg(sql.Dialect().AddDays(sql.Dialect().DateArg(QStringLiteral("DAY")),
                                                         QStringLiteral("M * 30 + I % 28")),
                                   QLatin1String(account), QLatin1String(debit ? "300.125" : "0"),
                                   QLatin1String(debit ? "0" : "300.125")),
                 {{QStringLiteral("N"), std::max(1, loans / 10)}, {QStringLiteral("DAY"), kYearBegin}});
    database.Commit();
}

// A bare query of SQL walked, every column taken as text; its rows and seconds.
std::pair<int, double> Walk(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    QElapsedTimer t;
    t.start();
    const bench::BareRows read = bench::BareWalk(database, sql, params);
    const double s = t.nsecsElapsed() / 1e9;
    // Stops the run when the query brought no text, since a floor over nothing would make the
    // ratio meaningless.
    Require(read.characters > 0, QStringLiteral("the walk read nothing"));
    return {read.rows, s};
}

// An empty file counts 0, and a last line without a line end still counts as one. A file that
// can't be opened throws with its path.
int CountLines(const QString& path)
{
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly), path + QStringLiteral(" was not written"));
    int lines = 0;
    while (!file.atEnd()) {
        file.readLine();
        ++lines;
    }
    return lines;
}

void Print(const QString& what, double s, double floor)
{
    // A floor of 0 prints a ratio of 0 instead of dividing by it.
    std::printf("  %-44s %8.3f s   floor %7.3f s   ratio %6.2f\n", qPrintable(what), s, floor,
                floor > 0 ? s / floor : 0.0);
    std::fflush(stdout);
}

// The time is taken inside the modal hook and handed out through s, because the dialog is open
// only while StartProgram runs.
double TimeKestrum(const QString& folder, interfaces::Clock& clock, QStringList& boxes)
{
    double s = 0.0;
    forms::Application app;
    forms::MessageBoxHookScope answer([&](const forms::MessageBoxRequest& request) {
        boxes << request.text;
        return forms::mrOk;
    });
    forms::ModalHookScope press([&](forms::Form& shown) {
        auto* form = dynamic_cast<kestrum::TGLFORM*>(&shown);
        if (!form) return forms::mrCancel;
        form->deBeginDate->setText(kYearBegin.toString(QStringLiteral("MM/dd/yyyy")));
        form->deEndDate->setText(kYearEnd.toString(QStringLiteral("MM/dd/yyyy")));
        // Starts once both dates are in, so the figure covers the press of OK and not the
        // program's start.
        QElapsedTimer t;
        t.start();
        form->OKBtn->Click();
        s = t.nsecsElapsed() / 1e9;
        return forms::mrNone;
    });
    shared::StartProgram(app, folder, QStringLiteral("KESTRUM.HLP"),
                         interfaces::Framed(QStringLiteral("Kestrum"), clock, kestrum::CreateKestrum));
    return s;
}

// Unlike Kestrum, this needs no modal hook: StartProgram hands back the parts, and the button is
// pressed on their dialog directly.
double TimeMirrel(const QString& folder, interfaces::Clock& clock, QStringList& boxes)
{
    forms::Application app;
    forms::MessageBoxHookScope answer([&](const forms::MessageBoxRequest& request) {
        boxes << request.text;
        return forms::mrOk;
    });
    // Kept in a variable because the dialog is reached through it and must still exist at the
    // click.
    auto parts = shared::StartProgram(app, folder, QStringLiteral("MIRREL.HLP"),
                                      interfaces::Framed(QStringLiteral("Mirrel Program"), clock, mirrel::CreateMirrel));
    Require(parts != nullptr, QStringLiteral("Mirrel did not start"));
    QElapsedTimer t;
    t.start();
    // The cast to a reference throws std::bad_cast if the parts are of another type, so there is
    // no null to test.
    dynamic_cast<mirrel::MirrelParts&>(*parts).dialog->OKBtn->Click();
    return t.nsecsElapsed() / 1e9;
}

void Bench(const QString& folder, int loans)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    Populate(dm.dbLOANS, loans);
    // Both ends are included, and the same two dates go into Kestrum's dialog, so floor and export
    // cover the same rows.
    const auto [journalRows, journalFloor] =
        Walk(dm.dbLOANS, QStringLiteral("SELECT * FROM GLJE WHERE TRANSACTIONDATE >= :B AND TRANSACTIONDATE <= :E"),
             {kYearBegin, kYearEnd});
    // Names its columns and sorts by LOAN, so the cost of the ordering is part of Mirrel's floor.
    const auto [loanRows, loanFloor] = Walk(
        dm.dbLOANS, QStringLiteral("SELECT LOAN, BRANCHCODE, LOANTYPECODE, BROKERID, FIRSTNAME, LASTNAME, "
                                   "CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, NOTERATE, CURRENTPAYMENTDUE$, "
                                   "CURRENTDUEDATE, CURRENTDAYSLATE, CURRENTLATEDUE$ FROM LOANS "
                                   "WHERE PAYOFFDATE IS NULL ORDER BY LOAN"));

    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    // The MYOB file is expected in the current directory, while kestrum.txt and ExcelData.csv are
    // looked for in the installation folder.
    QDir::setCurrent(work.path());
    interfaces::Clock clock;
    clock.Set(QDateTime(kYearEnd, QTime(17, 0)));
    QStringList boxes;
    const double kestrumSeconds = TimeKestrum(folder, clock, boxes);
    const double mirrelSeconds = TimeMirrel(folder, clock, boxes);
    // Put back before the checks, which may throw, and before the temporary folder is removed.
    QDir::setCurrent(previous);
    Require(boxes.isEmpty(), QStringLiteral("the programs said: ") + boxes.join(QStringLiteral("; ")));
    // One line a journal row with no heading, so the default run expects 240000 here and in the
    // MYOB file.
    Require(CountLines(QDir(folder).filePath(QStringLiteral("kestrum.txt"))) == journalRows,
            QStringLiteral("kestrum.txt misses rows"));
    Require(CountLines(QDir(work.path()).filePath(QStringLiteral("MYOB1231.TXT"))) == journalRows,
            QStringLiteral("the MYOB file misses rows"));
    // One line more than the loans: 100000 loans need 100001 lines.
    Require(CountLines(QDir(folder).filePath(QStringLiteral("ExcelData.csv"))) == loanRows + 1,
            QStringLiteral("ExcelData.csv misses loans"));
    Print(QStringLiteral("Kestrum, a year of %1 journal rows").arg(journalRows), kestrumSeconds, journalFloor);
    Print(QStringLiteral("Mirrel, %1 open loans").arg(loanRows), mirrelSeconds, loanFloor);
    dm.dbLOANS.Close();
}

} // namespace

// Passes Bench as the callback that is given a folder and the number of loans; the result becomes
// the exit code.
int main(int argc, char** argv)
{
    return BenchOnBothDatabases(argc, argv, "bench_exports", "Kestrum over N / 10 of them", Bench);
}
