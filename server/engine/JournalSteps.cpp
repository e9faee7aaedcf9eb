// The daily steps that apply journal rows: each takes the pending rows of
// its transaction codes for the loans the run may touch, completes their
// amounts (a customer payment is split here), adds them to the loans'
// balances and running figures, credits payments toward the installment due,
// queues the rows for the ledger and marks them applied.
#include "server/engine/JournalSteps.h"

#include "server/engine/EngineObjects.h"
#include "server/engine/Installments.h"
#include "server/engine/LedgerState.h"

#include "server/engine/Steps.h"
#include "server/engine/StepScope.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ProcArgs.h"

namespace engine {

// Rows of the step being applied, each joined to its journal row d.
const char* const kStepRows =
    "APPLIEDJOURNAL q JOIN DAILY d ON d.LOAN = q.LOAN AND d.TRANSACTIONDATE = q.TRANSACTIONDATE "
    "AND d.TRANSACTIONCODE = q.TRANSACTIONCODE AND d.TRANSACTIONNUMBER = q.TRANSACTIONNUMBER";

// Money received from the customer, and what takes it back again: these move
// the interest and late charges paid and the investors' receipts, and their
// ledger amounts are turned, since the journal stores money received negative.
const char* const kPaymentFamily =
    "(COALESCE(%1.MONEYTYPECODE, '') = 'C' OR %1.TRANSACTIONCODE IN ('01', '02', '05', '13', '21', '23', '99'))";

QString PaymentFamily(const QString& alias)
{
    return QString::fromLatin1(kPaymentFamily).arg(alias);
}

QString AddOn(const QString& d)
{
    return QStringLiteral("(COALESCE(%1.MONEYTYPECODE, '') = 'J' AND %1.TRANSACTIONCODE IN ('01', '02', '05', '13') "
                          "AND COALESCE(%1.TOTALAMOUNT$, 0) > 0)")
        .arg(d);
}

namespace {

// A row that takes back a payment other than a payoff: a returned check or
// ACH payment ("21", "23"), or a reversal of a payment.
QString TakesBackAPayment(const QString& d)
{
    return QStringLiteral("(%1.TRANSACTIONCODE IN ('21', '23') OR (COALESCE(%1.MONEYTYPECODE, '') = 'R' "
                          "AND %1.TRANSACTIONCODE IN ('01', '02', '05', '13')))")
        .arg(d);
}

// Money received from the customer or taken back, as it moves the loan's
// running figures and installments: the payment family but add-ons.
QString ReceivedOrTakenBack(const QString& d)
{
    return QStringLiteral("(%1 AND NOT %2)").arg(PaymentFamily(d), AddOn(d));
}

} // namespace

QString PayoffTakenBack(const QString& d)
{
    return QStringLiteral("(%1.TRANSACTIONCODE = '99' AND COALESCE(%1.TOTALAMOUNT$, 0) > 0 "
                          "AND COALESCE(%1.MONEYTYPECODE, '') <> 'C')")
        .arg(d);
}

QString EligibleLoan(const EngineSql& sql, const QString& l)
{
    const QString p = sql.Dialect().DateArg(QStringLiteral("P"));
    return QStringLiteral("%1.PAYOFFDATE IS NULL AND (%1.LASTUPDATEDATE IS NULL OR %1.LASTUPDATEDATE < %2) "
                          "AND (%1.NOTEDATE IS NULL OR %1.NOTEDATE <= %2)")
               .arg(l, p) +
           sql.LoanFilter(l);
}

QString JournalLoan(const EngineSql& sql, const QString& l)
{
    const QString p = sql.Dialect().DateArg(QStringLiteral("P"));
    return QStringLiteral("(%1.LASTUPDATEDATE IS NULL OR %1.LASTUPDATEDATE < %2) "
                          "AND (%1.NOTEDATE IS NULL OR %1.NOTEDATE <= %2)")
               .arg(l, p) +
           sql.LoanFilter(l);
}

Month MonthOf(int year, int month, const QString& procedure)
{
    if (month < 1 || month > 12 || year < 1 || year > 9999)
        throw db::DatabaseError(QStringLiteral("%1: %2/%3 is not a month").arg(procedure).arg(month).arg(year));
    const QDate first(year, month, 1);
    return {first, first.addMonths(1).addDays(-1), first.addMonths(-1)};
}

namespace {

// The journal row d of the key of the row of alias A.
QString JournalKeyOf(const QString& a)
{
    return QStringLiteral("d.LOAN = %1.LOAN AND d.TRANSACTIONDATE = %1.TRANSACTIONDATE "
                          "AND d.TRANSACTIONCODE = %1.TRANSACTIONCODE AND d.TRANSACTIONNUMBER = %1.TRANSACTIONNUMBER")
        .arg(a);
}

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

void Complete(const EngineSql& sql, Completion completion)
{
    if (completion == Completion::None) return;
    if (completion == Completion::PaymentSplit) {
        // Interest first, then late charge due, then principal, in the order
        // the rows were posted: each row takes what the rows before it left.
        // A negative amount is all interest. The late charge paid stays in
        // PRINCIPAL$ as well, as every late-charge row carries it. Each
        // row's parts are worked out once (their cents repeat them).
        const QString cum =
            QStringLiteral("SUM(CASE WHEN -COALESCE(d.TOTALAMOUNT$, 0) > 0 THEN -%1 ELSE 0 END) "
                           "OVER (PARTITION BY d.LOAN ORDER BY d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER "
                           "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)")
                .arg(sql.Dialect().Cents(QStringLiteral("COALESCE(d.TOTALAMOUNT$, 0)")));
        const QString interest = QStringLiteral("CASE WHEN x.AMT <= 0 THEN x.AMT ELSE %1 - %2 END")
                                     .arg(sql.Dialect().Least(QStringLiteral("x.CUM"), QStringLiteral("x.A")),
                                          sql.Dialect().Least(QStringLiteral("x.CUM - x.AMT"), QStringLiteral("x.A")));
        const QString late =
            QStringLiteral("CASE WHEN x.AMT <= 0 THEN 0 ELSE %1 - %2 END")
                .arg(sql.Dialect().Least(sql.Dialect().Greatest(QStringLiteral("x.CUM - x.A"), QStringLiteral("0")), QStringLiteral("x.L")),
                     sql.Dialect().Least(sql.Dialect().Greatest(QStringLiteral("x.CUM - x.AMT - x.A"), QStringLiteral("0")), QStringLiteral("x.L")));
        sql.Exec(QStringLiteral(
                     "UPDATE DAILY SET PRINCIPAL$ = -(s.AMT - %7), INTEREST$ = -%7, LATECHARGE$ = -%8 "
                     "FROM (SELECT x.LOAN, x.TRANSACTIONDATE, x.TRANSACTIONCODE, x.TRANSACTIONNUMBER, x.AMT, "
                     "%1 AS INTERESTPART, %2 AS LATEPART "
                     "FROM (SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER, "
                     "-%9 AS AMT, %3 AS CUM, "
                     "%4 AS A, %5 AS L "
                     "FROM %6 JOIN LOANS l ON l.LOAN = d.LOAN WHERE q.MARKED = 0) x%10) s "
                     "WHERE DAILY.LOAN = s.LOAN AND DAILY.TRANSACTIONDATE = s.TRANSACTIONDATE "
                     "AND DAILY.TRANSACTIONCODE = s.TRANSACTIONCODE AND DAILY.TRANSACTIONNUMBER = s.TRANSACTIONNUMBER")
                     .arg(interest, late, cum,
                          sql.Dialect().Greatest(sql.Dialect().Cents(QStringLiteral("COALESCE(l.CURRENTINTERESTACCRUED$, 0)")), QStringLiteral("0")),
                          sql.Dialect().Greatest(sql.Dialect().Cents(QStringLiteral("COALESCE(l.CURRENTLATEDUE$, 0)")), QStringLiteral("0")),
                          QString::fromLatin1(kStepRows), sql.Dialect().Cents(QStringLiteral("s.INTERESTPART")),
                          sql.Dialect().Cents(QStringLiteral("s.LATEPART")))
                     .arg(sql.Dialect().Cents(QStringLiteral("COALESCE(d.TOTALAMOUNT$, 0)")), sql.Dialect().KeptApart()));
        return;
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
}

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
    const QString sums = QStringLiteral(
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
                             "MAX(x.LASTC) AS LASTDATE, "
                             "SUM(CASE WHEN x.C = 1 AND x.TRANSACTIONDATE = x.LASTC THEN -COALESCE(x.TOTALAMOUNT$, 0) ELSE 0 END) "
                             "AS LASTAMOUNT, "
                             "SUM(CASE WHEN %6 THEN x.HELD - COALESCE(x.TOTALAMOUNT$, 0) ELSE 0 END) AS CREDIT, "
                             "SUM(CASE WHEN %6 THEN -COALESCE(x.LATECHARGE$, 0) ELSE 0 END) AS CREDITLATE, "
                             "MAX(CASE WHEN %6 THEN 1 ELSE 0 END) AS CREDITED "
                             "FROM (SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.MONEYTYPECODE, "
                             "d.TOTALAMOUNT$, d.PRINCIPAL$, d.INTEREST$, d.LATECHARGE$, "
                             "CASE WHEN %7 THEN 1 ELSE 0 END AS PF, CASE WHEN %5 THEN 1 ELSE 0 END AS LCO, "
                             "CASE WHEN COALESCE(d.MONEYTYPECODE, '') = 'C' THEN 1 ELSE 0 END AS C, %8 AS HELD, "
                             "MAX(CASE WHEN COALESCE(d.MONEYTYPECODE, '') = 'C' THEN d.TRANSACTIONDATE END) "
                             "OVER (PARTITION BY d.LOAN) AS LASTC FROM %4 WHERE q.MARKED = 0) x GROUP BY x.LOAN")
                             .arg(amount.arg(QStringLiteral("PRINCIPAL$")), amount.arg(QStringLiteral("INTEREST$")),
                                  amount.arg(QStringLiteral("LATECHARGE$")), QString::fromLatin1(kStepRows),
                                  LateChargeOnly(QStringLiteral("d")), credited, ReceivedOrTakenBack(QStringLiteral("d")), heldBack);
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
    const QString credits = QStringLiteral(
                                "SELECT y.*, CASE WHEN y.T IS NULL THEN NULL WHEN y.CAP IS NOT NULL AND %1 > y.CAP "
                                "THEN y.CAP ELSE %1 END AS N, CASE WHEN %7 THEN 1 ELSE 0 END AS CROSSES "
                                "FROM (SELECT y1.*, %8 FROM (SELECT g.*, "
                                "l.PAYMENTAMOUNT$ AS PMT, CASE WHEN g.CREDITED = 1 AND l.PAYMENTAMOUNT$ > 0 "
                                "AND l.CURRENTDUEDATE IS NOT NULL AND g.CREDIT <> 0 AND l.PAYOFFDATE IS NULL "
                                "THEN l.PAYMENTAMOUNT$ - (%2) + %5 END AS T, %6 AS CAP, %9 AS E1 "
                                "FROM (%3) g JOIN LOANS l ON l.LOAN = g.LOAN) y1 JOIN LOANS l ON l.LOAN = y1.LOAN) y%4")
                                .arg(whole, owed, sums, sql.Dialect().KeptApart(), credit, cap, crosses, phases, phaseEnd);
    // What is left owed on the installment the credit ends on.
    const QString rest = QStringLiteral("(CASE WHEN s.CROSSES = 1 THEN s.P2 - (s.T - s.K * s.PMT - (s.N - s.K) * s.P2) "
                                        "ELSE s.PMT - (s.T - s.N * s.PMT) END)");
    sql.Exec(QStringLiteral(
                 "UPDATE LOANS SET %3, "
                 "CURRENTDUEDATE = CASE WHEN s.N IS NULL THEN CURRENTDUEDATE ELSE %1 END, "
                 "CURRENTPAYMENTDUE$ = CASE WHEN s.N IS NULL THEN CURRENTPAYMENTDUE$ "
                 "WHEN %4 < 0 THEN 0 ELSE %4 END, "
                 "PAYMENTAMOUNT$ = CASE WHEN s.N IS NOT NULL AND s.CROSSES = 1 THEN s.P2 ELSE PAYMENTAMOUNT$ END "
                 "FROM (%2) s WHERE LOANS.LOAN = s.LOAN")
                 .arg(MoveDueDate(sql, QStringLiteral("LOANS"), QStringLiteral("LOANS.CURRENTDUEDATE"), QStringLiteral("s.N")),
                      credits, totals, rest));
}

} // namespace

namespace {

const char* const kJournalKey = "(LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER)";

// For one loan (the history replay): the loan's journal rows d that take
// effect by the day bound as P. A row takes effect on its entry date, as in
// the daily run, but a back-dated one (dated before it was entered) on its
// date; a due date change ("25") always on its entry date, since its date is
// the new due date. Rows entered after the last day the loan's latest replay
// log record ("H") covers are the daily run's.
QString ReplayRows(const EngineSql& sql)
{
    const QString p = sql.Dialect().DateArg(QStringLiteral("P"));
    const QString entered = QStringLiteral("COALESCE(d.ENTRYDATE, d.TRANSACTIONDATE)");
    return QStringLiteral("d.LOAN = :SCOPELOAN AND (CASE WHEN d.TRANSACTIONCODE <> '25' AND d.TRANSACTIONDATE < %1 "
                          "THEN d.TRANSACTIONDATE ELSE %1 END) <= %2 "
                          "AND NOT EXISTS (SELECT 1 FROM PROCESSINGLOG g WHERE g.PROCESSINGTYPECODE = 'H' "
                          "AND TRIM(g.LOAN) = :SCOPELOAN AND g.ENDDATE < %1 AND g.PROCESSINGDATE = "
                          "(SELECT MAX(h.PROCESSINGDATE) FROM PROCESSINGLOG h WHERE h.PROCESSINGTYPECODE = 'H' "
                          "AND TRIM(h.LOAN) = :SCOPELOAN))")
        .arg(entered, p);
}

// True when the run of DAY has taken its rows.
bool DayJournalTaken(const EngineSql& sql, const QDate& day)
{
    return sql.Scalar(QStringLiteral("SELECT COUNT(*) FROM DAYRUN WHERE PROCESSDATE = %1")
                          .arg(sql.Dialect().DateArg(QStringLiteral("P"))),
                      {{QStringLiteral("P"), DateValue(day)}})
               .toInt() > 0;
}

} // namespace

void BeginDayJournal(const EngineSql& sql, const QDate& day)
{
    EndDayJournal(sql);
    const Bindings p = {{QStringLiteral("P"), DateValue(day)}};
    sql.Exec(QStringLiteral("INSERT INTO DAYRUN (PROCESSDATE) VALUES (%1)").arg(sql.Dialect().DateArg(QStringLiteral("P"))), p);
    const QString taken = sql.OneLoan() ? ReplayRows(sql)
                                        : QStringLiteral("COALESCE(d.ENTRYDATE, d.TRANSACTIONDATE) <= %1")
                                              .arg(sql.Dialect().DateArg(QStringLiteral("P")));
    sql.Exec(QStringLiteral("INSERT INTO DAYJOURNAL %1 "
                            "SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER FROM DAILY d "
                            "WHERE d.BALANCE IS NULL AND %2")
                 .arg(QLatin1String(kJournalKey), taken),
             p);
    // PostgreSQL plans the steps' joins by what it knows of the table (one
    // loan's few rows need no statistics).
    if (sql.Postgres() && !sql.OneLoan()) sql.Exec(QStringLiteral("ANALYZE DAYJOURNAL"));
}

void AddToDayJournal(const EngineSql& sql, const QDate& day, const QString& keySql)
{
    // The key's own index finds a row already taken: PostgreSQL, planning an
    // anti-join by the statistics of the emptied table, scanned it per row
    // (1.5 s a day for 3,500 late charges over 100,000 loans).
    sql.Exec(QStringLiteral("INSERT INTO DAYJOURNAL %1 SELECT k.LOAN, k.TRANSACTIONDATE, k.TRANSACTIONCODE, "
                            "k.TRANSACTIONNUMBER FROM (%2) k WHERE EXISTS (SELECT 1 FROM DAYRUN r "
                            "WHERE r.PROCESSDATE = %3) ON CONFLICT %1 DO NOTHING")
                 .arg(QLatin1String(kJournalKey), keySql, sql.Dialect().DateArg(QStringLiteral("P"))),
             {{QStringLiteral("P"), DateValue(day)}});
}

void EndDayJournal(const EngineSql& sql)
{
    sql.Exec(QStringLiteral("DELETE FROM DAYJOURNAL"));
    sql.Exec(QStringLiteral("DELETE FROM DAYRUN"));
}

namespace {

// A payment taken back took principal off the loan from its date on: the
// days since then, through the day the loan was last brought up to, accrued
// on too little. The step's rows that take back a payment therefore accrue,
// on the principal they give back, the interest of the days from the
// payment's date (the payment TAKENBACK pairs them with, else their own date,
// which a returned check and a reversal carry) through LASTUPDATEDATE, as
// DAYINTER accrues (the current rate; the system's basis: on 360 days each
// day of a month 1/12 of its days, over every month end the days reach). A
// payment applied after its date took the
// principal off from the day it was applied, so the days count from then: a
// payment applied in the same run as its return has none.
void AccrueTheDaysTakenBack(const EngineSql& sql)
{
    const QString rows = QStringLiteral("%1 WHERE q.MARKED = 0 AND %2").arg(QString::fromLatin1(kStepRows), TakesBackAPayment(QStringLiteral("d")));
    if (!sql.AnyRow(rows)) return;
    const db::Dialect& dialect = sql.Dialect();
    const QString share = YearShareBetween(dialect, SystemInterestDays(sql),
                                           dialect.AddDays(QStringLiteral("b.L"), QStringLiteral("-b.DAYS")), QStringLiteral("b.L"));
    // The day the payment was applied (a payment entered after its date took
    // principal off from then on): the pair's payment, else the loan's
    // payments of the row's own date; while the run or the ledger has it
    // still in APPLIEDJOURNAL, else as IDAILY kept it.
    const QString paymentOf = QStringLiteral(
        "JOIN DAILY c ON c.LOAN = a.LOAN AND c.TRANSACTIONDATE = a.TRANSACTIONDATE AND c.TRANSACTIONCODE = a.TRANSACTIONCODE "
        "AND c.TRANSACTIONNUMBER = a.TRANSACTIONNUMBER WHERE COALESCE(c.MONEYTYPECODE, '') = 'C' "
        "AND a.LOAN = d.LOAN AND ((t.LOAN IS NOT NULL AND a.TRANSACTIONDATE = t.PAYMENTDATE AND a.TRANSACTIONCODE = t.PAYMENTCODE "
        "AND a.TRANSACTIONNUMBER = t.PAYMENTNUMBER) OR (t.LOAN IS NULL AND a.TRANSACTIONDATE = d.TRANSACTIONDATE "
        "AND a.TRANSACTIONCODE IN ('01', '02', '05', '13')))");
    sql.Exec(QStringLiteral(
                 "UPDATE LOANS SET CURRENTINTERESTACCRUED$ = COALESCE(CURRENTINTERESTACCRUED$, 0) + s.EXTRA "
                 "FROM (SELECT b.LOAN, SUM(CASE WHEN b.DAYS > 0 AND b.PT > 0 AND b.RATE > 0 "
                 "THEN b.PT * b.RATE / 100.0 * %1 ELSE 0 END) AS EXTRA "
                 "FROM (SELECT r.LOAN, COALESCE(r.PRINCIPAL$, 0) - COALESCE(r.LATECHARGE$, 0) AS PT, "
                 "COALESCE(l.CURRENTINTERESTRATE, l.NOTERATE, 0) AS RATE, l.LASTUPDATEDATE AS L, "
                 "%2 + 1 AS DAYS FROM (SELECT d.LOAN, d.PRINCIPAL$, d.LATECHARGE$, "
                 "COALESCE(t.PAYMENTDATE, d.TRANSACTIONDATE) AS PAYDATE, "
                 "COALESCE((SELECT MAX(a.PROCESSDATE) FROM APPLIEDJOURNAL a %5), "
                 "(SELECT MAX(a.PROCESSDATE) FROM INVESTORJOURNAL a %5)) AS APPLIEDDAY "
                 "FROM %3 LEFT JOIN TAKENBACK t ON t.LOAN = d.LOAN AND t.TRANSACTIONDATE = d.TRANSACTIONDATE "
                 "AND t.TRANSACTIONCODE = d.TRANSACTIONCODE AND t.TRANSACTIONNUMBER = d.TRANSACTIONNUMBER "
                 "WHERE q.MARKED = 0 AND %4) r JOIN LOANS l ON l.LOAN = r.LOAN "
                 "WHERE l.PAYOFFDATE IS NULL AND l.LASTUPDATEDATE IS NOT NULL) b "
                 "GROUP BY b.LOAN) s WHERE LOANS.LOAN = s.LOAN AND s.EXTRA <> 0")
                 .arg(share,
                      dialect.DaysBetween(QStringLiteral("l.LASTUPDATEDATE"),
                                          QStringLiteral("(CASE WHEN r.APPLIEDDAY > r.PAYDATE THEN r.APPLIEDDAY ELSE r.PAYDATE END)")),
                      QString::fromLatin1(kStepRows), TakesBackAPayment(QStringLiteral("d")), paymentOf));
}

// Journal rows of the engine's own (money type "J", no employee, entered
// the day bound as P): ROWS gives each one's LOAN, TRANSACTIONDATE,
// TRANSACTIONCODE and its principal WP, interest WI and late charge WL (the
// total their sum but the late charge, which PRINCIPAL$ carries); each is
// numbered after its loan's, date's and code's last; rows all 0 are none.
void WriteEngineRows(const EngineSql& sql, const QString& rows, const Bindings& bindings)
{
    sql.Exec(QStringLiteral("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
                            "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE) "
                            "SELECT w.LOAN, w.TRANSACTIONDATE, w.TRANSACTIONCODE, COALESCE((SELECT MAX(x.TRANSACTIONNUMBER) "
                            "FROM DAILY x WHERE x.LOAN = w.LOAN AND x.TRANSACTIONDATE = w.TRANSACTIONDATE "
                            "AND x.TRANSACTIONCODE = w.TRANSACTIONCODE), 0) + 1, NULL, 'J', w.WP + w.WI, w.WP, w.WI, w.WL, %1 "
                            "FROM (%2) w WHERE w.WP <> 0 OR w.WI <> 0 OR w.WL <> 0")
                 .arg(sql.Dialect().DateArg(QStringLiteral("P")), rows),
             bindings);
}

// The engine's own rows of CODES (over %1) that FILTER (over DAILY d) picks,
// written today, join the run of DAY and are applied at once.
void ApplyEngineRows(const EngineSql& sql, const QDate& day, const QString& codes, const QString& filter)
{
    AddToDayJournal(sql, day, QStringLiteral("SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER "
                                             "FROM DAILY d WHERE d.BALANCE IS NULL AND %1 AND %2")
                                  .arg(codes.arg(QStringLiteral("d")), filter));
    ApplyJournalStep(sql, day, codes, filter, Completion::None, {});
}

// A payoff taken back (TAKENBACK pairs the row with the loan's payoff, of the
// run's day) reopens the loan its payoff closed: the engine's write-offs of
// that payoff ("92", "93", "94" of its date, no employee) are taken back by
// rows of the engine's own with their amounts negated, applied at once (what
// is left of them: a second take-back of a payoff of the same day takes back
// only what is written off since); the loan is open again and brought up to
// the day before its payoff, so the next accrual runs from the payoff's
// date; its fees are what its fee rows ("20", "90", "91") put on it.
void ReopenPayoffsTakenBack(const EngineSql& sql, const QDate& day)
{
    const QString p = sql.Dialect().DateArg(QStringLiteral("P"));
    const Bindings bindings = {{QStringLiteral("P"), DateValue(day)}};
    const QString reopened = QStringLiteral("TAKENBACK t JOIN LOANS l ON l.LOAN = t.LOAN WHERE t.PAYMENTCODE = '99' "
                                            "AND t.PROCESSDATE = %1 AND l.PAYOFFDATE = t.PAYMENTDATE%2")
                                 .arg(p, sql.LoanFilter(QStringLiteral("l")));
    if (!sql.AnyRow(reopened, bindings)) return;
    const db::Dialect& dialect = sql.Dialect();
    // What the payoff's date holds of them in all, negated, in cents.
    WriteEngineRows(sql,
                    QStringLiteral("SELECT w.LOAN, w.TRANSACTIONDATE, w.TRANSACTIONCODE, -%1 AS WP, -%2 AS WI, -%3 AS WL "
                                   "FROM (SELECT x.LOAN, x.TRANSACTIONDATE, x.TRANSACTIONCODE, "
                                   "SUM(COALESCE(x.PRINCIPAL$, 0)) AS WP, SUM(COALESCE(x.INTEREST$, 0)) AS WI, "
                                   "SUM(COALESCE(x.LATECHARGE$, 0)) AS WL FROM DAILY x "
                                   "JOIN (SELECT DISTINCT t.LOAN, t.PAYMENTDATE FROM %4) o ON o.LOAN = x.LOAN "
                                   "AND o.PAYMENTDATE = x.TRANSACTIONDATE "
                                   "WHERE x.TRANSACTIONCODE IN ('92', '93', '94') AND x.EMPLOYEEID IS NULL "
                                   "AND COALESCE(x.MONEYTYPECODE, '') = 'J' AND x.BALANCE IS NOT NULL "
                                   "GROUP BY x.LOAN, x.TRANSACTIONDATE, x.TRANSACTIONCODE) w")
                        .arg(dialect.Cents(QStringLiteral("w.WP")), dialect.Cents(QStringLiteral("w.WI")),
                             dialect.Cents(QStringLiteral("w.WL")), reopened),
                    bindings);
    const QString codes = QStringLiteral("%1.TRANSACTIONCODE IN ('92', '93', '94')");
    const QString ours = QStringLiteral("d.EMPLOYEEID IS NULL AND d.ENTRYDATE = %1 AND EXISTS (SELECT 1 FROM TAKENBACK t "
                                        "WHERE t.LOAN = d.LOAN AND t.PAYMENTDATE = d.TRANSACTIONDATE "
                                        "AND t.PAYMENTCODE = '99' AND t.PROCESSDATE = %1)")
                             .arg(p);
    ApplyEngineRows(sql, day, codes, ours);
    sql.Exec(QStringLiteral("INSERT INTO LOANFEES (LOAN, FEES) SELECT d.LOAN, SUM(COALESCE(d.PRINCIPAL$, 0)) FROM DAILY d "
                            "WHERE d.LOAN IN (SELECT t.LOAN FROM %1) AND d.TRANSACTIONCODE IN ('20', '90', '91') "
                            "AND d.BALANCE IS NOT NULL GROUP BY d.LOAN "
                            "ON CONFLICT (LOAN) DO UPDATE SET FEES = excluded.FEES")
                 .arg(reopened),
             bindings);
    sql.Exec(QStringLiteral("UPDATE LOANS SET PAYOFFDATE = NULL, LASTUPDATEDATE = s.BEFOREPAYOFF "
                            "FROM (SELECT DISTINCT t.LOAN, %1 AS BEFOREPAYOFF FROM %2) s WHERE LOANS.LOAN = s.LOAN")
                 .arg(dialect.AddDays(QStringLiteral("t.PAYMENTDATE"), QStringLiteral("-1")), reopened),
             bindings);
}

} // namespace

int SystemInterestDays(const EngineSql& sql)
{
    const int basis = sql.Scalar(QStringLiteral("SELECT INTERESTDAYS FROM SYSTEMPARAMETERS WHERE SYSTEMID = :ID"),
                                 {{QStringLiteral("ID"), QStringLiteral("QVX")}})
                          .toInt();
    return basis > 0 ? basis : 365;
}

int ApplyJournalStep(const EngineSql& sql, const QDate& day, const QString& codes, const QString& rowFilter,
                     Completion completion, const std::function<void()>& beforeMarking)
{
    const Bindings p = {{QStringLiteral("P"), DateValue(day)}};
    const QString filter = rowFilter.isEmpty() ? QStringLiteral("1 = 1") : rowFilter;
    // A replayed day mostly has no row of the step's codes for its loan.
    if (sql.OneLoan() && sql.Scalar(QStringLiteral("SELECT COUNT(*) FROM DAILY d WHERE d.BALANCE IS NULL AND (%1) AND (%2) AND %3")
                                        .arg(codes.arg(QStringLiteral("d")), filter, ReplayRows(sql)),
                                    p)
                                 .toInt() == 0)
        return 0;
    // Outside a run (a step called on its own) the step is its own run.
    const bool ownRun = !DayJournalTaken(sql, day);
    if (ownRun) BeginDayJournal(sql, day);
    // Rows a failed step left unmarked go back to pending.
    sql.Exec(QStringLiteral("DELETE FROM APPLIEDJOURNAL WHERE MARKED = 0"));
    // The run's rows first, those of the step's codes (by the run's own
    // copy of the key), each finding its journal row and its loan by key:
    // they are few, the pending rows of later days many (PostgreSQL, starting
    // from all of them, took half a second a day for 3,500 payments over
    // 100,000 loans).
    const QString from = QStringLiteral("DAYJOURNAL j %1 %2 WHERE (%3) AND ")
                             .arg(sql.JoinByKey(QStringLiteral("DAILY"), QStringLiteral("d"), JournalKeyOf(QStringLiteral("j"))),
                                  sql.JoinByKey(QStringLiteral("LOANS"), QStringLiteral("l"), QStringLiteral("l.LOAN = d.LOAN")),
                                  codes.arg(QStringLiteral("j")));
    const int rows = sql.Exec(
        QStringLiteral("INSERT INTO APPLIEDJOURNAL (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                       "PROCESSDATE, MARKED, GLPOSTED, INVESTORPOSTED) "
                       "SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER, %1, 0, 0, 0 "
                       "FROM %4d.BALANCE IS NULL AND (%2) AND %3")
            .arg(sql.Dialect().DateArg(QStringLiteral("P")), filter, JournalLoan(sql, QStringLiteral("l")), from),
        p);
    if (rows == 0) {
        if (ownRun) EndDayJournal(sql);
        return 0;
    }
    if (completion == Completion::PaymentSplit) AccrueThroughDayBefore(sql, day);
    Complete(sql, completion);
    // The due date as it stood before the day's payments, for DAYLATE (only
    // where that installment's late date has ended: the others owe no charge),
    // of the loans whose rows AddToLoans moves it by (a late charge does
    // not: 3,500 of them a day were kept for nothing). An earlier step of the
    // run has kept it already where the key is taken. A step none of whose
    // rows moves a due date (the late charges) looks for them once and
    // leaves the due dates alone here and in AddToLoans.
    const QString moving = QStringLiteral("%1 WHERE q.MARKED = 0 AND %2")
                               .arg(QString::fromLatin1(kStepRows), RowMovesTheInstallments(QStringLiteral("d")));
    const bool movesDueDates = sql.AnyRow(moving);
    if (movesDueDates)
        sql.Exec(QStringLiteral("INSERT INTO LOANDUEBEFORE (LOAN, PROCESSDATE, DUEDATE, DUEAMOUNT) "
                                "SELECT l.LOAN, %1, l.CURRENTDUEDATE, l.CURRENTPAYMENTDUE$ FROM LOANS l "
                                "WHERE l.LOAN IN (SELECT q.LOAN FROM %3) "
                                "AND l.CURRENTDUEDATE IS NOT NULL AND l.PAYOFFDATE IS NULL "
                                "AND l.CURRENTDUEDATE <= %2 "
                                "ON CONFLICT (LOAN, PROCESSDATE) DO NOTHING")
                     .arg(sql.Dialect().DateArg(QStringLiteral("P")),
                          sql.Dialect().AddDays(sql.Dialect().DateArg(QStringLiteral("P")), QStringLiteral("-(COALESCE(l.GRACEDAYS, 0) + 1)")),
                          moving),
                 p);
    AddToLoans(sql, movesDueDates);
    if (completion == Completion::Principal) AccrueTheDaysTakenBack(sql);
    if (completion == Completion::Principal) {
        // What the loan carries of fees ("20", "90", "91"), which bear no interest.
        sql.Exec(QStringLiteral("INSERT INTO LOANFEES (LOAN, FEES) "
                                "SELECT d.LOAN, SUM(COALESCE(d.PRINCIPAL$, 0)) FROM %1 "
                                "WHERE q.MARKED = 0 AND d.TRANSACTIONCODE IN ('20', '90', '91') GROUP BY d.LOAN "
                                "ON CONFLICT (LOAN) DO UPDATE SET FEES = LOANFEES.FEES + excluded.FEES")
                     .arg(QString::fromLatin1(kStepRows)));
    }
    if (beforeMarking) beforeMarking();
    // The rows applied are logged for LEDGER by their loans, once each.
    WriteWithLoansLogged(sql, QStringLiteral("SELECT q.LOAN FROM APPLIEDJOURNAL q WHERE q.MARKED = 0"), [&] {
        sql.Exec(QStringLiteral("UPDATE DAILY SET BALANCE = COALESCE(l.CURRENTPRINCIPALBALANCE$, 0) "
                                "FROM APPLIEDJOURNAL q JOIN LOANS l ON l.LOAN = q.LOAN "
                                "WHERE q.MARKED = 0 AND DAILY.LOAN = q.LOAN AND DAILY.TRANSACTIONDATE = q.TRANSACTIONDATE "
                                "AND DAILY.TRANSACTIONCODE = q.TRANSACTIONCODE "
                                "AND DAILY.TRANSACTIONNUMBER = q.TRANSACTIONNUMBER"));
    });
    // The run's rows applied here are the run's no more: the steps after
    // this one pass over only the rows still pending.
    sql.Exec(QStringLiteral("DELETE FROM DAYJOURNAL WHERE %1 IN (SELECT q.LOAN, q.TRANSACTIONDATE, q.TRANSACTIONCODE, "
                            "q.TRANSACTIONNUMBER FROM APPLIEDJOURNAL q WHERE q.MARKED = 0)")
                 .arg(QLatin1String(kJournalKey)));
    sql.Exec(QStringLiteral("UPDATE APPLIEDJOURNAL SET MARKED = 1 WHERE MARKED = 0"));
    if (completion == Completion::Principal) ReopenPayoffsTakenBack(sql, day);
    if (ownRun) EndDayJournal(sql);
    return rows;
}

