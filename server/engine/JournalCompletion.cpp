// The completion of the parts of a journal step's rows: a customer payment
// split over interest, late charge and principal, a total put on the columns
// its codes carry, and a row that takes back a payment given that payment's
// split negated (the pairs kept in TAKENBACK).
#include "server/engine/JournalParts.h"

#include "server/engine/EngineSql.h"

namespace engine {

namespace {

// The step's rows (APPLIEDJOURNAL q), each with its journal row d found by
// key from it, for a FROM clause. PostgreSQL, which counts few rows in the
// parts a condition on d asks for, would start from every journal row
// instead (the payments posted ahead among them: 0.35 s for one step over
// 160,000 such rows).
QString StepRowsByKey(const EngineSql& sql)
{
    return QStringLiteral("APPLIEDJOURNAL q ") + sql.JoinByKey(QStringLiteral("DAILY"), QStringLiteral("d"), JournalKeyOf(QStringLiteral("q")));
}

// UPDATE's FROM and WHERE for the journal rows of the step that CONDITION
// (over d) holds, DAILY being the table updated.
QString StepRowsWhere(const EngineSql& sql, const QString& condition)
{
    return QStringLiteral("FROM (SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER FROM %1 "
                          "WHERE q.MARKED = 0 AND %2) s "
                          "WHERE DAILY.LOAN = s.LOAN AND DAILY.TRANSACTIONDATE = s.TRANSACTIONDATE "
                          "AND DAILY.TRANSACTIONCODE = s.TRANSACTIONCODE AND DAILY.TRANSACTIONNUMBER = s.TRANSACTIONNUMBER")
        .arg(StepRowsByKey(sql), condition);
}

// The key columns of a TAKENBACK row: the row that takes back, then its payment.
const char* const kTakenBackColumns =
    "LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, PAYMENTDATE, PAYMENTCODE, PAYMENTNUMBER, PROCESSDATE";

// The payment of the journal row of alias A is not yet taken back.
QString NotTakenBack(const QString& a)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM TAKENBACK t WHERE t.LOAN = %1.LOAN AND t.PAYMENTDATE = %1.TRANSACTIONDATE "
                          "AND t.PAYMENTCODE = %1.TRANSACTIONCODE AND t.PAYMENTNUMBER = %1.TRANSACTIONNUMBER)")
        .arg(a);
}

