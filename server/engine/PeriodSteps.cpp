// Month end and year end of the loans, and the coupon rows of one loan.
#include "server/engine/Installments.h"
#include "server/engine/JournalSteps.h"
#include "server/engine/Steps.h"
#include "server/engine/StepScope.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ProcArgs.h"
#include "platform/db/Values.h"

namespace engine {

namespace {

// The interest accrued reaches the ledger once per loan at month end: the
// loan's accrued interest in cents less what its interest receivable account
// (the interest debit account of the interest adjustment "94") already holds,
// booked against interest income through the accounts of "94", dated the
// month's last day, TRANSACTIONNUMBER 0 (journal rows are numbered from 1).
// A negative difference swaps the sides. Loans whose month is already closed
// are left alone, so the month given twice books nothing more.
void PostAccruedInterest(const EngineSql& sql, int month, const QDate& last)
{
    const QString d = sql.Dialect().DateArg(QStringLiteral("LAST"));
    const QString accrued = sql.Dialect().Cents(QStringLiteral("v.RA"));
    sql.Exec(QStringLiteral(
                 "WITH t AS (SELECT COALESCE(TRIM(MAX(INTERESTDEBITACCOUNT)), '') AS DR, "
                 "COALESCE(TRIM(MAX(INTERESTCREDITACCOUNT)), '') AS CR FROM TRANSACTIONS WHERE TRANSACTIONCODE = '94'), "
                 "a AS (SELECT v.LOAN, %1 - COALESCE(g.HELD, 0) AS AMT FROM "
                 "(SELECT l.LOAN, COALESCE(l.CURRENTINTERESTACCRUED$, 0) AS RA FROM LOANS l "
                 "WHERE NOT EXISTS (SELECT 1 FROM MONTHLY m WHERE m.LOAN = l.LOAN AND m.MONTHNUMBER = %2)%5) v "
                 "LEFT JOIN (SELECT j.LOAN, SUM(COALESCE(j.DEBITAMOUNT$, 0) - COALESCE(j.CREDITAMOUNT$, 0)) AS HELD "
                 "FROM %4 j WHERE j.ACCOUNTCODE = (SELECT DR FROM t) GROUP BY j.LOAN) g ON g.LOAN = v.LOAN), "
                 "e AS (SELECT a.LOAN, t.DR AS ACCOUNT, CASE WHEN a.AMT > 0 THEN a.AMT ELSE 0 END AS DEBIT, "
                 "CASE WHEN a.AMT < 0 THEN -a.AMT ELSE 0 END AS CREDIT FROM a CROSS JOIN t "
                 "WHERE ABS(a.AMT) >= 0.005 "
                 "UNION ALL SELECT a.LOAN, t.CR, CASE WHEN a.AMT < 0 THEN -a.AMT ELSE 0 END, "
                 "CASE WHEN a.AMT > 0 THEN a.AMT ELSE 0 END FROM a CROSS JOIN t WHERE ABS(a.AMT) >= 0.005) "
                 "INSERT INTO %4 (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                 "DEBITAMOUNT$, CREDITAMOUNT$) "
                 "SELECT %3, e.ACCOUNT, e.LOAN, '94', 0, SUM(e.DEBIT), SUM(e.CREDIT) FROM e WHERE 1 = 1 "
                 "GROUP BY e.ACCOUNT, e.LOAN "
                 "ON CONFLICT (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER) "
                 "DO UPDATE SET DEBITAMOUNT$ = COALESCE(%4.DEBITAMOUNT$, 0) + excluded.DEBITAMOUNT$, "
                 "CREDITAMOUNT$ = COALESCE(%4.CREDITAMOUNT$, 0) + excluded.CREDITAMOUNT$")
                 .arg(accrued, sql.Dialect().IntArg(QStringLiteral("MONTH")), d, sql.Ledger(),
                      sql.LoanFilter(QStringLiteral("l"))),
             {{QStringLiteral("MONTH"), month}, {QStringLiteral("LAST"), DateValue(last)}});
}

} // namespace