namespace {

void RunJournalStep(db::Database& database, const db::ProcArgs& args, const char* procedure, const char* codes,
                    Completion completion, const QString& filter = {})
{
    const QDate day = RequiredDate(args, QString::fromLatin1(procedure), QStringLiteral("PROCESSDAY"));
    StepScope scope(database, args, QString::fromLatin1(procedure));
    ApplyJournalStep(scope.Sql(), day, QString::fromLatin1(codes), filter, completion, {});
    scope.Done();
}

} // namespace

namespace {

// False for a returned check or reversal of DAILY d posted as a total only
// whose payment is still pending in this run (both entered before the same
// run): such a row is left to DAYALL, which comes after the payment steps, so
// it takes back the split the payment gets there instead of putting its total
// on principal. The payment is the one TakeBackTheSplit then finds.
const char* const kNotAwaitingItsPayment =
    "NOT (COALESCE(d.PRINCIPAL$, 0) = 0 AND COALESCE(d.INTEREST$, 0) = 0 AND COALESCE(d.LATECHARGE$, 0) = 0 "
    "AND EXISTS (SELECT 1 FROM DAYJOURNAL w JOIN DAILY c ON c.LOAN = w.LOAN "
    "AND c.TRANSACTIONDATE = w.TRANSACTIONDATE AND c.TRANSACTIONCODE = w.TRANSACTIONCODE "
    "AND c.TRANSACTIONNUMBER = w.TRANSACTIONNUMBER "
    "WHERE w.LOAN = d.LOAN AND w.TRANSACTIONDATE = d.TRANSACTIONDATE AND c.BALANCE IS NULL "
    "AND COALESCE(c.MONEYTYPECODE, '') = 'C' AND c.TOTALAMOUNT$ = -d.TOTALAMOUNT$ "
    "AND c.TRANSACTIONCODE IN ('01', '02', '05', '13') "
    "AND (d.TRANSACTIONCODE = '21' OR c.TRANSACTIONCODE = d.TRANSACTIONCODE)))";

// False for a payoff taken back (DAILY d) whose payoff is still pending in
// this run (both entered before the same run): DAY99 applies the payoff
// after this step, so the take-back waits for the next run, which finds
// the payoff applied and reopens the loan from the payoff's date (applied
// now it would find no payoff and go to principal).
const char* const kNotAwaitingItsPayoff =
    "NOT (d.TRANSACTIONCODE = '99' AND EXISTS (SELECT 1 FROM DAYJOURNAL w JOIN DAILY c ON c.LOAN = w.LOAN "
    "AND c.TRANSACTIONDATE = w.TRANSACTIONDATE AND c.TRANSACTIONCODE = w.TRANSACTIONCODE "
    "AND c.TRANSACTIONNUMBER = w.TRANSACTIONNUMBER "
    "WHERE w.LOAN = d.LOAN AND w.TRANSACTIONCODE = '99' AND c.BALANCE IS NULL "
    "AND COALESCE(c.MONEYTYPECODE, '') = 'C' AND c.TOTALAMOUNT$ = -d.TOTALAMOUNT$))";

} // namespace