// A returned check or returned ACH payment ("21", "23"), or a reversal ("R")
// of a payment, posted as a total only takes back the split of the payment it
// returns: the applied customer payment of the same loan and date whose total
// is its own negated, of code "01", "02", "05" or "13" for a "21" or "23", of
// its own code for a reversal; of equal payments, the first return takes the
// first payment by number, the second the second. Without such a payment the
// total goes to principal as before. A return whose parts are a payment's
// negated (the returned-check and reversal forms copy them) is paired with
// that payment, of equal ones again the first with the first, whatever
// other payments of its total the day has. Each pair is kept in TAKENBACK.
void MatchByDate(const EngineSql& sql)
{
    const QString family = QStringLiteral("CASE WHEN %1.TRANSACTIONCODE IN ('21', '23') THEN 'P' ELSE %1.TRANSACTIONCODE END");
    // A row's parts as whole cents (CP, CI, CL; the payment's negated), and
    // its rank among the rows of its day, family, total and parts.
    const db::Dialect& dialect = sql.Dialect();
    const auto cents = [&](const QString& a, const char* column, const char* sign) {
        return dialect.Floor(QStringLiteral("%1COALESCE(%2.%3, 0) * 100 + 0.5").arg(QLatin1String(sign), a, QLatin1String(column)));
    };
    const auto parts = [&](const QString& a, const QString& fam, const char* sign) {
        const QString p = cents(a, "PRINCIPAL$", sign), i = cents(a, "INTEREST$", sign), l = cents(a, "LATECHARGE$", sign);
        return QStringLiteral("%1 AS CP, %2 AS CI, %3 AS CL, ROW_NUMBER() OVER (PARTITION BY %4.LOAN, %4.TRANSACTIONDATE, "
                              "%5, %4.TOTALAMOUNT$, %1, %2, %3 ORDER BY %4.TRANSACTIONCODE, %4.TRANSACTIONNUMBER) AS RNP")
            .arg(p, i, l, a, fam);
    };
    sql.Exec(QStringLiteral(
                 "INSERT INTO TAKENBACK (%3) "
                 "SELECT m.LOAN, m.TRANSACTIONDATE, m.TRANSACTIONCODE, m.TRANSACTIONNUMBER, m.PD, m.PC, m.PN, q.PROCESSDATE "
                 "FROM (SELECT r.LOAN, r.TRANSACTIONDATE, r.TRANSACTIONCODE, r.TRANSACTIONNUMBER, "
                 "p.TRANSACTIONDATE AS PD, p.TRANSACTIONCODE AS PC, p.TRANSACTIONNUMBER AS PN, "
                 "p.PRINCIPAL$ AS PP, p.INTEREST$ AS PI, p.LATECHARGE$ AS PL "
                 "FROM (SELECT o.LOAN, o.TRANSACTIONDATE, o.TRANSACTIONCODE, o.TRANSACTIONNUMBER, o.TOTALAMOUNT$ AS T, "
                 "%2 AS FAM, ROW_NUMBER() OVER (PARTITION BY o.LOAN, o.TRANSACTIONDATE, %2, o.TOTALAMOUNT$ "
                 "ORDER BY o.TRANSACTIONCODE, o.TRANSACTIONNUMBER) AS RN, %4, "
                 "CASE WHEN COALESCE(o.PRINCIPAL$, 0) = 0 AND COALESCE(o.INTEREST$, 0) = 0 "
                 "AND COALESCE(o.LATECHARGE$, 0) = 0 THEN 1 ELSE 0 END AS ZERO "
                 "FROM DAILY o WHERE o.LOAN IN (SELECT q.LOAN FROM APPLIEDJOURNAL q WHERE q.MARKED = 0) AND %1) r "
                 "JOIN (SELECT c.LOAN, c.TRANSACTIONDATE, c.TRANSACTIONCODE, c.TRANSACTIONNUMBER, c.TOTALAMOUNT$ AS T, "
                 "c.PRINCIPAL$, c.INTEREST$, c.LATECHARGE$, f.FAM, ROW_NUMBER() OVER (PARTITION BY c.LOAN, c.TRANSACTIONDATE, f.FAM, c.TOTALAMOUNT$ "
                 "ORDER BY c.TRANSACTIONCODE, c.TRANSACTIONNUMBER) AS RN, %5 "
                 "FROM DAILY c JOIN (SELECT 'P' AS FAM UNION ALL SELECT '01' UNION ALL SELECT '02' UNION ALL "
                 "SELECT '05' UNION ALL SELECT '13') f "
                 "ON (f.FAM = 'P' AND c.TRANSACTIONCODE IN ('01', '02', '05', '13')) OR f.FAM = c.TRANSACTIONCODE "
                 "WHERE c.LOAN IN (SELECT q.LOAN FROM APPLIEDJOURNAL q WHERE q.MARKED = 0) "
                 "AND COALESCE(c.MONEYTYPECODE, '') = 'C' AND c.BALANCE IS NOT NULL) p "
                 "ON p.LOAN = r.LOAN AND p.TRANSACTIONDATE = r.TRANSACTIONDATE AND p.FAM = r.FAM "
                 "AND p.T = -r.T AND ((r.ZERO = 1 AND p.RN = r.RN) OR (r.ZERO = 0 AND p.CP = r.CP AND p.CI = r.CI "
                 "AND p.CL = r.CL AND p.RNP = r.RNP))) m "
                 "JOIN APPLIEDJOURNAL q ON q.LOAN = m.LOAN AND q.TRANSACTIONDATE = m.TRANSACTIONDATE "
                 "AND q.TRANSACTIONCODE = m.TRANSACTIONCODE AND q.TRANSACTIONNUMBER = m.TRANSACTIONNUMBER "
                 "AND q.MARKED = 0 "
                 "JOIN DAILY d ON d.LOAN = m.LOAN AND d.TRANSACTIONDATE = m.TRANSACTIONDATE "
                 "AND d.TRANSACTIONCODE = m.TRANSACTIONCODE AND d.TRANSACTIONNUMBER = m.TRANSACTIONNUMBER "
                 "WHERE COALESCE(d.TOTALAMOUNT$, 0) <> 0 AND ((COALESCE(d.PRINCIPAL$, 0) = 0 AND COALESCE(d.INTEREST$, 0) = 0 "
                 "AND COALESCE(d.LATECHARGE$, 0) = 0) OR (ABS(COALESCE(d.PRINCIPAL$, 0) + COALESCE(m.PP, 0)) < 0.005 "
                 "AND ABS(COALESCE(d.INTEREST$, 0) + COALESCE(m.PI, 0)) < 0.005 "
                 "AND ABS(COALESCE(d.LATECHARGE$, 0) + COALESCE(m.PL, 0)) < 0.005)) "
                 "ON CONFLICT (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER) DO NOTHING")
                 .arg(TakesBackAPayment(QStringLiteral("o")), family.arg(QStringLiteral("o")),
                      QLatin1String(kTakenBackColumns), parts(QStringLiteral("o"), family.arg(QStringLiteral("o")), ""),
                      parts(QStringLiteral("c"), QStringLiteral("f.FAM"), "-")));
}

