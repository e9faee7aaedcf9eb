// The daily steps that apply journal rows: each takes the pending rows of
// its transaction codes for the loans the run may touch, completes their
// amounts (a customer payment is split here), adds them to the loans'
// balances and running figures, credits payments toward the installment due,
// queues the rows for the ledger and marks them applied.
#include "server/engine/JournalSteps.h"

#include "server/engine/EngineObjects.h"
#include "server/engine/JournalParts.h"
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

// The journal row d of the key of the row of alias A.
QString JournalKeyOf(const QString& a)
{
    return QStringLiteral("d.LOAN = %1.LOAN AND d.TRANSACTIONDATE = %1.TRANSACTIONDATE "
                          "AND d.TRANSACTIONCODE = %1.TRANSACTIONCODE AND d.TRANSACTIONNUMBER = %1.TRANSACTIONNUMBER")
        .arg(a);
}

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
    // Outside a run (a step called on its own) the step is its own run. In
    // a run, a step none of whose codes the run holds has nothing to apply:
    // one look-up spares its statements (PostgreSQL parsed and planned them
    // for some 2 ms a step, most of the chain's steps on most days).
    const int state = sql.Scalar(QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM DAYRUN WHERE PROCESSDATE = %1) "
                                                "THEN 2 WHEN EXISTS (SELECT 1 FROM DAYJOURNAL j WHERE %2) THEN 1 ELSE 0 END")
                                     .arg(sql.Dialect().DateArg(QStringLiteral("P")), codes.arg(QStringLiteral("j"))),
                                 p)
                          .toInt();
    if (state == 0) return 0;
    const bool ownRun = state == 2;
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
    // The rows applied are logged for LEDGER by their loans, once each,
    // before the first of them is given its BALANCE (a payment split writes
    // it with the parts).
    WriteWithLoansLogged(sql, QStringLiteral("SELECT q.LOAN FROM APPLIEDJOURNAL q WHERE q.MARKED = 0"), [&] {
        const QString balanceLeft = CompleteWithBalances(sql, completion);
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
                              sql.Dialect().AddDays(sql.Dialect().DateArg(QStringLiteral("P")),
                                                    QStringLiteral("-(COALESCE(l.GRACEDAYS, 0) + 1)")),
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
        sql.Exec(QStringLiteral("UPDATE DAILY SET BALANCE = COALESCE(l.CURRENTPRINCIPALBALANCE$, 0) "
                                "FROM APPLIEDJOURNAL q JOIN LOANS l ON l.LOAN = q.LOAN "
                                "WHERE %1 AND DAILY.LOAN = q.LOAN AND DAILY.TRANSACTIONDATE = q.TRANSACTIONDATE "
                                "AND DAILY.TRANSACTIONCODE = q.TRANSACTIONCODE "
                                "AND DAILY.TRANSACTIONNUMBER = q.TRANSACTIONNUMBER")
                     .arg(balanceLeft));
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