// Reversals other than returned checks: the reversed row's parts with the sign turned.
// The first step of the daily chain: the run takes its journal rows here.
void DayRev(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = RequiredDate(args, QStringLiteral("DAYREV"), QStringLiteral("PROCESSDAY"));
    StepScope scope(database);
    EnsureEngineObjects(scope.Sql());
    BeginDayJournal(scope.Sql(), day);
    ApplyJournalStep(scope.Sql(), day, QStringLiteral("%1.TRANSACTIONCODE <> '21'"),
                     QStringLiteral("COALESCE(d.MONEYTYPECODE, '') = 'R' AND %1 AND %2")
                         .arg(QLatin1String(kNotAwaitingItsPayment), QLatin1String(kNotAwaitingItsPayoff)),
                     Completion::Principal, {});
    scope.Done();
}

void Day21(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = RequiredDate(args, QStringLiteral("DAY21"), QStringLiteral("PROCESSDAY"));
    // Given LOAN (the history replay's REP21), that loan's rows only.
    StepScope scope(database, args, QStringLiteral("DAY21"));
    ApplyJournalStep(scope.Sql(), day, QStringLiteral("%1.TRANSACTIONCODE = '21'"),
                     QString::fromLatin1(kNotAwaitingItsPayment), Completion::Principal, {});
    scope.Done();
}

