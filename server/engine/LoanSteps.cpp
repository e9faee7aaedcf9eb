// The daily steps that work on the loans themselves: due dates and days
// late, rate changes, schedule payments, payoffs, late charges and interest.
#include "server/engine/Installments.h"
#include "server/engine/JournalSteps.h"
#include "server/engine/LateDays.h"
#include "server/engine/Steps.h"
#include "server/engine/StepScope.h"

#include "platform/db/ProcArgs.h"

namespace engine {
namespace {

// A loan column of ALIAS in cents, a missing value as 0.
QString CentsOf(const EngineSql& sql, const QString& alias, const char* column)
{
    return sql.Dialect().Cents(QStringLiteral("COALESCE(%1.%2, 0)").arg(alias, QLatin1String(column)));
}

const QString kP = QStringLiteral("P");
const QString kPrev = QStringLiteral("PREV");

Bindings DayBindings(const QDate& day)
{
    return {{kP, DateValue(day)}, {kPrev, DateValue(day.addDays(-1))}};
}

QDate ProcessDay(const db::ProcArgs& args, const char* procedure)
{
    return RequiredDate(args, QString::fromLatin1(procedure), QStringLiteral("PROCESSDAY"));
}

// The day a loan was last brought up to: its last run, else its note date,
// else the day before the run.
QString LastDay(const EngineSql& sql, const QString& l)
{
    return QStringLiteral("COALESCE(%1.LASTUPDATEDATE, %1.NOTEDATE, %2)").arg(l, sql.Dialect().DateArg(kPrev));
}

QString IsVariableRate(const QString& l)
{
    return QStringLiteral("UPPER(TRIM(COALESCE(%1.RATETYPECODE, ''))) = 'V'").arg(l);
}

// The interest day basis: BASIS when above 0, else the "QVX" system
// parameters' INTERESTDAYS, else 365.
int InterestDayBasis(const EngineSql& sql, int basis)
{
    return basis > 0 ? basis : SystemInterestDays(sql);
}

// The share of a year that DAYS days ending with THROUGH make up, its
// values added to BINDINGS. On 360 days a month is a twelfth of the year
// whatever its length, each of its days 1/12 / its days; days within
// THROUGH's month (a daily run's) are worked out from the bound month alone.
QString YearShare(const EngineSql& sql, int basis, const QDate& through, const QString& days, Bindings& bindings)
{
    if (basis != 360) {
        bindings.push_back({QStringLiteral("BASIS"), double(basis)});
        return QStringLiteral("%1 / %2").arg(days, sql.Dialect().FloatArg(QStringLiteral("BASIS")));
    }
    const db::Dialect& dialect = sql.Dialect();
    bindings.push_back({QStringLiteral("DAYOFMONTH"), through.day()});
    bindings.push_back({QStringLiteral("MONTHDAYS"), double(through.daysInMonth())});
    bindings.push_back({QStringLiteral("THROUGH"), DateValue(through)});
    return QStringLiteral("(CASE WHEN %1 <= %2 THEN %1 / %3 / 12.0 ELSE %4 END)")
        .arg(days, dialect.IntArg(QStringLiteral("DAYOFMONTH")), dialect.FloatArg(QStringLiteral("MONTHDAYS")),
             YearShareBetween(dialect, basis, dialect.AddDays(dialect.DateArg(QStringLiteral("THROUGH")), QStringLiteral("-(%1)").arg(days)),
                              dialect.DateArg(QStringLiteral("THROUGH"))));
}

// The interest of PRINCIPAL at RATE % for DAYS days making SHARE of a year.
QString Accrual(const QString& principal, const QString& rate, const QString& days, const QString& share)
{
    return QStringLiteral("CASE WHEN %1 > 0 AND %2 > 0 AND %3 > 0 THEN %1 * %2 / 100.0 * %4 ELSE 0 END")
        .arg(principal, rate, days, share);
}

} // namespace

QString YearShareBetween(const db::Dialect& dialect, int basis, const QString& from, const QString& through)
{
    if (basis != 360) return QStringLiteral("%1 / %2.0").arg(dialect.DaysBetween(through, from)).arg(basis);
    // A month's days make up a twelfth however many they are: the months
    // between, plus the part of THROUGH's month, less the part of FROM's.
    return QStringLiteral("((%1 - %2) + %3 * 1.0 / %4 - %5 * 1.0 / %6) / 12.0")
        .arg(dialect.YearMonthIndex(through), dialect.YearMonthIndex(from), dialect.DayOf(through),
             dialect.LastDayOfMonth(through), dialect.DayOf(from), dialect.LastDayOfMonth(from));
}

void AccrueThroughDayBefore(const EngineSql& sql, const QDate& day)
{
    const QDate before = day.addDays(-1);
    Bindings bindings = DayBindings(day);
    const QString prev = sql.Dialect().DateArg(kPrev);
    const QString days = sql.Dialect().DaysBetween(prev, LastDay(sql, QStringLiteral("LOANS")));
    const QString owed =
        QStringLiteral("(COALESCE(LOANS.CURRENTPRINCIPALBALANCE$, 0) - %1 - COALESCE((SELECT f.FEES FROM LOANFEES f "
                       "WHERE f.LOAN = LOANS.LOAN), 0))")
            .arg(sql.Dialect().Greatest(QStringLiteral("COALESCE(LOANS.CURRENTLATEDUE$, 0)"), QStringLiteral("0")));
    const QString share = YearShare(sql, InterestDayBasis(sql, 0), before, days, bindings);
    const QString behind =
        QStringLiteral("LOANS.LOAN IN (SELECT q.LOAN FROM APPLIEDJOURNAL q WHERE q.MARKED = 0) AND %1 AND %2 < %3 "
                       "AND NOT EXISTS (SELECT 1 FROM LOANACCRUEDTO a WHERE a.LOAN = LOANS.LOAN AND a.PROCESSDATE = %4)")
            .arg(EligibleLoan(sql, QStringLiteral("LOANS")), LastDay(sql, QStringLiteral("LOANS")), prev,
                 sql.Dialect().DateArg(kP));
    if (sql.Exec(QStringLiteral("UPDATE LOANS SET CURRENTINTERESTACCRUED$ = COALESCE(CURRENTINTERESTACCRUED$, 0) + %1 "
                                "WHERE %2")
                     .arg(Accrual(owed, QStringLiteral("COALESCE(LOANS.CURRENTINTERESTRATE, LOANS.NOTERATE, 0)"), days,
                                  share),
                          behind),
                 bindings) == 0)
        return;
    sql.Exec(QStringLiteral("INSERT INTO LOANACCRUEDTO (LOAN, PROCESSDATE, ACCRUEDTO) SELECT LOANS.LOAN, %1, %2 "
                            "FROM LOANS WHERE %3")
                 .arg(sql.Dialect().DateArg(kP), prev, behind),
             bindings);
}

// Due date changes ("25"): the new due date travels in the row's
// TRANSACTIONDATE; of several, the one entered last wins. (DAYINTER counts
// the days late from the due date in its pass over every open loan.)
void DayDue(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = ProcessDay(args, "DAYDUE");
    StepScope scope(database, args, QStringLiteral("DAYDUE"));
    const EngineSql& sql = scope.Sql();
    ApplyJournalStep(sql, day, QStringLiteral("%1.TRANSACTIONCODE = '25'"), {}, Completion::None, [&] {
        sql.Exec(QStringLiteral("UPDATE LOANS SET CURRENTDUEDATE = s.NEWDATE "
                                "FROM (SELECT x.LOAN, MAX(x.TRANSACTIONDATE) AS NEWDATE "
                                "FROM (SELECT d.LOAN, d.TRANSACTIONDATE, d.ENTRYDATE, "
                                "MAX(d.ENTRYDATE) OVER (PARTITION BY d.LOAN) AS LASTENTRY "
                                "FROM %1 WHERE q.MARKED = 0) x "
                                "WHERE x.LASTENTRY IS NULL OR x.ENTRYDATE = x.LASTENTRY GROUP BY x.LOAN) s "
                                "WHERE LOANS.LOAN = s.LOAN AND LOANS.PAYOFFDATE IS NULL")
                     .arg(QString::fromLatin1(kStepRows)));
    });
    scope.Done();
}

// Variable-rate loans ("V") take the rate of their index that began since
// their last run (the newest row not marked "N" in APPLYSTATUS) plus their
// margin. The change is held within ANNUALCAP of the current rate and the
// rate within LIFETIMECAP of the note rate (a cap of 0 holds nothing), and
// never below 0.
void DayRates(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = ProcessDay(args, "DAYRATES");
    StepScope scope(database, args, QStringLiteral("DAYRATES"));
    const EngineSql& sql = scope.Sql();
    const QString p = sql.Dialect().DateArg(kP);
    const QString raw = QStringLiteral("(COALESCE(r.ANNUALRATE, 0) + COALESCE(l.RATEMARGIN, 0))");
    const QString note = QStringLiteral("COALESCE(l.NOTERATE, 0)");
    const QString lifetime =
        QStringLiteral("CASE WHEN COALESCE(l.LIFETIMECAP, 0) > 0 THEN %1 ELSE %2 END")
            .arg(sql.Dialect().Greatest(sql.Dialect().Least(raw, note + QStringLiteral(" + l.LIFETIMECAP")), note + QStringLiteral(" - l.LIFETIMECAP")),
                 raw);
    const QString current = QStringLiteral("COALESCE(l.CURRENTINTERESTRATE, l.NOTERATE, 0)");
    const QString annual =
        QStringLiteral("CASE WHEN COALESCE(l.ANNUALCAP, 0) > 0 THEN %1 ELSE %2 END")
            .arg(sql.Dialect().Greatest(sql.Dialect().Least(lifetime, current + QStringLiteral(" + l.ANNUALCAP")),
                         current + QStringLiteral(" - l.ANNUALCAP")),
                 lifetime);
    // The rates begun by the day find their loans: with none, nothing moves.
    if (!sql.AnyRow(QStringLiteral("RATES r WHERE r.BEGINDATE <= %1").arg(p), DayBindings(day))) {
        scope.Done();
        return;
    }
    sql.Exec(QStringLiteral("UPDATE LOANS SET CURRENTINTERESTRATE = s.NEWRATE "
                            // From the rates (few begin on any day), each
                            // finding its loans by IX_LOANS_RATEINDEXCODE
                            // (SQLite keeps a CROSS JOIN's order).
                            "FROM (SELECT l.LOAN, %1 AS NEWRATE FROM RATES r CROSS JOIN LOANS l "
                            "WHERE l.RATEINDEXCODE = r.RATEINDEXCODE "
                            "AND %2 AND %3 AND r.BEGINDATE <= %4 AND r.BEGINDATE > %5 "
                            "AND COALESCE(r.APPLYSTATUS, 'Y') <> 'N' "
                            "AND r.BEGINDATE = (SELECT MAX(r2.BEGINDATE) FROM RATES r2 "
                            "WHERE r2.RATEINDEXCODE = r.RATEINDEXCODE AND r2.BEGINDATE <= %4 "
                            "AND COALESCE(r2.APPLYSTATUS, 'Y') <> 'N')) s "
                            "WHERE LOANS.LOAN = s.LOAN AND %6")
                 .arg(sql.Dialect().Greatest(annual, QStringLiteral("0")), EligibleLoan(sql, QStringLiteral("l")),
                      IsVariableRate(QStringLiteral("l")), p, LastDay(sql, QStringLiteral("l")),
                      sql.Dialect().Differs(QStringLiteral("CURRENTINTERESTRATE"), QStringLiteral("s.NEWRATE"))),
             DayBindings(day));
    scope.Done();
}

// Each installment is the payment of the schedule phase in effect on its due
// date, from the time it is the current installment: once the due date moves
// into a phase, PAYMENTAMOUNT$ is that phase's payment, keeping what the
// installment due has already received, so a payment of the new amount pays
// the new installment whole. On a loan's payment day (TODAY is the day of
// month; on the month's last day also the payment days the month does not
// have) a phase rate above 0 in effect that day becomes the current rate of a
// loan that is not variable-rate.
void DayPay(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = ProcessDay(args, "DAYPAY");
    StepScope scope(database, args, QStringLiteral("DAYPAY"));
    // The replay passes the note's day in every pass: one loan takes the day
    // of month from its processing day.
    const int dayOfMonth =
        (!scope.OneLoan() && args.Has(QStringLiteral("TODAY")) && !args.IsNull(QStringLiteral("TODAY")))
            ? args.AsInteger(QStringLiteral("TODAY"))
            : day.day();
    const EngineSql& sql = scope.Sql();
    const QString p = sql.Dialect().DateArg(kP);
    const QString inEffect = QStringLiteral("%1.BEGINDATE <= %2 AND (%1.ENDDATE IS NULL OR %1.ENDDATE >= %2)");
    Bindings bindings = DayBindings(day);
    bindings.push_back({QStringLiteral("TODAY"), dayOfMonth});
    bindings.push_back({QStringLiteral("ISLAST"), dayOfMonth >= day.daysInMonth() ? 1 : 0});
    const QString due = QStringLiteral("l.CURRENTDUEDATE");
    // Both statements read the loans from their schedules' phases of a
    // payment: with none there is nothing to do (PostgreSQL spends some 30 ms
    // planning the first statement alone, a fixed cost of every run).
    if (!sql.AnyRow(QStringLiteral("SCHEDULE sc WHERE sc.PAYMENTAMOUNT$ > 0%1").arg(sql.LoanFilter(QStringLiteral("sc"))))) {
        scope.Done();
        return;
    }
    sql.Exec(QStringLiteral(
                 "UPDATE LOANS SET PAYMENTAMOUNT$ = s.NEWPMT, "
                 "CURRENTPAYMENTDUE$ = (CASE WHEN s.NEWPMT - s.RECEIVED > 0 THEN s.NEWPMT - s.RECEIVED ELSE s.NEWPMT END) "
                 "+ s.LATER * s.NEWPMT "
                 "FROM (SELECT l.LOAN, sc.PAYMENTAMOUNT$ AS NEWPMT, "
                 "CASE WHEN l.PAYMENTAMOUNT$ > 0 THEN l.PAYMENTAMOUNT$ - %4 ELSE 0 END AS RECEIVED, "
                 "CASE WHEN l.PAYMENTAMOUNT$ > 0 AND l.CURRENTPAYMENTDUE$ > 0 THEN %5 ELSE 0 END AS LATER "
                 // From the schedules (few loans have one), each finding its loan.
                 "FROM SCHEDULE sc CROSS JOIN LOANS l "
                 "WHERE sc.LOAN = l.LOAN AND %1 AND l.CURRENTDUEDATE IS NOT NULL AND %2 AND sc.PAYMENTAMOUNT$ > 0 "
                 "AND sc.PHASE = (SELECT MAX(s2.PHASE) FROM SCHEDULE s2 WHERE s2.LOAN = l.LOAN AND %3)) s "
                 "WHERE LOANS.LOAN = s.LOAN AND %6")
                 .arg(EligibleLoan(sql, QStringLiteral("l")), inEffect.arg(QStringLiteral("sc"), due),
                      inEffect.arg(QStringLiteral("s2"), due), OwedOnCurrent(sql, QStringLiteral("l")),
                      LaterThanCurrent(sql, QStringLiteral("l")),
                      sql.Dialect().Differs(QStringLiteral("PAYMENTAMOUNT$"), QStringLiteral("s.NEWPMT"))),
             bindings);
    sql.Exec(QStringLiteral(
                 "UPDATE LOANS SET CURRENTINTERESTRATE = s.NEWRATE "
                 "FROM (SELECT l.LOAN, COALESCE(sc.INTERESTRATE, 0) AS NEWRATE "
                 "FROM SCHEDULE sc CROSS JOIN LOANS l "
                 "WHERE sc.LOAN = l.LOAN AND %2 AND (l.PAYMENTDAY = %3 OR (%4 = 1 AND l.PAYMENTDAY > %3)) AND %5 "
                 "AND sc.PAYMENTAMOUNT$ > 0 "
                 "AND sc.PHASE = (SELECT MAX(s2.PHASE) FROM SCHEDULE s2 WHERE s2.LOAN = l.LOAN AND %6)) s "
                 "WHERE LOANS.LOAN = s.LOAN AND s.NEWRATE > 0 AND NOT (%1) AND %7")
                 .arg(IsVariableRate(QStringLiteral("LOANS")), EligibleLoan(sql, QStringLiteral("l")),
                      sql.Dialect().IntArg(QStringLiteral("TODAY")), sql.Dialect().IntArg(QStringLiteral("ISLAST")),
                      inEffect.arg(QStringLiteral("sc"), p), inEffect.arg(QStringLiteral("s2"), p),
                      sql.Dialect().Differs(QStringLiteral("CURRENTINTERESTRATE"), QStringLiteral("s.NEWRATE"))),
             bindings);
    scope.Done();
}

// A loan is closed by a payoff ("99", but one that takes a payoff back) DAY99
// has applied, or when the rows applied in this run bring it to zero or below
// (principal balance 0 or less, accrued interest and late charge due 0, in
// cents; an overpayment owed back first): PAYOFFDATE is the payoff's date
// (else the date of the last row applied), every balance and amount due is
// zero, and it is billed, charged and accrued no more.
void DayOff(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = ProcessDay(args, "DAYOFF");
    StepScope scope(database, args, QStringLiteral("DAYOFF"));
    const EngineSql& sql = scope.Sql();
    const QString p = sql.Dialect().DateArg(kP);
    // Rows that brought the principal balance below 0 in cents, with no
    // interest or late charge owed, close the loan too: what was overpaid is
    // owed back by the engine's own "93", as an overpaid payoff's is.
    const QString overpaid =
        QStringLiteral("SELECT l.LOAN, MAX(q.TRANSACTIONDATE) AS PAYDATE FROM APPLIEDJOURNAL q JOIN LOANS l ON l.LOAN = q.LOAN "
                       "WHERE q.MARKED = 1 AND q.PROCESSDATE = %1 AND q.TRANSACTIONCODE NOT IN ('00', '25', '26') AND %2 "
                       "AND COALESCE(l.CURRENTPRINCIPALBALANCE$, 0) < 0 AND %3 < 0 AND %4 = 0 AND %5 = 0 "
                       "GROUP BY l.LOAN HAVING MAX(CASE WHEN q.TRANSACTIONCODE = '99' THEN 1 ELSE 0 END) = 0")
            .arg(p, EligibleLoan(sql, QStringLiteral("l")),
                 CentsOf(sql, QStringLiteral("l"), "CURRENTPRINCIPALBALANCE$"),
                 CentsOf(sql, QStringLiteral("l"), "CURRENTINTERESTACCRUED$"),
                 CentsOf(sql, QStringLiteral("l"), "CURRENTLATEDUE$"));
    if (sql.Scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) o").arg(overpaid), {{kP, DateValue(day)}}).toInt() > 0)
        WriteOffWhatIsLeft(sql, day, overpaid);
    sql.Exec(QStringLiteral("UPDATE LOANS SET PAYOFFDATE = s.PAYDATE, CURRENTPRINCIPALBALANCE$ = 0, "
                            "CURRENTINTERESTACCRUED$ = 0, CURRENTLATEDUE$ = 0, CURRENTPAYMENTDUE$ = 0, "
                            "CURRENTPRINCIPALDUE$ = 0, CURRENTINTERESTDUE$ = 0, CURRENTDAYSLATE = 0, "
                            "LASTUPDATEDATE = %1 "
                            "FROM (SELECT q.LOAN, COALESCE(MAX(CASE WHEN q.PAYOFF = 1 THEN q.TRANSACTIONDATE END), "
                            "MAX(q.TRANSACTIONDATE)) AS PAYDATE, MAX(q.PAYOFF) AS PAIDOFF "
                            // Only a "99" looks its journal row up (a take-back is no payoff).
                            "FROM (SELECT q.LOAN, q.TRANSACTIONDATE, CASE WHEN q.TRANSACTIONCODE <> '99' THEN 0 "
                            "WHEN EXISTS (SELECT 1 FROM DAILY d WHERE d.LOAN = q.LOAN AND d.TRANSACTIONDATE = q.TRANSACTIONDATE "
                            "AND d.TRANSACTIONCODE = q.TRANSACTIONCODE AND d.TRANSACTIONNUMBER = q.TRANSACTIONNUMBER AND %6) "
                            "THEN 0 ELSE 1 END AS PAYOFF FROM APPLIEDJOURNAL q WHERE q.MARKED = 1 AND q.PROCESSDATE = %1 "
                            "AND q.TRANSACTIONCODE NOT IN ('00', '25', '26')) q GROUP BY q.LOAN) s "
                            // A balance of a cent or more first, so that the day's
                            // payments do not round three figures each.
                            "WHERE LOANS.LOAN = s.LOAN AND %2 AND (s.PAIDOFF = 1 OR "
                            "(ABS(COALESCE(LOANS.CURRENTPRINCIPALBALANCE$, 0)) < 0.01 AND %3 = 0 AND %4 = 0 AND %5 = 0))")
                 .arg(p, EligibleLoan(sql, QStringLiteral("LOANS")),
                      CentsOf(sql, QStringLiteral("LOANS"), "CURRENTPRINCIPALBALANCE$"),
                      CentsOf(sql, QStringLiteral("LOANS"), "CURRENTINTERESTACCRUED$"),
                      CentsOf(sql, QStringLiteral("LOANS"), "CURRENTLATEDUE$"),
                      PayoffTakenBack(QStringLiteral("d"))),
             {{kP, DateValue(day)}});
    sql.Exec(QStringLiteral("DELETE FROM LOANFEES WHERE EXISTS (SELECT 1 FROM LOANS l "
                            "WHERE l.LOAN = LOANFEES.LOAN AND l.PAYOFFDATE IS NOT NULL)"));
    scope.Done();
}

// Late charges: an installment unpaid GRACEDAYS days after it fell due is
// charged once, on the first run past its grace days, with the loan's terms
// ("P": LATECHARGE percent of the payment amount, "F": LATECHARGE dollars).
// The charge is written to the journal as an assessment ("10", money type
// "J") dated the processing day, which DAY10 then applies.
void DayLate(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = ProcessDay(args, "DAYLATE");
    StepScope scope(database, args, QStringLiteral("DAYLATE"));
    const EngineSql& sql = scope.Sql();
    const QString p = sql.Dialect().DateArg(kP);
    const QString grace = QStringLiteral("-(COALESCE(l.GRACEDAYS, 0) + 1)");
    // Installments due from the due date through X whose grace has run out by X + grace + 1.
    // (None falls due after the maturity date.)
    auto installmentsThrough = [&](const QString& x) {
        return InstallmentsThrough(sql, QStringLiteral("l"), QStringLiteral("l.CURRENTDUEDATE"),
                                   NotAfterMaturity(sql, QStringLiteral("l"), x));
    };
    // The installments as they stood before the day's payments: one unpaid at
    // the end of its late date is charged even when a payment arrives today.
    // The loans the payments moved (LOANDUEBEFORE, only those whose late date
    // has ended) are counted, and from the due date and amount due kept
    // there: the loans are read through a layer that puts those in place of
    // their own (setting the loans back and forward again wrote each of them
    // twice more and called the late-day trigger both times).
    const bool keptBefore =
        sql.AnyRow(QStringLiteral("LOANDUEBEFORE b WHERE b.PROCESSDATE = %1").arg(p), {{kP, DateValue(day)}});
    const QString loans =
        keptBefore ? QStringLiteral("(SELECT x.LOAN, x.NOTEDATE, x.LASTUPDATEDATE, x.PAYOFFDATE, x.MATURITYDATE, "
                                    "x.PAYMENTFREQUENCYCODE, x.PAYMENTDAY, x.PAYMENTAMOUNT$, x.GRACEDAYS, x.LATECHARGE, "
                                    "x.LATECHARGETYPECODE, COALESCE(b.DUEDATE, x.CURRENTDUEDATE) AS CURRENTDUEDATE, "
                                    "COALESCE(b.DUEAMOUNT, x.CURRENTPAYMENTDUE$) AS CURRENTPAYMENTDUE$ "
                                    "FROM LOANS x LEFT JOIN LOANDUEBEFORE b ON b.LOAN = x.LOAN AND b.PROCESSDATE = %1)")
                         .arg(p)
                   : QStringLiteral("LOANS");
    // The loans counted: those whose day in LOANLATEDAY has come, and those
    // kept. PostgreSQL finds the two sets apart (ComeOrKeptLateDays); SQLite
    // takes each half of the one condition by its own index already, in
    // fewer instructions than through the union.
    const QString kept = QStringLiteral("SELECT b.LOAN FROM LOANDUEBEFORE b WHERE b.PROCESSDATE = %1").arg(p);
    const bool apart = keptBefore && sql.Postgres();
    const QString countedDays = apart ? ComeOrKeptLateDays(sql, kept) : QStringLiteral("LOANLATEDAY n");
    const QString countedRows = apart        ? QStringLiteral("1 = 1")
                                : keptBefore ? QStringLiteral("(%1 OR n.LOAN IN (%2))").arg(MayRunOutOfGrace(sql, QStringLiteral("n")), kept)
                                             : MayRunOutOfGrace(sql, QStringLiteral("n"));
    const QString nowLate = installmentsThrough(sql.Dialect().AddDays(p, grace));
    const QString beforeLate = installmentsThrough(sql.Dialect().AddDays(LastDay(sql, QStringLiteral("l")), grace));
    // "F": LATECHARGE dollars an installment; "P": LATECHARGE % of what is
    // unpaid of each installment that ran out of grace: of the oldest, what
    // is owed on it (all the last one owes), of a later one its payment.
    const QString charge = QStringLiteral(
        "CASE WHEN t.NOWLATE <= t.BEFORELATE THEN 0 WHEN t.CHARGETYPE = 'F' THEN (t.NOWLATE - t.BEFORELATE) * t.CHARGE "
        "WHEN t.CHARGETYPE = 'P' THEN t.CHARGE * ((CASE WHEN t.BEFORELATE = 0 THEN t.OWED ELSE t.PMT END) "
        "+ (t.NOWLATE - t.BEFORELATE - 1) * t.PMT) / 100.0 ELSE 0 END");
    const QString terms =
        QStringLiteral("UPPER(TRIM(COALESCE(l.LATECHARGETYPECODE, ''))) AS CHARGETYPE, COALESCE(l.LATECHARGE, 0) AS CHARGE, "
                       "COALESCE(l.PAYMENTAMOUNT$, 0) AS PMT, %1 AS OWED")
            .arg(OwedOnCurrent(sql, QStringLiteral("l")));
    // Only the loans whose day in LOANLATEDAY has come are counted
    // (LateDays.h), by its index. Of those, a cheap necessary condition
    // first: a monthly loan brought up to
    // yesterday runs out of grace today only when today less its grace days
    // and one is one of its due days. Other loans are counted in full.
    const QString lateDay = sql.Dialect().AddDays(p, grace);
    const QString mayRunOut =
        QStringLiteral("(l.LASTUPDATEDATE IS NULL OR l.LASTUPDATEDATE <> %1 "
                       "OR UPPER(TRIM(COALESCE(l.PAYMENTFREQUENCYCODE, ''))) <> 'M' OR %2 = %3)")
            .arg(sql.Dialect().DateArg(kPrev), sql.Dialect().DayOf(lateDay),
                 sql.Dialect().Least(DueDay(sql, QStringLiteral("l")), sql.Dialect().LastDayOfMonth(lateDay)));
    // Only the loans whose day in LOANLATEDAY has come are read: on a day
    // none has (found by its index alone), the charges' statements are not
    // run (PostgreSQL plans each for some 20 ms, a fixed cost of every run).
    const QString counted =
        LateDayRows(sql, countedRows, loans, QStringLiteral("l"), QStringLiteral("l.LOAN = n.LOAN"), countedDays);
    const QString anyDayCome = QStringLiteral("LOANLATEDAY n WHERE %1%2")
                                   .arg(MayRunOutOfGrace(sql, QStringLiteral("n")), sql.LoanFilter(QStringLiteral("n")));
    if (keptBefore || sql.AnyRow(anyDayCome, DayBindings(day))) {
        // The charges are worked out once (materialized), then rounded to cents.
        // Each takes the number after the day's "10" rows of its loan, found in
        // one pass over the day's rows (m) and all joined before the first row
        // is written (the sort takes every row first): PostgreSQL inserts while
        // it reads, and a look-up per charge walked the day's index entries
        // again, the charges already written among them (0.3 s a day for 3,500
        // charges).
        sql.Exec(QStringLiteral(
                     "WITH u AS MATERIALIZED (SELECT t.LOAN, %4 AS RAW "
                     "FROM (SELECT l.LOAN, %2 AS NOWLATE, %3 AS BEFORELATE, %10 "
                     "FROM %9 "
                     "AND %5 AND l.CURRENTDUEDATE IS NOT NULL AND l.CURRENTDUEDATE <= %6 AND %8) t), "
                     "s AS MATERIALIZED (SELECT u.LOAN, %7 AS AMT FROM u WHERE u.RAW > 0), "
                     "m AS MATERIALIZED (SELECT x.LOAN, MAX(x.TRANSACTIONNUMBER) AS LASTNUMBER FROM DAILY x "
                     "WHERE x.TRANSACTIONDATE = %1 AND x.TRANSACTIONCODE = '10' GROUP BY x.LOAN) "
                     "INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, MONEYTYPECODE, "
                     "TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE) "
                     "SELECT s.LOAN, %1, '10', COALESCE(m.LASTNUMBER, 0) + 1, "
                     "'J', s.AMT, s.AMT, 0, s.AMT, %1 FROM s LEFT JOIN m ON m.LOAN = s.LOAN WHERE s.AMT > 0 "
                     "ORDER BY s.LOAN")
                     .arg(p, nowLate, beforeLate, charge, EligibleLoan(sql, QStringLiteral("l")), sql.Dialect().AddDays(p, grace),
                          sql.Dialect().Cents(QStringLiteral("u.RAW")), mayRunOut,
                          counted)
                     .arg(terms),
                 DayBindings(day));
        // The charges are the run's own rows: it applies them (DAY10). They are
        // the loans counted: each is read by its key from them (a loan charged
        // on the day keeps the day as its next one until the step ends).
        AddToDayJournal(sql, day,
                        // (The loan's pending rows: PostgreSQL, finding few rows of the day, would read
                        // every row of the day for each loan.)
                        QStringLiteral("SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER FROM %2 "
                                       "AND d.TRANSACTIONDATE = %1 AND d.TRANSACTIONCODE = '10' AND d.EMPLOYEEID IS NULL "
                                       "AND d.MONEYTYPECODE = 'J' AND d.ENTRYDATE = %1")
                            .arg(p, LateDayRows(sql, countedRows, QStringLiteral("DAILY"), QStringLiteral("d"),
                                                QStringLiteral("d.LOAN = n.LOAN AND d.BALANCE IS NULL"), countedDays)));
    }
    sql.Exec(QStringLiteral("DELETE FROM LOANDUEBEFORE"));
    // The loans counted take their next day from their due dates as they now stand.
    if (sql.AnyRow(anyDayCome, DayBindings(day))) RenewLateDays(sql, day);
    scope.Done();
}

// Interest accrues on the principal owed (the principal balance less the
// late charges and fees it carries), at the current rate (the note rate
// while none is set), for each day since the loan's last run, on a year of
// INTERESTDAYS days (360 or 365; when not given, the "QVX" system
// parameters' INTERESTDAYS, else 365): actual/365, or on 360 a twelfth of the
// year's rate per month spread over the month's days. The loan is then up to
// date: LASTUPDATEDATE is the processing day, its amounts due and days late
// those of the day.
void DayInter(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = ProcessDay(args, "DAYINTER");
    StepScope scope(database, args, QStringLiteral("DAYINTER"));
    const EngineSql& sql = scope.Sql();
    const int basis =
        InterestDayBasis(sql, args.Has(QStringLiteral("INTERESTDAYS")) ? args.AsInteger(QStringLiteral("INTERESTDAYS")) : 0);
    const QString p = sql.Dialect().DateArg(kP);
    const QString principal =
        QStringLiteral("(COALESCE(LOANS.CURRENTPRINCIPALBALANCE$, 0) - %1)")
            .arg(sql.Dialect().Greatest(QStringLiteral("COALESCE(LOANS.CURRENTLATEDUE$, 0)"), QStringLiteral("0")));
    const QString days = QStringLiteral("b.DAYS");
    Bindings bindings = DayBindings(day);
    // The share of a year the days since the last run make up.
    const QString share = YearShare(sql, basis, day, days, bindings);
    const QString plain = Accrual(QStringLiteral("b.PRIN"), QStringLiteral("b.RATE"), days, share);
    // The few loans that carry fees accrue on the principal owed without
    // them: taken off first what the plain accrual adds for them.
    const QString withoutFees = Accrual(QStringLiteral("(b.PRIN - b.FEES)"), QStringLiteral("b.RATE"), days, share);
    // A loan whose payments were split today against the interest through
    // yesterday (AccrueThroughDayBefore) accrues from there.
    const bool anyAccruedAhead = sql.AnyRow(QStringLiteral("LOANACCRUEDTO"));
    const QString since =
        anyAccruedAhead ? QStringLiteral("COALESCE((SELECT a.ACCRUEDTO FROM LOANACCRUEDTO a WHERE a.LOAN = LOANS.LOAN "
                                         "AND a.PROCESSDATE = %1), %2)")
                              .arg(p, LastDay(sql, QStringLiteral("LOANS")))
                        : LastDay(sql, QStringLiteral("LOANS"));
    // One pass over the open loans: each loan's new figures are one row of a
    // subquery of its own, in layers that each work a figure out once (LIMIT
    // 1 keeps the databases from folding a layer into the next, which would
    // repeat its expressions): the loan's terms and the amount now due as of
    // the day (the installments due through it) with the days late, counted
    // from the due date the day's steps left; the day's accrual; then the
    // interest due, the accrued interest in cents at most the amount due, and
    // the principal due, the rest. A single-table update with no join costs
    // little more than writing the rows.
    const QString late = QStringLiteral("CASE WHEN LOANS.CURRENTDUEDATE IS NULL OR LOANS.CURRENTDUEDATE >= %1 THEN 0 ELSE %2 END")
                             .arg(p, sql.Dialect().DaysBetween(p, QStringLiteral("LOANS.CURRENTDUEDATE")));
    const QString due = AmountDue(sql, QStringLiteral("LOANS"), p);
    const QString interestDue =
        sql.Dialect().Least(sql.Dialect().Greatest(sql.Dialect().Cents(QStringLiteral("a.ACCRUED")), QStringLiteral("0")),
                            QStringLiteral("a.DUE"));
    // What the loan owes (principal balance less late charge due, plus the
    // accrued interest in cents): its last installment, or all of it once
    // it has matured; no installment is more.
    const QString owed =
        sql.Dialect().Greatest(QStringLiteral("r.PRIN + %1").arg(sql.Dialect().Cents(QStringLiteral("r.ACCRUED"))),
                               QStringLiteral("0"));
    // Mostly no loan carries fees: then none is looked up for each loan.
    const bool anyFees = sql.AnyRow(QStringLiteral("LOANFEES WHERE FEES <> 0"));
    const QString fees = anyFees ? QStringLiteral("(SELECT f.FEES FROM LOANFEES f WHERE f.LOAN = LOANS.LOAN AND f.FEES <> 0)")
                                 : QStringLiteral("CAST(NULL AS DOUBLE PRECISION)");
    sql.Exec(QStringLiteral(
                 "UPDATE LOANS SET (CURRENTINTERESTACCRUED$, LASTUPDATEDATE, CURRENTPAYMENTDUE$, CURRENTINTERESTDUE$, "
                 "CURRENTPRINCIPALDUE$, CURRENTDAYSLATE) = (SELECT s.ACCRUED, %8, s.DUE, s.IDUE, s.DUE - s.IDUE, s.LATE "
                 "FROM (SELECT a.ACCRUED, a.DUE, a.LATE, %9 AS IDUE "
                 "FROM (SELECT r.ACCRUED, r.LATE, CASE WHEN r.LAST = 1 THEN %11 ELSE %12 END AS DUE "
                 "FROM (SELECT (CASE WHEN b.FEES IS NULL THEN b.ACC0 ELSE b.ACC0 - (%6) + (%7) END) + (%6) AS ACCRUED, "
                 "b.PRIN, b.DUE, b.LAST, b.LATE "
                 "FROM (SELECT COALESCE(LOANS.CURRENTINTERESTACCRUED$, 0) AS ACC0, %1 AS PRIN, "
                 "COALESCE(LOANS.CURRENTINTERESTRATE, LOANS.NOTERATE, 0) AS RATE, %2 AS DAYS, "
                 "%10 AS FEES, %3 AS DUE, %13 AS LAST, %4 AS LATE LIMIT 1) b LIMIT 1) r LIMIT 1) a LIMIT 1) s) "
                 "WHERE %5")
                 .arg(principal, sql.Dialect().DaysBetween(p, since), due, late,
                      EligibleLoan(sql, QStringLiteral("LOANS")), plain, withoutFees, p, interestDue)
                 .arg(fees, owed, sql.Dialect().Least(QStringLiteral("r.DUE"), owed),
                      ReachesLastInstallment(sql, QStringLiteral("LOANS"), p)),
             bindings);
    if (anyAccruedAhead)
        sql.Exec(QStringLiteral("DELETE FROM LOANACCRUEDTO WHERE PROCESSDATE <= %1%2").arg(p, sql.LoanFilter(QStringLiteral("LOANACCRUEDTO"))),
                 bindings);
    // A closed loan accrues nothing; one that had rows applied today is up to
    // the day all the same, so the day given again applies nothing more.
    // (From the day's applied rows: few, where the loans are many.)
    sql.Exec(QStringLiteral("UPDATE LOANS SET LASTUPDATEDATE = %1 WHERE LOAN IN (SELECT q.LOAN FROM APPLIEDJOURNAL q "
                            "WHERE q.PROCESSDATE = %1) AND PAYOFFDATE IS NOT NULL AND %2")
                 .arg(p, JournalLoan(sql, QStringLiteral("LOANS"))),
             bindings);
    scope.Done();
}

} // namespace engine
