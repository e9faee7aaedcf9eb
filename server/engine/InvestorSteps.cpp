// The investors' figures: receipts of the loans they hold shares in, the
// servicing fees, and the monthly capital account.
//
// Receipt and fee rows ("PR", "IR", "OR", "SF") of INVESTORACTIVITY hold the
// loan's whole amount, one row per investor of the loan; whoever reads them
// takes the investor's PERCENTOFLOAN of it, as the distribution statements do.
#include "server/engine/EngineObjects.h"
#include "server/engine/JournalSteps.h"
#include "server/engine/Steps.h"
#include "server/engine/StepScope.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ProcArgs.h"

namespace engine {
namespace {

const char* const kDistributionCodes =
    "('AD', 'Q1', 'Q2', 'Q3', 'Q4', '01', '02', '03', '04', '05', '06', '07', '08', '09', '10', '11', '12', 'SD')";

// The days IDAILY rebuilds: ENDDATE and the days of the rows still queued,
// each only when INVESTORJOURNAL holds a row of it (receipts written before
// it kept the days, in a database made before it, stay as they are). They
// are few; read first, they reach the statements over the receipts as
// values. Joined to INVESTORJOURNAL inside those statements, PostgreSQL's
// plan turned on the tables' statistics: on the day after one of many
// receipts it read INVESTORJOURNAL once for each receipt row of that day
// (three minutes at 300,000 loans). A day is looked up as the first day on
// or after it in the order of the index on the day, which the index answers
// at once whatever the statistics say (looking up the equal day, PostgreSQL
// scans the table when they say most rows are of that day).
QList<QDate> DaysRebuilt(const EngineSql& sql, const QDate& end)
{
    const QString from = QStringLiteral(
                             "FROM (SELECT %1 AS D UNION SELECT PROCESSDATE FROM APPLIEDJOURNAL "
                             "WHERE MARKED = 1 AND INVESTORPOSTED = 0 AND PROCESSDATE IS NOT NULL) x "
                             "WHERE (SELECT k.PROCESSDATE FROM INVESTORJOURNAL k WHERE k.PROCESSDATE >= x.D "
                             "ORDER BY k.PROCESSDATE LIMIT 1) = x.D")
                             .arg(sql.Dialect().DateArg(QStringLiteral("ENDDATE")));
    const QString list = sql.Postgres() ? QStringLiteral("SELECT string_agg(TO_CHAR(x.D, 'YYYY-MM-DD'), ',') %1")
                                        : QStringLiteral("SELECT group_concat(x.D, ',') %1");
    const QString found = sql.Scalar(list.arg(from), {{QStringLiteral("ENDDATE"), DateValue(end)}}).toString();
    QList<QDate> days;
    for (const QString& text : found.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        if (!day.isValid())
            throw db::DatabaseError(QStringLiteral("IDAILY: a queued row's day \"%1\" is not a date").arg(text));
        days << day;
    }
    return days;
}

// The rows DAYGL has booked as well are done with: they go without being
// flagged first (in the daily chain, all of them); the others wait for it.
void FinishQueue(const EngineSql& sql)
{
    sql.Exec(QStringLiteral("DELETE FROM APPLIEDJOURNAL WHERE GLPOSTED = 1 AND (MARKED = 1 OR INVESTORPOSTED = 1)"));
    sql.Exec(QStringLiteral("UPDATE APPLIEDJOURNAL SET INVESTORPOSTED = 1 WHERE MARKED = 1 AND INVESTORPOSTED = 0"));
}

} // namespace

// The money received on the journal rows the daily run applied on ENDDATE
// (the processing day), written afresh for the shares INVESTORLOANS holds
// now: principal "PR", interest "IR" and late charges "OR", dated the day;
// a returned payment counts against them. The rows queued since the last
// IDAILY are first kept in INVESTORJOURNAL with the day they were applied
// (a queued row of an earlier day rebuilds that day too), so a day given
// again, or a share entered after its loan's payments, gets the same rows
// the day's journal makes. BEGINDATE and MONTHEND are taken but change
// nothing: the month's totals are IMONTHLY's.
void IDaily(db::Database& database, const db::ProcArgs& args)
{
    const QDate end = RequiredDate(args, QStringLiteral("IDAILY"), QStringLiteral("ENDDATE"));
    StepScope scope(database);
    const EngineSql& sql = scope.Sql();
    // IDAILY's own objects in one look-up (a run's first step makes them all).
    if (!EngineObjectsExist(sql, {QStringLiteral("APPLIEDJOURNAL"), QStringLiteral("INVESTORJOURNAL"),
                                  QStringLiteral("IX_INVESTORACTIVITY_DAY")}))
        EnsureEngineObjects(sql);
    const QString e = sql.Dialect().DateArg(QStringLiteral("ENDDATE"));
    const Bindings bound = {{QStringLiteral("ENDDATE"), DateValue(end)}};
    sql.Exec(QStringLiteral("INSERT INTO INVESTORJOURNAL (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                            "PROCESSDATE) "
                            "SELECT q.LOAN, q.TRANSACTIONDATE, q.TRANSACTIONCODE, q.TRANSACTIONNUMBER, "
                            "COALESCE(q.PROCESSDATE, %1) FROM %2 WHERE q.MARKED = 1 AND q.INVESTORPOSTED = 0 AND %3 "
                            "ON CONFLICT (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER) DO UPDATE SET "
                            "PROCESSDATE = excluded.PROCESSDATE")
                 .arg(e, QString::fromLatin1(kStepRows), PaymentFamily(QStringLiteral("d"))),
             bound);
    const QList<QDate> rebuilt = DaysRebuilt(sql, end);
    if (rebuilt.isEmpty()) {
        FinishQueue(sql);
        scope.Done();
        return;
    }
    QStringList marks;
    Bindings dayBound;
    for (qsizetype i = 0; i < rebuilt.size(); ++i) {
        const QString name = QStringLiteral("D%1").arg(i);
        marks << sql.Dialect().DateArg(name);
        dayBound.push_back({name, DateValue(rebuilt[i])});
    }
    const QString days = QStringLiteral("(%1)").arg(marks.join(QStringLiteral(", ")));
    sql.Exec(QStringLiteral("DELETE FROM INVESTORACTIVITY WHERE ACTIVITYCODE IN ('PR', 'IR', 'OR') "
                            "AND TRANSACTIONDATE IN %1")
                 .arg(days),
             dayBound);
    // Each receipt's investor shares are looked up once (inv), for its three
    // kinds of activity.
    QStringList acts;
    for (const auto& [code, column] : {std::pair{"PR", "PR"}, std::pair{"IR", "IR"}, std::pair{"OR", "ORC"}})
        acts << QStringLiteral("SELECT v.INVESTORID, v.LOAN, v.APPLIEDDAY, '%1' AS CODE, v.%2 AS AMT FROM inv v "
                               "WHERE v.%2 <> 0")
                    .arg(QLatin1String(code), QLatin1String(column));
    sql.Exec(QStringLiteral(
                 "WITH rec AS (SELECT k.PROCESSDATE AS APPLIEDDAY, d.LOAN, "
                 "SUM(-(COALESCE(d.PRINCIPAL$, 0) - COALESCE(d.LATECHARGE$, 0))) AS PR, "
                 "SUM(-COALESCE(d.INTEREST$, 0)) AS IR, SUM(-COALESCE(d.LATECHARGE$, 0)) AS ORC "
                 "FROM INVESTORJOURNAL k JOIN DAILY d ON d.LOAN = k.LOAN AND d.TRANSACTIONDATE = k.TRANSACTIONDATE "
                 "AND d.TRANSACTIONCODE = k.TRANSACTIONCODE AND d.TRANSACTIONNUMBER = k.TRANSACTIONNUMBER "
                 "WHERE k.PROCESSDATE IN %1 GROUP BY k.PROCESSDATE, d.LOAN), "
                 "inv AS MATERIALIZED (SELECT il.INVESTORID, il.LOAN, r.APPLIEDDAY, r.PR, r.IR, r.ORC FROM rec r "
                 "JOIN INVESTORLOANS il ON il.LOAN = r.LOAN), "
                 "acts AS (%2) "
                 "INSERT INTO INVESTORACTIVITY (INVESTORID, TRANSACTIONDATE, ACTIVITYCODE, TRANSACTIONAMOUNT, "
                 "DATAENTRYDATE, LOAN) "
                 "SELECT a.INVESTORID, a.APPLIEDDAY, a.CODE, a.AMT, a.APPLIEDDAY, a.LOAN FROM acts a")
                 .arg(days, acts.join(QStringLiteral(" UNION ALL "))),
             dayBound);
    FinishQueue(sql);
    scope.Done();
}