// Late charge waivers, also those of a payoff ("92").
void Day11(db::Database& database, const db::ProcArgs& args)
{
    RunJournalStep(database, args, "DAY11", "%1.TRANSACTIONCODE IN ('11', '92')", Completion::LateCharge);
}

void Day13(db::Database& database, const db::ProcArgs& args)
{
    RunJournalStep(database, args, "DAY13", "%1.TRANSACTIONCODE = '13'", Completion::LateCharge,
                   QStringLiteral("NOT %1").arg(AddOn(QStringLiteral("d"))));
}

// Journal entries: add-ons and reductions (also under a payment code: a
// "J" row of "01", "02", "05" or "13" with a positive total), fees, returned
// ACH payments, the adjustments and penalties of a payoff, payoffs taken
// back, status changes, new-loan rows.
void DayTrans(db::Database& database, const db::ProcArgs& args)
{
    RunJournalStep(database, args, "DAYTRANS", "%1.TRANSACTIONCODE NOT IN ('10', '11', '92', '21', '25')",
                   Completion::Principal,
                   QStringLiteral("COALESCE(d.MONEYTYPECODE, '') NOT IN ('C', 'R') AND (d.TRANSACTIONCODE NOT IN ('13', '99') "
                                  "OR %1 OR (%2 AND %3))")
                       .arg(AddOn(QStringLiteral("d")), PayoffTakenBack(QStringLiteral("d")),
                            QLatin1String(kNotAwaitingItsPayoff)));
}