// One MONTHLY row per loan open during month LASTMONTH (year * 100 + month):
// the balances, days late, rate, due date and payment due as they stand at
// the month end; the beginning balances are the previous month's ending ones,
// or, for a loan without that row, the principal before the month's journal
// rows and no interest; a loan funded during the month begins it at 0 (its
// note amount is new in the month). A loan that has its row keeps it: a month given
// twice changes nothing. NEXTMONTH and MDATE (the first day of the next
// month) are taken as the caller gives them; the month's bounds come from
// LASTMONTH.
void MonEnd(db::Database& database, const db::ProcArgs& args)
{
    const int lastMonth = RequiredInteger(args, QStringLiteral("MONEND"), QStringLiteral("LASTMONTH"));
    const Month m = MonthOf(lastMonth / 100, lastMonth % 100, QStringLiteral("MONEND"));
    StepScope scope(database, args, QStringLiteral("MONEND"));
    const EngineSql& sql = scope.Sql();
    const QString f = sql.Dialect().DateArg(QStringLiteral("FIRST"));
    const QString l = sql.Dialect().DateArg(QStringLiteral("LAST"));
    // The daily run has booked its rows by now; a replay books its loan's here,
    // so the interest held to the ledger is what it was at this month end.
    if (scope.OneLoan()) BookToLedger(sql);
    PostAccruedInterest(sql, lastMonth, m.last);
    sql.Exec(QStringLiteral(
                 "INSERT INTO MONTHLY (LOAN, MONTHNUMBER, BEGINPRINCIPALBAL$, BEGININTERESTACCR$, ENDPRINCIPALBAL$, "
                 "ENDINTERESTACCR$, DAYSLATE, MONTHRATE, DUEDATE, PAYMENTDUE$) "
                 "SELECT l.LOAN, %1, COALESCE(pm.ENDPRINCIPALBAL$, CASE WHEN l.NOTEDATE >= %3 THEN 0 ELSE "
                 "COALESCE(l.CURRENTPRINCIPALBALANCE$, 0) - COALESCE(mp.SP, 0) END), COALESCE(pm.ENDINTERESTACCR$, 0), "
                 "COALESCE(l.CURRENTPRINCIPALBALANCE$, 0), "
                 "COALESCE(l.CURRENTINTERESTACCRUED$, 0), COALESCE(l.CURRENTDAYSLATE, 0), "
                 "COALESCE(l.CURRENTINTERESTRATE, l.NOTERATE), l.CURRENTDUEDATE, COALESCE(l.CURRENTPAYMENTDUE$, 0) "
                 "FROM LOANS l LEFT JOIN MONTHLY pm ON pm.LOAN = l.LOAN AND pm.MONTHNUMBER = %2 "
                 "LEFT JOIN (SELECT d.LOAN, SUM(CASE WHEN d.TRANSACTIONCODE = '00' THEN 0 "
                 "ELSE COALESCE(d.PRINCIPAL$, 0) END) AS SP FROM DAILY d "
                 "WHERE d.TRANSACTIONDATE BETWEEN %3 AND %4 AND d.BALANCE IS NOT NULL GROUP BY d.LOAN) mp "
                 "ON mp.LOAN = l.LOAN "
                 "WHERE (l.PAYOFFDATE IS NULL OR l.PAYOFFDATE >= %3) AND (l.NOTEDATE IS NULL OR l.NOTEDATE <= %4) "
                 "AND NOT EXISTS (SELECT 1 FROM MONTHLY m WHERE m.LOAN = l.LOAN AND m.MONTHNUMBER = %1)%5")
                 .arg(sql.Dialect().IntArg(QStringLiteral("MONTH")), sql.Dialect().IntArg(QStringLiteral("PREVMONTH")), f, l,
                      sql.LoanFilter(QStringLiteral("l"))),
             {{QStringLiteral("MONTH"), lastMonth},
              {QStringLiteral("PREVMONTH"), m.previous.year() * 100 + m.previous.month()},
              {QStringLiteral("FIRST"), DateValue(m.first)},
              {QStringLiteral("LAST"), DateValue(m.last)}});
    scope.Done();
}