// The distributions of a period: for each investor share, PERCENTOFLOAN % of
// what the loan's receipt rows less its fee rows ("PR" + "IR" + "OR" - "SF")
// of that investor dated BEGINDATE through ENDDATE hold, in cents, written
// as one row of code PAYMENTCODE dated ENDDATE per investor and loan. Given
// the same period and code again, the rows are written again, not added.
void IDistrib(db::Database& database, const db::ProcArgs& args)
{
    const QDate begin = RequiredDate(args, QStringLiteral("IDISTRIB"), QStringLiteral("BEGINDATE"));
    const QDate end = RequiredDate(args, QStringLiteral("IDISTRIB"), QStringLiteral("ENDDATE"));
    const QString code = args.Value(QStringLiteral("PAYMENTCODE")).toString();
    // A distribution filed under a receipt or fee code would be read back as
    // one by the next distribution and month end.
    if (code.trimmed().isEmpty() || QStringList{"PR", "IR", "OR", "SF"}.contains(code.trimmed().toUpper()))
        throw db::DatabaseError(QStringLiteral("IDISTRIB: invalid PAYMENTCODE \"%1\"").arg(code));
    StepScope scope(database);
    const EngineSql& sql = scope.Sql();
    const QString b = sql.Dialect().DateArg(QStringLiteral("BEGINDATE"));
    const QString e = sql.Dialect().DateArg(QStringLiteral("ENDDATE"));
    sql.Exec(QStringLiteral(
                 "INSERT INTO INVESTORACTIVITY (INVESTORID, TRANSACTIONDATE, ACTIVITYCODE, TRANSACTIONAMOUNT, "
                 "DATAENTRYDATE, LOAN) "
                 "SELECT v.INVESTORID, %2, CAST(:CODE AS VARCHAR(2)), %3, %2, v.LOAN FROM (SELECT il.INVESTORID, il.LOAN, "
                 "COALESCE(il.PERCENTOFLOAN, 0) / 100.0 * COALESCE(s.NET, 0) AS AMT "
                 "FROM INVESTORLOANS il LEFT JOIN (SELECT INVESTORID, LOAN, "
                 "SUM(CASE WHEN ACTIVITYCODE = 'SF' THEN -COALESCE(TRANSACTIONAMOUNT, 0) "
                 "ELSE COALESCE(TRANSACTIONAMOUNT, 0) END) AS NET FROM INVESTORACTIVITY "
                 "WHERE TRANSACTIONDATE BETWEEN %1 AND %2 AND ACTIVITYCODE IN ('PR', 'IR', 'OR', 'SF') "
                 "GROUP BY INVESTORID, LOAN) s ON s.INVESTORID = il.INVESTORID AND s.LOAN = il.LOAN) v WHERE 1 = 1 "
                 "ON CONFLICT (INVESTORID, TRANSACTIONDATE, ACTIVITYCODE, LOAN) DO UPDATE SET "
                 "TRANSACTIONAMOUNT = excluded.TRANSACTIONAMOUNT")
                 .arg(b, e, sql.Dialect().Cents(QStringLiteral("v.AMT"))),
             {{QStringLiteral("BEGINDATE"), DateValue(begin)},
              {QStringLiteral("ENDDATE"), DateValue(end)},
              {QStringLiteral("CODE"), code}});
    scope.Done();
}