// Customer payments: "01" and every other code received from the customer
// but interest-only, late-charge and payoff payments, and returned ACH
// payments ("23"), which take money back whatever their money type (DAYALL
// applies one posted as "C").
void Day01(db::Database& database, const db::ProcArgs& args)
{
    RunJournalStep(database, args, "DAY01", "%1.TRANSACTIONCODE NOT IN ('05', '13', '23', '99')", Completion::PaymentSplit,
                   QStringLiteral("COALESCE(d.MONEYTYPECODE, '') = 'C'"));
}

void Day05(db::Database& database, const db::ProcArgs& args)
{
    RunJournalStep(database, args, "DAY05", "%1.TRANSACTIONCODE = '05'", Completion::Interest);
}

// Whatever is still pending but assessments, due date changes and payoffs,
// which have their own steps later in the chain: nothing stays unapplied.
void DayAll(db::Database& database, const db::ProcArgs& args)
{
    RunJournalStep(database, args, "DAYALL", "%1.TRANSACTIONCODE NOT IN ('10', '25', '99')", Completion::Principal);
}

// Payoffs, split as a payment is. Whatever the payoff and the adjustments
// applied before it leave owing (or overpaid) is written off through journal
// rows of its own, dated the payoff's date and with no employee: "93" the
// principal, "94" the interest, "92" the late charge, each in cents. They are
// applied at once, so DAYOFF closes the loan at 0 with its write-off booked.
void Day99(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = RequiredDate(args, QStringLiteral("DAY99"), QStringLiteral("PROCESSDAY"));
    StepScope scope(database, args, QStringLiteral("DAY99"));
    const EngineSql& sql = scope.Sql();
    if (ApplyJournalStep(sql, day, QStringLiteral("%1.TRANSACTIONCODE = '99'"),
                         QStringLiteral("NOT %1").arg(PayoffTakenBack(QStringLiteral("d"))), Completion::PaymentSplit, {}) > 0)
        WriteOffWhatIsLeft(sql, day,
                           QStringLiteral("SELECT q.LOAN, MAX(q.TRANSACTIONDATE) AS PAYDATE FROM %1 "
                                          "WHERE q.TRANSACTIONCODE = '99' AND q.PROCESSDATE = %2 AND NOT %3 GROUP BY q.LOAN")
                               .arg(QString::fromLatin1(kStepRows), sql.Dialect().DateArg(QStringLiteral("P")),
                                    PayoffTakenBack(QStringLiteral("d"))));
    scope.Done();
}

