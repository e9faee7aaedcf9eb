// Times the two general-ledger month-end summary reports (principal and
// interest, all branches) laid out and written to PDF over N loans with a
// month-end row each and a month's journal (three rows per loan), beside a
// floor measured in the same run: the same rows read by bare QSqlQuery passes (the
// month's rows with their loans and the journal's sums per loan) and walked.
//
//   bench_month_end_summary [--loans N]
//
// The installation (SQLite) is made in a temporary folder; when LOANS_TEST_PG
// names a PostgreSQL server, the same follows on a fresh database there.
#include "server/Installation.h"
#include "service/reports/GL04.h"
#include "service/reports/GL045.h"
#include "shared/LoanData.h"
#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/report/PdfOutput.h"

#include "BareWalk.h"
#include "ReportBench.h"
#include "BenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// N loans in February 2024: a month-end row each, a payment, an adjustment
// and a payoff of a tenth of them in the journal, and one row of March.
void Populate(db::Database& database, int loans)
{
    const QString numbers = QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < :N) ");
    const QString loan = QStringLiteral("'B' || CAST(1000000 + I AS VARCHAR(8))");
    database.ExecSQL(numbers + QStringLiteral("INSERT INTO LOANS (LOAN, LASTNAME, FIRSTNAME, BRANCHCODE) "
                                              "SELECT %1, 'NAME' || CAST(I % 1000 AS VARCHAR(4)), 'FIRST', "
                                              "'B' || CAST(I % 20 AS VARCHAR(2)) FROM n").arg(loan),
                     {loans});
    database.ExecSQL(numbers + QStringLiteral("INSERT INTO MONTHLY (LOAN, MONTHNUMBER, BEGINPRINCIPALBAL$, "
                                              "ENDPRINCIPALBAL$, BEGININTERESTACCR$, ENDINTERESTACCR$) "
                                              "SELECT %1, 202402, 10000, 9875, 100, 120 FROM n").arg(loan),
                     {loans});
    struct Row { const char* date; const char* code; double principal; double interest; int every; };
    const Row rows[] = {{"2024-02-10", "01", -150, -80, 1}, {"2024-02-20", "93", 25, 0, 1},
                        {"2024-02-29", "94", 0, 5, 1}, {"2024-02-27", "99", -9875, 0, 10},
                        {"2024-03-01", "01", -150, -80, 1}};
    for (const Row& r : rows)
        database.ExecSQL(numbers + QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, "
                                                  "TRANSACTIONNUMBER, TOTALAMOUNT$, PRINCIPAL$, INTEREST$) "
                                                  "SELECT %1, :D, :C, 1, :P + :I, :P, :I FROM n WHERE I % :E = 0")
                                     .arg(loan),
                         {loans, QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate),
                          QString::fromLatin1(r.code), r.principal, r.interest, r.principal, r.interest, r.every});
}

double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The rows a summary reads, by bare queries: the month's rows and the
// journal's sums per loan, each walked to its end.
double Floor(db::Database& database)
{
    return Seconds([&] {
        for (const char* sql :
             {"SELECT LOANS.LOAN, LASTNAME, FIRSTNAME, BEGINPRINCIPALBAL$, ENDPRINCIPALBAL$ FROM LOANS JOIN MONTHLY "
              "ON MONTHLY.LOAN = LOANS.LOAN WHERE MONTHNUMBER = 202402 ORDER BY LOANS.LOAN",
              "SELECT LOAN, SUM(PRINCIPAL$) AS S FROM DAILY WHERE TRANSACTIONDATE >= '2024-02-01' AND "
              "TRANSACTIONDATE <= '2024-02-29' GROUP BY LOAN"}) {
            bench::BareWalk(database, QString::fromLatin1(sql), {}, 1);
        }
    });
}

template <class Form>
void Report(const char* what, forms::Application& app, TdmLOANS& dm, MainVariables& vars, const QString& pdf,
            double floor)
{
    const double resident = bench::StartAsProgram(dm.dbLOANS);
    std::unique_ptr<Form> form;
    const double setup = Seconds([&] {
        form = forms::CreateForm<Form>(app, dm, vars);
        form->OpenQuery([](db::Query& q) { q.Params(0).SetAsInteger(202402); });
    });
    bench::MeasureReport(what, form->qrAnyReport, pdf, resident, setup, [floor] { return floor; });
    form->CloseQuery();
}

void Bench(const QString& folder, int loans)
{
    server::InitialiseDatabase(folder, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
    TdmLOANS dm(db::LoadAlias(QStringLiteral("LOANS"), folder));
    dm.dbLOANS.StartTransaction();
    Populate(dm.dbLOANS, loans);
    dm.dbLOANS.Commit();

    forms::Application app(QStringLiteral("Loan Servicing"));
    MainVariables vars;
    vars.RangeBeginDate = QDate(2024, 2, 1);
    vars.RangeEndDate = QDate(2024, 2, 29);
    const double floor = Floor(dm.dbLOANS);
    Report<TrfGL04>("principal (TrfGL04) to PDF", app, dm, vars, folder + QStringLiteral("/GL04.pdf"), floor);
    Report<TrfGL045>("interest (TrfGL045) to PDF", app, dm, vars, folder + QStringLiteral("/GL045.pdf"), floor);
}

} // namespace

int main(int argc, char** argv)
{
    return BenchOnBothDatabases(argc, argv, "bench_month_end_summary", "February 2024", Bench);
}