// Year-to-date interest paid becomes prior year-to-date and starts again at
// 0, for every loan. TODAY is the current date: when a year end has already
// been logged in TODAY's year ("Y" dated 1 January of it or later), the year
// is closed and nothing changes, so that a year end given twice does not
// wipe out the prior year's figure. One loan (the replay, which rebuilds the
// loan's years from the start) moves its figures on every call.
void YrEnd(db::Database& database, const db::ProcArgs& args)
{
    const QDate today = RequiredDate(args, QStringLiteral("YREND"), QStringLiteral("TODAY"));
    StepScope scope(database, args, QStringLiteral("YREND"));
    const EngineSql& sql = scope.Sql();
    if (scope.OneLoan()) {
        sql.Exec(QStringLiteral("UPDATE LOANS SET PRIORYTDINTERESTPAID$ = COALESCE(YTDINTERESTPAID$, 0), "
                                "YTDINTERESTPAID$ = 0 WHERE LOAN = :SCOPELOAN"));
        scope.Done();
        return;
    }
    const int closed = sql.Scalar(QStringLiteral("SELECT COUNT(*) FROM PROCESSINGLOG WHERE PROCESSINGTYPECODE = 'Y' "
                                                 "AND PROCESSINGDATE >= %1")
                                      .arg(sql.Dialect().DateArg(QStringLiteral("JAN1"))),
                                  {{QStringLiteral("JAN1"), DateValue(QDate(today.year(), 1, 1))}})
                           .toInt();
    if (closed == 0)
        sql.Exec(QStringLiteral("UPDATE LOANS SET PRIORYTDINTERESTPAID$ = COALESCE(YTDINTERESTPAID$, 0), "
                                "YTDINTERESTPAID$ = 0"));
    scope.Done();
}

// The loan's next twelve coupons, from its current due date, one per
// installment of its payment frequency and not past its maturity date: the
// payment of the schedule phase in effect on the due date (else the loan's
// payment amount), taxes and insurance as the escrow impound, the other
// payment as miscellaneous, their total, the late charge the loan's terms
// would charge, and the last day the payment is on time
// (due date plus grace days). The loan's earlier coupon rows are replaced; a
// paid-off or unknown loan is left with none.
void Coupon(db::Database& database, const db::ProcArgs& args)
{
    const QString loan = db::TrimFixed(args.Has(QStringLiteral("LOAN")) ? args.AsString(QStringLiteral("LOAN")) : QString());
    StepScope scope(database);
    const EngineSql& sql = scope.Sql();
    const Bindings bindings = {{QStringLiteral("LOAN"), loan}};
    sql.Exec(QStringLiteral("DELETE FROM COUPONS WHERE LOAN = :LOAN"), bindings);
    const QString charge = QStringLiteral(
        "CASE UPPER(TRIM(COALESCE(c.LT, ''))) WHEN 'F' THEN COALESCE(c.LC, 0) "
        "WHEN 'P' THEN COALESCE(c.LC, 0) * c.BASE / 100.0 ELSE 0 END");
    sql.Exec(QStringLiteral(
                 "WITH RECURSIVE k(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM k WHERE N < 11) "
                 "INSERT INTO COUPONS (LOAN, DUEDATE, BASEPAYMENT, ESCROWIMPOUND, MISCINSURANCE, TOTALPAYMENT, "
                 "LATECHARGE, LATEDATE) "
                 "SELECT c.LOAN, c.DUEDATE, c.BASE, c.ESCROW, c.MISC, c.BASE + c.ESCROW + c.MISC, %1, %2 "
                 "FROM (SELECT b.*, COALESCE((SELECT sc.PAYMENTAMOUNT$ FROM SCHEDULE sc WHERE sc.LOAN = b.LOAN "
                 "AND sc.BEGINDATE <= b.DUEDATE AND (sc.ENDDATE IS NULL OR sc.ENDDATE >= b.DUEDATE) "
                 "ORDER BY sc.PHASE DESC LIMIT 1), b.PMT, 0) AS BASE "
                 "FROM (SELECT l.LOAN, %3 AS DUEDATE, l.PAYMENTAMOUNT$ AS PMT, "
                 "COALESCE(l.TAXPAYMENTAMOUNT, 0) + COALESCE(l.INSURANCEPAYMENTAMOUNT, 0) AS ESCROW, "
                 "COALESCE(l.OTHERPAYMENTAMOUNT, 0) AS MISC, COALESCE(l.GRACEDAYS, 0) AS GRACE, "
                 "l.LATECHARGE AS LC, l.LATECHARGETYPECODE AS LT, l.MATURITYDATE AS MAT "
                 "FROM LOANS l CROSS JOIN k WHERE l.LOAN = :LOAN AND l.PAYOFFDATE IS NULL "
                 "AND l.CURRENTDUEDATE IS NOT NULL) b "
                 "WHERE b.MAT IS NULL OR b.DUEDATE <= b.MAT) c")
                 .arg(charge, sql.Dialect().AddDays(QStringLiteral("c.DUEDATE"), QStringLiteral("c.GRACE")),
                      MoveDueDateInPlace(sql, QStringLiteral("l"), QStringLiteral("l.CURRENTDUEDATE"), QStringLiteral("k.N"))),
             bindings);
    scope.Done();
}

} // namespace engine