void WriteOffWhatIsLeft(const EngineSql& sql, const QDate& day, const QString& closing)
{
    const QString p = sql.Dialect().DateArg(QStringLiteral("P"));
    // code, principal, interest, late charge of the row, from the loan's
    // principal owed W, interest A and late charge L (all in cents).
    const char* const rows[][4] = {
        {"93", "-w.W", "0", "0"},
        {"94", "0", "-w.A", "0"},
        {"92", "-w.L", "0", "-w.L"},
    };
    const QString owed = QStringLiteral(
                             "SELECT v.LOAN, v.PAYDATE, %1 AS W, %2 AS A, %3 AS L FROM (SELECT l.LOAN, o.PAYDATE, "
                             "COALESCE(l.CURRENTPRINCIPALBALANCE$, 0) - COALESCE(l.CURRENTLATEDUE$, 0) AS RW, "
                             "COALESCE(l.CURRENTINTERESTACCRUED$, 0) AS RA, COALESCE(l.CURRENTLATEDUE$, 0) AS RL "
                             "FROM LOANS l JOIN (%4) o ON o.LOAN = l.LOAN%5) v")
                             .arg(sql.Dialect().Cents(QStringLiteral("v.RW")), sql.Dialect().Cents(QStringLiteral("v.RA")),
                                  sql.Dialect().Cents(QStringLiteral("v.RL")), closing, sql.LoanFilter(QStringLiteral("l")));
    for (const auto& row : rows)
        WriteEngineRows(sql,
                        QStringLiteral("SELECT w.LOAN, w.PAYDATE AS TRANSACTIONDATE, '%1' AS TRANSACTIONCODE, "
                                       "%2 AS WP, %3 AS WI, %4 AS WL FROM (%5) w")
                            .arg(QLatin1String(row[0]), QLatin1String(row[1]), QLatin1String(row[2]), QLatin1String(row[3]), owed),
                        {{QStringLiteral("P"), DateValue(day)}});
    ApplyEngineRows(sql, day, QStringLiteral("%1.TRANSACTIONCODE IN ('92', '93', '94')"),
                    QStringLiteral("d.EMPLOYEEID IS NULL AND d.ENTRYDATE = %1 AND d.LOAN IN (SELECT c.LOAN FROM (%2) c)")
                        .arg(p, closing));
}

// Late charge assessments, typed ones and those DAYLATE has just written.
void Day10(db::Database& database, const db::ProcArgs& args)
{
    RunJournalStep(database, args, "DAY10", "%1.TRANSACTIONCODE = '10'", Completion::LateCharge);
}

} // namespace engine