// The step's rows that RETURNS (over d) selects take back, in number order,
// the latest applied payments that PAYMENTS (over c) selects of their loan
// and of their own total negated, each not yet taken back: the first return
// of an amount the latest such payment, the second the one before it. Kept
// in TAKENBACK.
void MatchLatest(const EngineSql& sql, const QString& returns, const QString& payments)
{
    const QString stepRows = QStringLiteral("%1 WHERE q.MARKED = 0 AND %2").arg(QString::fromLatin1(kStepRows), returns);
    if (!sql.AnyRow(stepRows)) return;
    const QString cents = sql.Dialect().Cents(QStringLiteral("%1.TOTALAMOUNT$"));
    sql.Exec(QStringLiteral(
                 "INSERT INTO TAKENBACK (%1) "
                 "SELECT r.LOAN, r.TRANSACTIONDATE, r.TRANSACTIONCODE, r.TRANSACTIONNUMBER, "
                 "c.TRANSACTIONDATE, c.TRANSACTIONCODE, c.TRANSACTIONNUMBER, r.PROCESSDATE "
                 "FROM (SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER, q.PROCESSDATE, "
                 "%2 AS T, ROW_NUMBER() OVER (PARTITION BY d.LOAN, %2 "
                 "ORDER BY d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER) AS RN "
                 "FROM %3 AND NOT EXISTS (SELECT 1 FROM TAKENBACK t WHERE t.LOAN = d.LOAN "
                 "AND t.TRANSACTIONDATE = d.TRANSACTIONDATE AND t.TRANSACTIONCODE = d.TRANSACTIONCODE "
                 "AND t.TRANSACTIONNUMBER = d.TRANSACTIONNUMBER)) r "
                 "JOIN (SELECT c.LOAN, c.TRANSACTIONDATE, c.TRANSACTIONCODE, c.TRANSACTIONNUMBER, -%4 AS T, "
                 "ROW_NUMBER() OVER (PARTITION BY c.LOAN, %4 "
                 "ORDER BY c.TRANSACTIONDATE DESC, c.TRANSACTIONCODE DESC, c.TRANSACTIONNUMBER DESC) AS RN "
                 "FROM DAILY c WHERE c.LOAN IN (SELECT d.LOAN FROM %3) AND c.BALANCE IS NOT NULL "
                 "AND COALESCE(c.MONEYTYPECODE, '') = 'C' AND %5 AND %6) c "
                 "ON c.LOAN = r.LOAN AND c.T = r.T AND c.RN = r.RN WHERE r.T > 0 "
                 "ON CONFLICT (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER) DO NOTHING")
                 .arg(QLatin1String(kTakenBackColumns), cents.arg(QStringLiteral("d")), stepRows,
                      cents.arg(QStringLiteral("c")), payments, NotTakenBack(QStringLiteral("c"))));
}