// The month's servicing fees, dated ENDDATE: for each investor share, the
// loan's principal balance at month end (its MONTHLY row, else its current
// balance) times the share's SERVICINGRATE percent a year, for one month.
// Given the month again, the fee is written again, not added.
void IUpdate(db::Database& database, const db::ProcArgs& args)
{
    const QDate begin = RequiredDate(args, QStringLiteral("IUPDATE"), QStringLiteral("BEGINDATE"));
    const QDate end = RequiredDate(args, QStringLiteral("IUPDATE"), QStringLiteral("ENDDATE"));
    StepScope scope(database);
    const EngineSql& sql = scope.Sql();
    const QString b = sql.Dialect().DateArg(QStringLiteral("BEGINDATE"));
    const QString e = sql.Dialect().DateArg(QStringLiteral("ENDDATE"));
    sql.Exec(QStringLiteral(
                 "INSERT INTO INVESTORACTIVITY (INVESTORID, TRANSACTIONDATE, ACTIVITYCODE, TRANSACTIONAMOUNT, "
                 "DATAENTRYDATE, LOAN) "
                 "SELECT s.INVESTORID, %1, 'SF', s.AMT, %1, s.LOAN "
                 "FROM (SELECT il.INVESTORID, il.LOAN, COALESCE(m.ENDPRINCIPALBAL$, l.CURRENTPRINCIPALBALANCE$, 0) "
                 "* COALESCE(il.SERVICINGRATE, 0) / 1200.0 AS AMT "
                 "FROM INVESTORLOANS il JOIN LOANS l ON l.LOAN = il.LOAN "
                 "LEFT JOIN MONTHLY m ON m.LOAN = l.LOAN AND m.MONTHNUMBER = %3 "
                 "WHERE (l.PAYOFFDATE IS NULL OR l.PAYOFFDATE >= %2) AND (l.NOTEDATE IS NULL OR l.NOTEDATE <= %1)) s "
                 "WHERE s.AMT > 0 "
                 "ON CONFLICT (INVESTORID, TRANSACTIONDATE, ACTIVITYCODE, LOAN) DO UPDATE SET "
                 "TRANSACTIONAMOUNT = excluded.TRANSACTIONAMOUNT")
                 .arg(e, b, sql.Dialect().IntArg(QStringLiteral("MONTH"))),
             {{QStringLiteral("BEGINDATE"), DateValue(begin)},
              {QStringLiteral("ENDDATE"), DateValue(end)},
              {QStringLiteral("MONTH"), begin.year() * 100 + begin.month()}});
    scope.Done();
}

