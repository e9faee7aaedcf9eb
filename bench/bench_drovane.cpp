// Times Drovane's credit-bureau file for a company of N loans (default
// 100000), a third of them with a coborrower, OK pressed in its dialog,
// beside a floor measured in the same run on the same rows, as a ratio: one
// plain query of the loans joined to their coborrowers, walked, reading the
// columns the file reads.
//
//   bench_drovane [--loans N] [--database sqlite|postgres]
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there,
// dropped afterwards. The dialog runs offscreen.
#include "bench/BareWalk.h"
#include "interfaces/common/InterfaceClock.h"
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/drovane/DrovaneProgram.h"
#include "server/Installation.h"
#include "server/engine/EngineSql.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Query.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Exception.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Builds an installation, fills it with loans, times a bare walk of them as the floor, then drives
// the real Drovane dialog through hooks and prints both times with their ratio. Bench runs this
// whole course once for each chosen database, and main gives each run its own temporary folder.
// The loans and the floor must come before the program, because the checks compare what was read
// and written with the number of loans asked for. A failed check throws out of Bench before the
// result line is printed, and main turns that into exit code 1. The date below serves the loans,
// the clock, the dialog and the file name alike.
const QDate kActivity(2024, 3, 15);

struct Options {
    int loans = 100000;
    bool sqlite = true, postgres = true;
};

// Stops at the first argument it can't use, prints the usage and returns false; options set by
// earlier arguments stay changed, but main then exits with 2.
bool ParseOptions(const QStringList& args, Options& options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Guards the reads of args[i + 1] below: a flag that comes last without its value leaves
        // ok false and ends in the usage text.
        const bool valued = i + 1 < args.size();
        bool ok = false;
        if (a == QLatin1String("--loans") && valued) {
            // The increment consumes the value, so the loop doesn't take it for a flag. toInt
            // clears ok for text that is no int, and the next line also refuses 0 and negatives.
            options.loans = args[++i].toInt(&ok);
            ok = ok && options.loans >= 1;
        } else if (a == QLatin1String("--database") && valued &&
                   (args[i + 1] == QLatin1String("sqlite") || args[i + 1] == QLatin1String("postgres"))) {
            // One database named switches the other off: "sqlite" gives true and false, "postgres"
            // false and true. Without the flag both stay on.
            options.sqlite = args[++i] == QLatin1String("sqlite");
            options.postgres = !options.sqlite;
            ok = true;
        }
        if (!ok) {
            std::fprintf(stderr, "usage: bench_drovane [--loans N] [--database sqlite|postgres] (N positive)\n");
            return false;
        }
    }
    return true;
}

// Throws the exception type that main catches. The message is built by the caller even when the
// check holds, so keep it cheap and out of timed stretches.
void Require(bool ok, const QString& what)
{
    if (!ok) throw text::Exception(QStringLiteral("bench went wrong: ") + what);
}