// The rows that take back a payment found for them carry that payment's
// split, negated: the step's rows paired in TAKENBACK.
void TakeBackTheSplit(const EngineSql& sql)
{
    MatchByDate(sql);
    // A returned ACH payment ("23", as the ACH import writes it: dated the
    // day of the import, all of it principal, or a total only) takes back
    // the latest applied ACH payment ("01", "02", "05" with the reference
    // "ACH") of its amount.
    MatchLatest(sql,
                QStringLiteral("d.TRANSACTIONCODE = '23' AND COALESCE(d.INTEREST$, 0) = 0 AND COALESCE(d.LATECHARGE$, 0) = 0 "
                               "AND (COALESCE(d.PRINCIPAL$, 0) = 0 OR d.PRINCIPAL$ = d.TOTALAMOUNT$)"),
                QStringLiteral("c.TRANSACTIONCODE IN ('01', '02', '05') AND TRIM(COALESCE(c.REFERENCE, '')) = 'ACH'"));
    // A payoff taken back takes back the loan's latest payoff of its amount.
    MatchLatest(sql, PayoffTakenBack(QStringLiteral("d")), QStringLiteral("c.TRANSACTIONCODE = '99'"));
    const QString paired = QStringLiteral(
        "TAKENBACK t JOIN APPLIEDJOURNAL q ON q.LOAN = t.LOAN AND q.TRANSACTIONDATE = t.TRANSACTIONDATE "
        "AND q.TRANSACTIONCODE = t.TRANSACTIONCODE AND q.TRANSACTIONNUMBER = t.TRANSACTIONNUMBER AND q.MARKED = 0");
    if (!sql.AnyRow(paired)) return;
    sql.Exec(QStringLiteral("UPDATE DAILY SET PRINCIPAL$ = -m.PP, INTEREST$ = -m.PI, LATECHARGE$ = -m.PL "
                            "FROM (SELECT t.LOAN, t.TRANSACTIONDATE, t.TRANSACTIONCODE, t.TRANSACTIONNUMBER, "
                            "COALESCE(p.PRINCIPAL$, 0) AS PP, COALESCE(p.INTEREST$, 0) AS PI, "
                            "COALESCE(p.LATECHARGE$, 0) AS PL FROM %1 JOIN DAILY p ON p.LOAN = t.LOAN "
                            "AND p.TRANSACTIONDATE = t.PAYMENTDATE AND p.TRANSACTIONCODE = t.PAYMENTCODE "
                            "AND p.TRANSACTIONNUMBER = t.PAYMENTNUMBER) m "
                            "WHERE DAILY.LOAN = m.LOAN AND DAILY.TRANSACTIONDATE = m.TRANSACTIONDATE "
                            "AND DAILY.TRANSACTIONCODE = m.TRANSACTIONCODE AND DAILY.TRANSACTIONNUMBER = m.TRANSACTIONNUMBER")
                 .arg(paired));
}

// Interest first, then late charge due, then principal, in the order the
// rows were posted: each row takes what the rows before it left. A negative
// amount is all interest. The late charge paid stays in PRINCIPAL$ as well,
// as every late-charge row carries it. Each row's parts are worked out once
// (their cents repeat them).
//
// The same update writes BALANCE, the loan's principal
// balance once the step has credited its rows (AddToLoans: the balance now
// plus the rows' PRINCIPAL$, but a new-loan row's), so the row is written
// once, not split and then given its balance. Only for a loan's only row in
// the step: the credit's sum of one amount is that amount, where of several
// it adds them in an order of its own, which may differ in the last bit; the
// other rows get their BALANCE from the loan after the credit. The loan's
// rows are counted on SQLite by APPLIEDJOURNAL's key (a window over them
// made the split of 10,000 payments 11 % dearer in instructions), on
// PostgreSQL by a window over the rows the split has sorted by loan already
// (10,000 look-ups by key, which it answered through bitmap scans, took
// 60 ms of the split's 333 ms under EXPLAIN ANALYZE).
void SplitPayments(const EngineSql& sql)
{
    const db::Dialect& dialect = sql.Dialect();
    const QString cum =
        QStringLiteral("SUM(CASE WHEN -COALESCE(d.TOTALAMOUNT$, 0) > 0 THEN -%1 ELSE 0 END) "
                       "OVER (PARTITION BY d.LOAN ORDER BY d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER "
                       "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)")
            .arg(dialect.Cents(QStringLiteral("COALESCE(d.TOTALAMOUNT$, 0)")));
    const QString interest = QStringLiteral("CASE WHEN x.AMT <= 0 THEN x.AMT ELSE %1 - %2 END")
                                 .arg(dialect.Least(QStringLiteral("x.CUM"), QStringLiteral("x.A")),
                                      dialect.Least(QStringLiteral("x.CUM - x.AMT"), QStringLiteral("x.A")));
    const QString late =
        QStringLiteral("CASE WHEN x.AMT <= 0 THEN 0 ELSE %1 - %2 END")
            .arg(dialect.Least(dialect.Greatest(QStringLiteral("x.CUM - x.A"), QStringLiteral("0")), QStringLiteral("x.L")),
                 dialect.Least(dialect.Greatest(QStringLiteral("x.CUM - x.AMT - x.A"), QStringLiteral("0")), QStringLiteral("x.L")));
    // x: each row's amount, the running sum of its loan's, the loan's
    // figures and its rows in APPLIEDJOURNAL (N); s: the row's interest and
    // late charge; t: its parts in cents.
    const QString parts = QStringLiteral(
                              "SELECT s.LOAN, s.TRANSACTIONDATE, s.TRANSACTIONCODE, s.TRANSACTIONNUMBER, s.B, s.N, "
                              "-(s.AMT - %1) AS NP, -%1 AS NI, -%2 AS NL "
                              "FROM (SELECT x.LOAN, x.TRANSACTIONDATE, x.TRANSACTIONCODE, x.TRANSACTIONNUMBER, x.AMT, x.B, x.N, "
                              "%3 AS INTERESTPART, %4 AS LATEPART "
                              "FROM (SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER, "
                              "-%5 AS AMT, %6 AS CUM, %7 AS A, %8 AS L, COALESCE(l.CURRENTPRINCIPALBALANCE$, 0) AS B, "
                              "%11 AS N FROM %9 JOIN LOANS l ON l.LOAN = d.LOAN WHERE q.MARKED = 0) x%10) s")
                              .arg(dialect.Cents(QStringLiteral("s.INTERESTPART")), dialect.Cents(QStringLiteral("s.LATEPART")),
                                   interest, late, dialect.Cents(QStringLiteral("COALESCE(d.TOTALAMOUNT$, 0)")), cum,
                                   dialect.Greatest(dialect.Cents(QStringLiteral("COALESCE(l.CURRENTINTERESTACCRUED$, 0)")),
                                                    QStringLiteral("0")),
                                   dialect.Greatest(dialect.Cents(QStringLiteral("COALESCE(l.CURRENTLATEDUE$, 0)")), QStringLiteral("0")),
                                   QString::fromLatin1(kStepRows))
                              .arg(dialect.KeptApart(),
                                   sql.Postgres() ? QStringLiteral("COUNT(*) OVER (PARTITION BY d.LOAN)")
                                                  : QStringLiteral("(SELECT COUNT(*) FROM APPLIEDJOURNAL m "
                                                                   "WHERE m.LOAN = q.LOAN AND m.MARKED = 0)"));
    sql.Exec(QStringLiteral(
                 "UPDATE DAILY SET PRINCIPAL$ = t.NP, INTEREST$ = t.NI, LATECHARGE$ = t.NL, "
                 "BALANCE = CASE WHEN t.N = 1 THEN t.B + (CASE WHEN t.TRANSACTIONCODE = '00' THEN 0 ELSE t.NP END) END "
                 "FROM (%1) t "
                 "WHERE DAILY.LOAN = t.LOAN AND DAILY.TRANSACTIONDATE = t.TRANSACTIONDATE "
                 "AND DAILY.TRANSACTIONCODE = t.TRANSACTIONCODE AND DAILY.TRANSACTIONNUMBER = t.TRANSACTIONNUMBER")
                 .arg(parts));
}

} // namespace