// One INVESTORBALANCES row per investor for the month: the investor's share
// of each loan's receipts and fees, the distributions paid to it, the
// beginning capital (last month's ending capital, else the share of the
// loans' principal at the beginning of the month), and the ending capital
// (beginning + investments - withdrawals - principal received). Investments
// and withdrawals are those already entered for the month. Given the month
// again, the row is computed again.
void IMonthly(db::Database& database, const db::ProcArgs& args)
{
    const int month = RequiredInteger(args, QStringLiteral("IMONTHLY"), QStringLiteral("MONTHNUMBER"));
    const int year = RequiredInteger(args, QStringLiteral("IMONTHLY"), QStringLiteral("YEARNUMBER"));
    const Month period = MonthOf(year, month, QStringLiteral("IMONTHLY"));
    StepScope scope(database);
    const EngineSql& sql = scope.Sql();
    const QString f = sql.Dialect().DateArg(QStringLiteral("FIRST"));
    const QString l = sql.Dialect().DateArg(QStringLiteral("LAST"));
    const QString share = QStringLiteral("ia.TRANSACTIONAMOUNT * COALESCE(il.PERCENTOFLOAN, 0) / 100.0");
    auto received = [&](const char* code) {
        return QStringLiteral("SUM(CASE WHEN ia.ACTIVITYCODE = '%1' THEN %2 ELSE 0 END)").arg(QLatin1String(code), share);
    };
    sql.Exec(QStringLiteral(
                 "INSERT INTO INVESTORBALANCES (INVESTORID, YEARNUMBER, MONTHNUMBER, BEGINNINGCAPITAL, INVESTMENTS, "
                 "WITHDRAWALS, PRINCIPALRECEIVED, INTERESTRECEIVED, OTHERRECEIVED, SERVICEFEES, ENDINGCAPITAL, "
                 "DISTRIBUTIONPAYMENTS) "
                 "SELECT v.INVESTORID, %1, %2, v.BEGINCAP, 0, 0, v.PR, v.IR, v.ORC, v.SF, v.BEGINCAP - v.PR, v.DIST "
                 "FROM (SELECT i.INVESTORID, COALESCE(prev.ENDINGCAPITAL, cap.CAPITAL, 0) AS BEGINCAP, "
                 "COALESCE(a.PR, 0) AS PR, COALESCE(a.IR, 0) AS IR, COALESCE(a.ORC, 0) AS ORC, COALESCE(a.SF, 0) AS SF, "
                 "COALESCE(dist.DIST, 0) AS DIST "
                 "FROM (SELECT INVESTORID FROM INVESTORLOANS UNION SELECT INVESTORID FROM INVESTORACTIVITY "
                 "WHERE TRANSACTIONDATE BETWEEN %3 AND %4) i "
                 "LEFT JOIN INVESTORBALANCES prev ON prev.INVESTORID = i.INVESTORID AND prev.YEARNUMBER = %5 "
                 "AND prev.MONTHNUMBER = %6 "
                 "LEFT JOIN (SELECT il.INVESTORID, SUM(COALESCE(il.PERCENTOFLOAN, 0) / 100.0 * "
                 "COALESCE(m.BEGINPRINCIPALBAL$, l.CURRENTPRINCIPALBALANCE$, 0)) AS CAPITAL "
                 "FROM INVESTORLOANS il JOIN LOANS l ON l.LOAN = il.LOAN "
                 "LEFT JOIN MONTHLY m ON m.LOAN = il.LOAN AND m.MONTHNUMBER = %7 GROUP BY il.INVESTORID) cap "
                 "ON cap.INVESTORID = i.INVESTORID "
                 "LEFT JOIN (SELECT ia.INVESTORID, %8 AS PR, %9 AS IR, %10 AS ORC, %11 AS SF "
                 "FROM INVESTORACTIVITY ia LEFT JOIN INVESTORLOANS il ON il.INVESTORID = ia.INVESTORID "
                 "AND il.LOAN = ia.LOAN WHERE ia.TRANSACTIONDATE BETWEEN %3 AND %4 "
                 "AND ia.ACTIVITYCODE IN ('PR', 'IR', 'OR', 'SF') GROUP BY ia.INVESTORID) a "
                 "ON a.INVESTORID = i.INVESTORID "
                 "LEFT JOIN (SELECT INVESTORID, SUM(COALESCE(TRANSACTIONAMOUNT, 0)) AS DIST FROM INVESTORACTIVITY "
                 "WHERE TRANSACTIONDATE BETWEEN %3 AND %4 AND ACTIVITYCODE IN %12 GROUP BY INVESTORID) dist "
                 "ON dist.INVESTORID = i.INVESTORID) v WHERE 1 = 1 "
                 "ON CONFLICT (INVESTORID, YEARNUMBER, MONTHNUMBER) DO UPDATE SET "
                 "BEGINNINGCAPITAL = excluded.BEGINNINGCAPITAL, PRINCIPALRECEIVED = excluded.PRINCIPALRECEIVED, "
                 "INTERESTRECEIVED = excluded.INTERESTRECEIVED, OTHERRECEIVED = excluded.OTHERRECEIVED, "
                 "SERVICEFEES = excluded.SERVICEFEES, DISTRIBUTIONPAYMENTS = excluded.DISTRIBUTIONPAYMENTS, "
                 "ENDINGCAPITAL = excluded.BEGINNINGCAPITAL + COALESCE(INVESTORBALANCES.INVESTMENTS, 0) "
                 "- COALESCE(INVESTORBALANCES.WITHDRAWALS, 0) - excluded.PRINCIPALRECEIVED")
                 .arg(sql.Dialect().IntArg(QStringLiteral("Y")), sql.Dialect().IntArg(QStringLiteral("M")), f, l,
                      sql.Dialect().IntArg(QStringLiteral("PY")), sql.Dialect().IntArg(QStringLiteral("PM")),
                      sql.Dialect().IntArg(QStringLiteral("MONTHNUMBER")), received("PR"), received("IR"), received("OR"))
                 .arg(received("SF"), QString::fromLatin1(kDistributionCodes)),
             {{QStringLiteral("Y"), year},
              {QStringLiteral("M"), month},
              {QStringLiteral("FIRST"), DateValue(period.first)},
              {QStringLiteral("LAST"), DateValue(period.last)},
              {QStringLiteral("PY"), period.previous.year()},
              {QStringLiteral("PM"), period.previous.month()},
              {QStringLiteral("MONTHNUMBER"), year * 100 + month}});
    scope.Done();
}

} // namespace engine
