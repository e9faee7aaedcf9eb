// What a journal step's rows do to their loans: the balances and running
// figures, and the installments credited or taken back (the due date moved).
#include "server/engine/JournalParts.h"

#include "server/engine/EngineSql.h"
#include "server/engine/Installments.h"
#include "server/engine/LateDays.h"

namespace engine {

namespace {

// A returned payment ("21", "23") that takes back a late charge payment only:
// its parts are all late charge.
QString LateChargeOnly(const QString& d)
{
    return QStringLiteral("COALESCE(%1.INTEREST$, 0) = 0 AND COALESCE(%1.LATECHARGE$, 0) <> 0 "
                          "AND COALESCE(%1.PRINCIPAL$, 0) = COALESCE(%1.LATECHARGE$, 0)")
        .arg(d);
}

// A row that credits or takes back installments (moves the due date): money
// received or returned, but late charge payments, payoffs and returns of a
// late charge payment. Over the row's flags PF (PaymentFamily) and LCO
// (LateChargeOnly) and its CODE.
QString MovesTheInstallments(const QString& pf, const QString& lco, const QString& code)
{
    return QStringLiteral("%1 AND %3 NOT IN ('13', '99') AND NOT (%3 IN ('21', '23') AND %2)").arg(pf, lco, code);
}

// LASTDATE, the day of the customer's last payment among the step's rows of
// a loan, and LASTAMOUNT, the sum of its payments of that day, as parts of
// the rows' sums: SUMS goes into the grouped sums' list, ROWCOLUMN into each
// row's (x), and FINISH, when not empty, wraps the grouped sums (%1).
struct LastPaid {
    QString sums;
    QString rowColumn;
    QString finish;
};

LastPaid LastPaidParts(const EngineSql& sql)
{
    if (sql.Postgres())
        // The day by a window over the loan's rows, beside each row. Its
        // sort does not keep the order rows come in among equal keys: the
        // sums, added in another order, could differ in their last bit.
        return {QStringLiteral("MAX(x.LASTC) AS LASTDATE, "
                               "SUM(CASE WHEN x.C = 1 AND x.TRANSACTIONDATE = x.LASTC THEN -COALESCE(x.TOTALAMOUNT$, 0) ELSE 0 END) "
                               "AS LASTAMOUNT, "),
                QStringLiteral(", MAX(CASE WHEN COALESCE(d.MONEYTYPECODE, '') = 'C' THEN d.TRANSACTIONDATE END) "
                               "OVER (PARTITION BY d.LOAN) AS LASTC"),
                QString()};
    // SQLite: the window sorted the step's rows and kept each loan's apart
    // once more, some 20 thousand instructions a row. Nearly always a loan's
    // payments in one step are of one day: then the sum of all of them is
    // the day's, added in the same order (SQLite's sorter keeps the order
    // rows come in among equal keys, with the window as without it). A loan
    // paid on several days adds its last day's payments again, in the order
    // of the step's rows.
    return {QStringLiteral("MAX(CASE WHEN x.C = 1 THEN x.TRANSACTIONDATE END) AS LASTDATE, "
                           "MIN(CASE WHEN x.C = 1 THEN x.TRANSACTIONDATE END) AS FIRSTPAID, "
                           "SUM(CASE WHEN x.C = 1 THEN -COALESCE(x.TOTALAMOUNT$, 0) ELSE 0 END) AS ALLPAID, "),
            QString(),
            QStringLiteral("SELECT g0.*, CASE WHEN g0.FIRSTPAID IS NULL OR g0.FIRSTPAID = g0.LASTDATE THEN g0.ALLPAID "
                           "ELSE (SELECT SUM(CASE WHEN COALESCE(r.MONEYTYPECODE, '') = 'C' AND r.TRANSACTIONDATE = g0.LASTDATE "
                           "THEN -COALESCE(r.TOTALAMOUNT$, 0) ELSE 0 END) FROM (SELECT d.MONEYTYPECODE, d.TRANSACTIONDATE, "
                           "d.TOTALAMOUNT$ FROM %2 WHERE q.LOAN = g0.LOAN AND q.MARKED = 0 ORDER BY q.rowid) r) END AS LASTAMOUNT "
                           "FROM (%1%3) g0")
                .arg(QStringLiteral("%1"), QString::fromLatin1(kStepRows), sql.Dialect().KeptApart())};
}
} // namespace

// The same for the journal row D itself.
QString RowMovesTheInstallments(const QString& d)
{
    return MovesTheInstallments(ReceivedOrTakenBack(d), QStringLiteral("(%1)").arg(LateChargeOnly(d)),
                                QStringLiteral("%1.TRANSACTIONCODE").arg(d));
}

// Every applied row moves the balances by its own parts: principal balance by
// PRINCIPAL$ (late charges included), accrued interest by INTEREST$, late
// charge due by LATECHARGE$. A new-loan row ("00") only documents the loan
// that LSETUP made with its balance. Money received ("C" and its family, but
// late charge payments, payoffs and returns of a late charge payment) is
// credited toward the installments due in the same pass: CURRENTDUEDATE is
// the oldest installment not fully paid and CURRENTPAYMENTDUE$ what is still
// owed on it; money received is added to what that installment already has,
// every whole payment amount moves the due date on one installment of the
// loan's payment frequency and the rest stays owed; money taken back (a
// returned check) moves it back the same way. One update of each loan: a
// second pass over the same loans costs as much again (on SQLite it writes
// the same pages twice, on PostgreSQL a second row version).
void AddToLoans(const EngineSql& sql, bool movesDueDates)
{
    // Each row's flags are worked out once, beside its journal row (x):
    // PF, money from the customer or taken back (PaymentFamily); LCO, a
    // return of a late charge only; C, the customer's money itself.
    const QString amount = QStringLiteral("CASE WHEN x.TRANSACTIONCODE = '00' THEN 0 ELSE COALESCE(x.%1, 0) END");
    const QString credited =
        MovesTheInstallments(QStringLiteral("x.PF = 1"), QStringLiteral("x.LCO = 1"), QStringLiteral("x.TRANSACTIONCODE"));
    // The rows' sums per loan g, and the installments the credit moves the
    // loan by (N null: nothing to credit, the due date stays), worked out
    // once for each loan: moving the due date reads N some forty times.
    const QString owed = OwedOnCurrent(sql, QStringLiteral("l"));
    // A row that takes back a payment (its total positive, a late charge among
    // its parts) takes back only what the payment credited: less what it
    // held back for its late charge (PAYMENTCREDITS), the payment being the
    // one TAKENBACK pairs the row with (two payments of one day and amount
    // may have held back different amounts).
    const QString heldBack =
        sql.AnyRow(QStringLiteral("PAYMENTCREDITS"))
            ? QStringLiteral("CASE WHEN d.TOTALAMOUNT$ > 0 AND COALESCE(d.LATECHARGE$, 0) > 0 THEN "
                             "COALESCE((SELECT p.HELDBACK FROM TAKENBACK t JOIN PAYMENTCREDITS p ON p.LOAN = t.LOAN "
                             "AND p.TRANSACTIONDATE = t.PAYMENTDATE AND p.TRANSACTIONCODE = t.PAYMENTCODE "
                             "AND p.TRANSACTIONNUMBER = t.PAYMENTNUMBER WHERE t.LOAN = d.LOAN "
                             "AND t.TRANSACTIONDATE = d.TRANSACTIONDATE AND t.TRANSACTIONCODE = d.TRANSACTIONCODE "
                             "AND t.TRANSACTIONNUMBER = d.TRANSACTIONNUMBER), 0) ELSE 0 END")
            : QStringLiteral("0");
    const LastPaid lastPaid = LastPaidParts(sql);
    const QString grouped = QStringLiteral(
                             "SELECT x.LOAN, "
                             "SUM(%1) AS SP, SUM(%2) AS SI, SUM(%3) AS SL, "
                             "SUM(CASE WHEN x.PF = 1 THEN -COALESCE(x.INTEREST$, 0) ELSE 0 END) AS PAIDI, "
                             "SUM(CASE WHEN x.PF = 1 THEN -COALESCE(x.LATECHARGE$, 0) ELSE 0 END) AS PAIDL, "
                             "SUM(CASE WHEN x.TRANSACTIONCODE IN ('01', '02', '05') AND x.PF = 1 "
                             "THEN (CASE WHEN COALESCE(x.MONEYTYPECODE, '') = 'R' THEN -1 ELSE 1 END) "
                             "WHEN x.TRANSACTIONCODE IN ('21', '23') AND x.LCO = 0 THEN -1 ELSE 0 END) AS PAID, "
                             "SUM(CASE WHEN x.TRANSACTIONCODE = '10' THEN COALESCE(x.LATECHARGE$, 0) ELSE 0 END) AS ASSESSED, "
                             "SUM(CASE WHEN x.TRANSACTIONCODE = '10' AND COALESCE(x.MONEYTYPECODE, '') <> 'R' THEN 1 ELSE 0 END) "
                             "AS NASSESSED, "
                             "SUM(CASE WHEN x.TRANSACTIONCODE IN ('11', '92') THEN -COALESCE(x.LATECHARGE$, 0) ELSE 0 END) AS WAIVED, "
                             "SUM(CASE WHEN x.TRANSACTIONCODE = '21' THEN 1 ELSE 0 END) AS NRETURNED, "
                             "%9"
                             "SUM(CASE WHEN %6 THEN x.HELD - COALESCE(x.TOTALAMOUNT$, 0) ELSE 0 END) AS CREDIT, "
                             "SUM(CASE WHEN %6 THEN -COALESCE(x.LATECHARGE$, 0) ELSE 0 END) AS CREDITLATE, "
                             "MAX(CASE WHEN %6 THEN 1 ELSE 0 END) AS CREDITED "
                             "FROM (SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.MONEYTYPECODE, "
                             "d.TOTALAMOUNT$, d.PRINCIPAL$, d.INTEREST$, d.LATECHARGE$, "
                             "CASE WHEN %7 THEN 1 ELSE 0 END AS PF, CASE WHEN %5 THEN 1 ELSE 0 END AS LCO, "
                             "CASE WHEN COALESCE(d.MONEYTYPECODE, '') = 'C' THEN 1 ELSE 0 END AS C, %8 "
                             "FROM %4 WHERE q.MARKED = 0) x GROUP BY x.LOAN")
                             .arg(amount.arg(QStringLiteral("PRINCIPAL$")), amount.arg(QStringLiteral("INTEREST$")),
                                  amount.arg(QStringLiteral("LATECHARGE$")), QString::fromLatin1(kStepRows),
                                  LateChargeOnly(QStringLiteral("d")), credited, ReceivedOrTakenBack(QStringLiteral("d")),
                                  QStringLiteral("%1 AS HELD%2").arg(heldBack, lastPaid.rowColumn), lastPaid.sums);
    const QString sums = lastPaid.finish.isEmpty() ? grouped : lastPaid.finish.arg(grouped);
    const QString totals = QStringLiteral(
        "CURRENTPRINCIPALBALANCE$ = COALESCE(CURRENTPRINCIPALBALANCE$, 0) + s.SP, "
        "CURRENTINTERESTACCRUED$ = COALESCE(CURRENTINTERESTACCRUED$, 0) + s.SI, "
        "CURRENTLATEDUE$ = COALESCE(CURRENTLATEDUE$, 0) + s.SL, "
        "CUMULATIVEINTERESTPAID$ = COALESCE(CUMULATIVEINTERESTPAID$, 0) + s.PAIDI, "
        "YTDINTERESTPAID$ = COALESCE(YTDINTERESTPAID$, 0) + s.PAIDI, "
        "CUMULATIVELATEPAID$ = COALESCE(CUMULATIVELATEPAID$, 0) + s.PAIDL, "
        "CUMULATIVELATEASSESSED$ = COALESCE(CUMULATIVELATEASSESSED$, 0) + s.ASSESSED, "
        "CUMULATIVELATENUMBER = COALESCE(CUMULATIVELATENUMBER, 0) + s.NASSESSED, "
        "CUMULATIVELATEWAIVED$ = COALESCE(CUMULATIVELATEWAIVED$, 0) + s.WAIVED, "
        "CUMULATIVERETURNCHECKS = COALESCE(CUMULATIVERETURNCHECKS, 0) + s.NRETURNED, "
        "CUMULATIVEPAYMENT = COALESCE(CUMULATIVEPAYMENT, 0) + s.PAID, "
        "LASTPAYMENTAMOUNT$ = CASE WHEN s.LASTDATE IS NOT NULL AND (LASTPAYMENTRECEIVEDDATE IS NULL "
        "OR s.LASTDATE >= LASTPAYMENTRECEIVEDDATE) THEN s.LASTAMOUNT ELSE LASTPAYMENTAMOUNT$ END, "
        "LASTPAYMENTRECEIVEDDATE = CASE WHEN s.LASTDATE IS NOT NULL AND (LASTPAYMENTRECEIVEDDATE IS NULL "
        "OR s.LASTDATE >= LASTPAYMENTRECEIVEDDATE) THEN s.LASTDATE ELSE LASTPAYMENTRECEIVEDDATE END");
    // MOVESDUEDATES false (no row credits or takes back installments): the
    // due dates are not set, which spares the loans' look-up for the credit
    // and the late days' trigger, which a due date set, even to itself,
    // calls for each loan (SQLite: 10 us a loan).
    if (!movesDueDates) {
        sql.Exec(QStringLiteral("UPDATE LOANS SET %1 FROM (%2) s WHERE LOANS.LOAN = s.LOAN").arg(totals, sums));
        return;
    }
    // Money received credits the installments with all of it up to what
    // they owe (CURRENTPAYMENTDUE$, 0 standing for a whole payment), and
    // beyond that only with what is left after the late charge it paid: a
    // late charge never counts toward the next installment, and one paid in
    // full is never short for the late charge the split took first.
    const QString credit = QStringLiteral(
                               "CASE WHEN g.CREDIT > 0 THEN %1 ELSE g.CREDIT END")
                               .arg(sql.Dialect().Greatest(
                                   sql.Dialect().Least(QStringLiteral("g.CREDIT"),
                                                       QStringLiteral("(CASE WHEN COALESCE(l.CURRENTPAYMENTDUE$, 0) > 0 "
                                                                      "THEN l.CURRENTPAYMENTDUE$ ELSE l.PAYMENTAMOUNT$ END)")),
                                   QStringLiteral("g.CREDIT - g.CREDITLATE")));
    // The due date moves no further than the last installment, the last due
    // date on or before the maturity date: CAP installments on from the
    // current one; what is paid beyond that goes to the last installment.
    const QString cap = QStringLiteral("CASE WHEN l.MATURITYDATE IS NULL OR l.CURRENTDUEDATE IS NULL THEN NULL ELSE %1 END")
                            .arg(sql.Dialect().Greatest(
                                InstallmentsThrough(sql, QStringLiteral("l"), QStringLiteral("l.CURRENTDUEDATE"),
                                                    QStringLiteral("l.MATURITYDATE")) +
                                    QStringLiteral(" - 1"),
                                QStringLiteral("0")));
    // What each payment held back for its late charge (its loan's, in posting
    // order, each row at most its own late charge), for a row that takes it
    // back. Only the steps with payments of late charges look.
    const QString paidLate = QStringLiteral("%1 WHERE q.MARKED = 0 AND d.TOTALAMOUNT$ < 0 AND COALESCE(d.LATECHARGE$, 0) < 0 AND %2")
                                 .arg(QString::fromLatin1(kStepRows), RowMovesTheInstallments(QStringLiteral("d")));
    if (sql.AnyRow(paidLate))
        sql.Exec(QStringLiteral(
                     "INSERT INTO PAYMENTCREDITS (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, TOTALAMOUNT, HELDBACK) "
                     "SELECT r.LOAN, r.TRANSACTIONDATE, r.TRANSACTIONCODE, r.TRANSACTIONNUMBER, -r.TOTALAMOUNT$, "
                     "%1 FROM (SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER, d.TOTALAMOUNT$, "
                     "-d.LATECHARGE$ AS LP, SUM(-d.LATECHARGE$) OVER (PARTITION BY d.LOAN ORDER BY d.TRANSACTIONDATE, "
                     "d.TRANSACTIONCODE, d.TRANSACTIONNUMBER ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS CUMLP "
                     "FROM %2) r JOIN (SELECT g.LOAN, g.CREDIT - (%3) AS H FROM (%4) g JOIN LOANS l ON l.LOAN = g.LOAN "
                     "WHERE g.CREDITED = 1 AND g.CREDIT > 0 AND l.PAYMENTAMOUNT$ > 0 AND l.CURRENTDUEDATE IS NOT NULL "
                     "AND l.PAYOFFDATE IS NULL) h ON h.LOAN = r.LOAN WHERE h.H > 0.000001 "
                     "ON CONFLICT (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER) DO UPDATE SET "
                     "TOTALAMOUNT = excluded.TOTALAMOUNT, HELDBACK = excluded.HELDBACK")
                     .arg(sql.Dialect().Least(QStringLiteral("r.LP"),
                                              sql.Dialect().Greatest(QStringLiteral("h.H - (r.CUMLP - r.LP)"), QStringLiteral("0"))),
                          paidLate, credit, sums));
    // Each installment is the payment of the schedule phase in effect on its
    // due date: a credit that pays the installments of the current one's
    // phase through its end (K of them, from the current one) pays the later
    // ones at the payment of the phase after it (P2), which becomes the
    // loan's. E1 is the end of the current installment's phase (null: no
    // schedule, or none in effect). Only loans with a schedule look.
    const bool phased = sql.AnyRow(QStringLiteral("SCHEDULE"));
    const QString phaseEnd =
        phased ? QStringLiteral("(SELECT sc.ENDDATE FROM SCHEDULE sc WHERE sc.LOAN = l.LOAN AND sc.PAYMENTAMOUNT$ > 0 "
                                "AND sc.PHASE = (SELECT MAX(s2.PHASE) FROM SCHEDULE s2 WHERE s2.LOAN = l.LOAN "
                                "AND s2.BEGINDATE <= l.CURRENTDUEDATE AND (s2.ENDDATE IS NULL OR s2.ENDDATE >= l.CURRENTDUEDATE)))")
               : QStringLiteral("NULL");
    const QString nextPayment = QStringLiteral(
        "(SELECT n.PAYMENTAMOUNT$ FROM SCHEDULE n WHERE n.LOAN = l.LOAN AND n.BEGINDATE > y1.E1 AND n.PAYMENTAMOUNT$ > 0 "
        "ORDER BY n.BEGINDATE, n.PHASE DESC LIMIT 1)");
    const QString phases =
        phased ? QStringLiteral("CASE WHEN y1.E1 IS NULL OR y1.T IS NULL THEN NULL ELSE %1 END AS K, "
                                "CASE WHEN y1.E1 IS NULL OR y1.T IS NULL THEN NULL ELSE %2 END AS P2")
                     .arg(InstallmentsThrough(sql, QStringLiteral("l"), QStringLiteral("l.CURRENTDUEDATE"), QStringLiteral("y1.E1")),
                          nextPayment)
               : QStringLiteral("CAST(NULL AS INTEGER) AS K, CAST(NULL AS DOUBLE PRECISION) AS P2");
    // CROSSES 1: the credit reaches the next phase (and the loan's last
    // installment is not before it).
    const QString crosses = QStringLiteral("(y.P2 IS NOT NULL AND y.K > 0 AND y.T / y.PMT + 0.000000001 >= y.K "
                                           "AND (y.CAP IS NULL OR y.CAP >= y.K))");
    const QString whole =
        QStringLiteral("(CASE WHEN %1 THEN y.K + %2 ELSE %3 END)")
            .arg(crosses, sql.Dialect().Floor(QStringLiteral("(y.T - y.K * y.PMT) / y.P2 + 0.000000001")),
                 sql.Dialect().Floor(QStringLiteral("y.T / y.PMT + 0.000000001")));
    // The credit's figures in layers, each kept apart from the next, which
    // reads its figures several times (folded in, they were worked out again
    // at each use): T and CAP of each loan (y1); the schedule's phases, for
    // which only a book with schedules looks its loans up again (y); then N
    // and CROSSES.
    const QString byLoan = QStringLiteral(
                               "SELECT g.*, l.PAYMENTAMOUNT$ AS PMT, CASE WHEN g.CREDITED = 1 AND l.PAYMENTAMOUNT$ > 0 "
                               "AND l.CURRENTDUEDATE IS NOT NULL AND g.CREDIT <> 0 AND l.PAYOFFDATE IS NULL "
                               "THEN l.PAYMENTAMOUNT$ - (%1) + %2 END AS T, %3 AS CAP, %4 AS E1%7 "
                               "FROM (%5) g JOIN LOANS l ON l.LOAN = g.LOAN%6")
                               .arg(owed, credit, cap, phaseEnd, sums, sql.Dialect().KeptApart(),
                                    sql.Postgres() ? QStringLiteral(", l.CURRENTDUEDATE AS DUEBEFORE") : QString());
    const QString withPhases =
        phased ? QStringLiteral("SELECT y1.*, %1 FROM (%2) y1 JOIN LOANS l ON l.LOAN = y1.LOAN%3")
                     .arg(phases, byLoan, sql.Dialect().KeptApart())
               : QStringLiteral("SELECT y1.*, %1 FROM (%2) y1").arg(phases, byLoan);
    const QString credits = QStringLiteral(
                                "SELECT y.*, CASE WHEN y.T IS NULL THEN NULL WHEN y.CAP IS NOT NULL AND %1 > y.CAP "
                                "THEN y.CAP ELSE %1 END AS N, CASE WHEN %2 THEN 1 ELSE 0 END AS CROSSES "
                                "FROM (%3) y%4")
                                .arg(whole, crosses, withPhases, sql.Dialect().KeptApart());
    // What is left owed on the installment the credit ends on.
    const QString rest = QStringLiteral("(CASE WHEN s.CROSSES = 1 THEN s.P2 - (s.T - s.K * s.PMT - (s.N - s.K) * s.P2) "
                                        "ELSE s.PMT - (s.T - s.N * s.PMT) END)");
    // The loans' late days follow the due dates moved.
    CreditMovingLateDays(sql, QStringLiteral(
                 "UPDATE LOANS SET %3, "
                 "CURRENTDUEDATE = CASE WHEN s.N IS NULL THEN CURRENTDUEDATE ELSE %1 END, "
                 "CURRENTPAYMENTDUE$ = CASE WHEN s.N IS NULL THEN CURRENTPAYMENTDUE$ "
                 "WHEN %4 < 0 THEN 0 ELSE %4 END, "
                 "PAYMENTAMOUNT$ = CASE WHEN s.N IS NOT NULL AND s.CROSSES = 1 THEN s.P2 ELSE PAYMENTAMOUNT$ END "
                 "FROM (%2) s WHERE LOANS.LOAN = s.LOAN")
                 .arg(MoveDueDate(sql, QStringLiteral("LOANS"), QStringLiteral("LOANS.CURRENTDUEDATE"), QStringLiteral("s.N")),
                      credits, totals, rest));
}

} // namespace engine