QString CompleteWithBalances(const EngineSql& sql, Completion completion)
{
    const QString stepRows = QStringLiteral("q.MARKED = 0");
    if (completion == Completion::None) return stepRows;
    if (completion == Completion::PaymentSplit) {
        SplitPayments(sql);
        return stepRows + QStringLiteral(" AND q.LOAN IN (SELECT m.LOAN FROM APPLIEDJOURNAL m WHERE m.MARKED = 0 "
                                         "GROUP BY m.LOAN HAVING COUNT(*) > 1)");
    }
    if (completion == Completion::Principal) {
        TakeBackTheSplit(sql);
        // A prepayment penalty and its waiver are fees the principal balance
        // carries (as NSF fees are), also when posted in INTEREST$.
        sql.Exec(QStringLiteral("UPDATE DAILY SET PRINCIPAL$ = COALESCE(DAILY.PRINCIPAL$, 0) + DAILY.INTEREST$, "
                                "INTEREST$ = 0 %1")
                     .arg(StepRowsWhere(sql, QStringLiteral("q.TRANSACTIONCODE IN ('90', '91') AND COALESCE(d.INTEREST$, 0) <> 0"))));
    }
    const QString total = QStringLiteral("DAILY.TOTALAMOUNT$");
    const QString zero = QStringLiteral("0");
    const QString principal =
        (completion == Completion::Principal || completion == Completion::LateCharge) ? total : zero;
    const QString interest = completion == Completion::Interest ? total : zero;
    const QString lateCharge = completion == Completion::LateCharge ? total : zero;
    sql.Exec(QStringLiteral("UPDATE DAILY SET PRINCIPAL$ = %1, INTEREST$ = %2, LATECHARGE$ = %3 %4")
                 .arg(principal, interest, lateCharge,
                      StepRowsWhere(sql, QStringLiteral("COALESCE(d.PRINCIPAL$, 0) = 0 AND COALESCE(d.INTEREST$, 0) = 0 "
                                                        "AND COALESCE(d.LATECHARGE$, 0) = 0 AND COALESCE(d.TOTALAMOUNT$, 0) <> 0"))));
    return stepRows;
}

} // namespace engine