// Company "MMM" and N loans of it with their bureau columns; every third
// loan has coborrower number 1.
void Populate(db::Database& database, int loans)
{
    const engine::EngineSql sql(database);
    // One transaction around the three inserts, so the rows aren't committed statement by
    // statement.
    database.StartTransaction();
    database.ExecSQL(QStringLiteral("insert into COMPANYS (COMPANYCODE, COMPANYNAME, STREET, CITY, STATE, ZIPCODE, "
                                    "PHONE, PORTFOLIOTYPECODE) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("MMM"), QStringLiteral("MAIN STREET MORTGAGE COMPANY"), QStringLiteral("100 MAIN ST"),
                      QStringLiteral("SPRINGFIELD"), QStringLiteral("IL"), QStringLiteral("62701"),
                      QStringLiteral("(555)123-4567"), QStringLiteral("I")});
    const QString n = sql.Dialect().IntArg(QStringLiteral("N"));
    // The recursive n counts from 1 to N and each number becomes a loan. Number 9 gives loan
    // D1000009, NAME9, a balance of 5009.5, 9 days late and status 71, since 9 % 9 = 0.
    sql.Exec(QStringLiteral(
                 "WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < %1) "
                 "INSERT INTO LOANS (LOAN, COMPANYCODE, BRANCHCODE, LASTNAME, FIRSTNAME, SOCIALSECURITY, BIRTHDATE, "
                 "HOMEPHONE, ADDRESSLINE1, CITY, STATE, ZIPCODE, NOTEDATE, NOTEAMOUNT$, MATURITYTERM, "
                 "PAYMENTFREQUENCYCODE, PAYMENTAMOUNT$, LASTPAYMENTAMOUNT$, LASTPAYMENTRECEIVEDDATE, "
                 "CURRENTPRINCIPALBALANCE$, CURRENTPAYMENTDUE$, CURRENTDUEDATE, CURRENTDAYSLATE, GRACEDAYS, "
                 "ACCOUNTTYPECODE, ACCOUNTSTATUSCODE, ECOACODE, COUNTRYCODE, SPOUSELASTNAME) "
                 "SELECT 'D' || CAST(1000000 + I AS VARCHAR(8)), 'MMM', '01', 'NAME' || CAST(I % 1000 AS VARCHAR(4)), "
                 "'FIRST', '123-45-6789', %2, '(217)555-0101', '12 ELM ST', 'SPRINGFIELD', 'IL', '62701', %2, "
                 "10000 + I % 500, 60, 'M', 300, 300, %2, 5000 + I % 700 + 0.5, 300, %2, I % 40, 10, '00', "
                 "CASE WHEN I % 9 = 0 THEN '71' ELSE '11' END, '1', 'US', CASE WHEN I % 5 = 0 THEN 'SPOUSE' END "
                 "FROM n")
                 .arg(n, sql.Dialect().DateArg(QStringLiteral("DAY"))),
             {{QStringLiteral("N"), loans}, {QStringLiteral("DAY"), kActivity.addMonths(-2)}});
    // Reads the loans just inserted, so it must follow them. The remainder is taken of the number
    // in the key, not of I: 1000002 divides by 3, so loans 2, 5, 8 and so on get the coborrower.
    sql.Exec(QStringLiteral("INSERT INTO COBORROWERS (LOAN, COBORROWER, LASTNAME, FIRSTNAME, SOCIALSECURITY, "
                            "HOMEPHONE, STREET, CITY, STATE, ZIPCODE, ECOACODE, COUNTRYCODE) "
                            "SELECT LOAN, 1, 'CO' || LASTNAME, 'SAM', '987-65-4321', '(217)555-0199', '9 OAK AVE', "
                            "'PEORIA', 'IL', '61602-1234', '2', 'US' FROM LOANS WHERE CAST(SUBSTR(LOAN, 2, 7) AS INTEGER) % 3 = 0"));
    database.Commit();
}

// The floor: the loans and their coborrowers in one bare query, walked,
// every column taken as text.
double WalkFloor(db::Database& database, int loans)
{
    QElapsedTimer t;
    t.start();
    // The coborrower number is tested in the join, not in the WHERE, so loans without a coborrower
    // stay in with nulls, and a loan with one still gives a single row.
    const bench::BareRows read = bench::BareWalk(
        database,
        QStringLiteral("SELECT l.*, c.LASTNAME AS COLAST, c.FIRSTNAME AS COFIRST, c.SOCIALSECURITY AS COSSN, "
                       "c.HOMEPHONE AS COPHONE, c.STREET AS COSTREET, c.CITY AS COCITY, c.ZIPCODE AS COZIP "
                       "FROM LOANS l LEFT JOIN COBORROWERS c ON c.LOAN = l.LOAN AND c.COBORROWER = 1 "
                       "WHERE l.COMPANYCODE = ?"),
        {QStringLiteral("MMM")});
    const double s = t.nsecsElapsed() / 1e9;
    // Checked after the time is taken. The character count shows that column text was really
    // fetched, not just rows stepped over.
    Require(read.rows == loans && read.characters > 0, QStringLiteral("the walk read %1 rows").arg(read.rows));
    return s;
}

void Bench(const QString& folder, const Options& options)
{
    // The alias is loaded from the same folder after the installation is made there; for SQLite,
    // main writes none beforehand.
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    const db::ConnectionSettings settings = db::LoadAlias(QStringLiteral("LOANS"), folder);
    TdmLOANS dm(settings);
    Populate(dm.dbLOANS, options.loans);
    // Statistics as a book in use has them: without, PostgreSQL joins the
    // coborrowers to the loans by a scan of them per loan, floor and run alike.
    if (dm.dbLOANS.DriverName() == QLatin1String("postgres")) dm.dbLOANS.ExecSQL(QStringLiteral("ANALYZE"));
    const double floor = WalkFloor(dm.dbLOANS, options.loans);

    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    // The file is looked for in this folder further down, so the directory must change before the
    // program starts.
    QDir::setCurrent(work.path());
    interfaces::Clock clock;
    // A fixed time on the activity date keeps the run independent of the day it is made.
    clock.Set(QDateTime(kActivity, QTime(10, 5)));
    QStringList boxes;
    double s = 0.0;
    {
        forms::Application app;
        // Answers message boxes with OK so that nothing waits for a user, and keeps their texts
        // for the check after the run.
        forms::MessageBoxHookScope answer([&](const forms::MessageBoxRequest& request) {
            boxes << request.text;
            return forms::mrOk;
        });
        // Stands in for the user at the modal dialog; a form of another type is cancelled.
        forms::ModalHookScope press([&](forms::Form& shown) {
            auto* form = dynamic_cast<drovane::TCRFORM*>(&shown);
            if (!form) return forms::mrCancel;
            // Must be the name Populate gave company MMM.
            form->dcCompanyName->Choose(QStringLiteral("MAIN STREET MORTGAGE COMPANY"));
            form->deActivityDate->setText(kActivity.toString(QStringLiteral("MM/dd/yyyy")));
            // Started after the fields are filled, so program start and data entry stay out of the
            // measured time.
            QElapsedTimer t;
            t.start();
            form->OKBtn->Click();
            s = t.nsecsElapsed() / 1e9;
            return forms::mrNone;
        });
        // Both hooks must be in place by now, as the dialog is shown and pressed during this call.
        shared::StartProgram(app, folder, QStringLiteral("DROVANE.HLP"),
                             interfaces::Framed(QStringLiteral("Drovane"), clock, drovane::CreateDrovane));
    }
    // Restored before the checks, since they can throw and a second run starts from this
    // directory.
    QDir::setCurrent(previous);
    Require(boxes.isEmpty(), QStringLiteral("Drovane said: ") + boxes.join(QStringLiteral("; ")));
    QFile file(QDir(work.path()).filePath(drovane::TCRFORM::FileName(kActivity, QStringLiteral("MMM"))));
    Require(file.open(QIODevice::ReadOnly), QStringLiteral("no file was written"));
    int lines = 0;
    while (!file.atEnd()) {
        file.readLine();
        ++lines;
    }
    // One line for each loan and two more, so 100000 loans need 100002; coborrowers add no lines.
    Require(lines == options.loans + 2, QStringLiteral("the file has %1 lines").arg(lines));
    std::printf("  %-40s %8.3f s   floor %7.3f s   ratio %6.2f\n",
                qPrintable(QStringLiteral("Drovane file, %1 loans").arg(options.loans)), s, floor,
                floor > 0 ? s / floor : 0.0);
    std::fflush(stdout);
    dm.dbLOANS.Close();
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which chooses its platform plugin when constructed. A value
    // already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Options options;
    if (!ParseOptions(application.arguments(), options)) return 2;
    try {
        if (options.sqlite) {
            QTemporaryDir folder;
            std::printf("sqlite, a company of %d loans, a third with a coborrower:\n", options.loans);
            Bench(folder.path(), options);
        }
        if (options.postgres && testsupport::TestConnection::PostgresConfigured()) {
            const auto postgres = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
            QTemporaryDir folder;
            // Bench finds its database through the folder, so the alias has to be saved there
            // first to lead it to PostgreSQL.
            db::SaveAlias(postgres->Settings(), QStringLiteral("LOANS"), folder.path());
            std::printf("postgres, a company of %d loans, a third with a coborrower:\n", options.loans);
            Bench(folder.path(), options);
        }
    } catch (const text::Exception& e) {
        std::fprintf(stderr, "bench_drovane: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
