#include "server/engine/Installments.h"

#include "server/engine/EngineSql.h"
#include "server/engine/InstallmentCalls.h"

#include <QStringList>
#include <QVariant>
#include <iterator>

namespace engine {

namespace {

// The loan's payment frequency in capitals; any code but these reads as
// monthly. The codes as loan entry stores them are matched first: UPPER costs
// PostgreSQL a conversion of its own per call, and the count of installments
// reads the frequency several times over every loan in each day's pass.
QString Frequency(const QString& l)
{
    return QStringLiteral("(CASE COALESCE(%1.PAYMENTFREQUENCYCODE, 'M') WHEN 'M' THEN 'M' WHEN 'W' THEN 'W' "
                          "WHEN 'B' THEN 'B' WHEN 'S' THEN 'S' WHEN 'Q' THEN 'Q' WHEN 'Y' THEN 'Y' "
                          "ELSE UPPER(COALESCE(%1.PAYMENTFREQUENCYCODE, 'M')) END)")
        .arg(l);
}

// Days between installments of a weekly or biweekly loan.
QString StepDays(const QString& frequency)
{
    return QStringLiteral("(CASE %1 WHEN 'W' THEN 7 ELSE 14 END)").arg(frequency);
}

// Months between installments of a monthly, quarterly or yearly loan.
QString StepMonths(const QString& frequency)
{
    return QStringLiteral("(CASE %1 WHEN 'Q' THEN 3 WHEN 'Y' THEN 12 ELSE 1 END)").arg(frequency);
}

// A semimonthly loan falls due twice a month, 15 days apart: on the day
// before the 16th that its payment day gives (the payment day itself, or 15
// days before it when it is later in the month), and 15 days after that,
// clamped to short months. (Taking the payment day and 15 days later as the
// pair would put both on the last day for a payment day at the month's end.)
QString FirstHalfDay(const EngineSql& sql, const QString& l)
{
    const QString day = QStringLiteral("(CASE WHEN COALESCE(%1.PAYMENTDAY, 0) BETWEEN 1 AND 31 THEN %1.PAYMENTDAY "
                                       "ELSE %2 END)")
                            .arg(l, sql.Dialect().DayOf(l + QStringLiteral(".CURRENTDUEDATE")));
    return QStringLiteral("(CASE WHEN %1 > 15 THEN %1 - 15 ELSE %1 END)").arg(day);
}

// The number of semimonthly due dates from a fixed origin through the day X:
// two per month before X's, and those of X's month on or before X.
QString HalfMonthIndex(const EngineSql& sql, const QString& l, const QString& x)
{
    const QString first = FirstHalfDay(sql, l);
    const QString day = sql.Dialect().DayOf(x);
    return QStringLiteral("(2 * %1 + (CASE WHEN %2 >= %3 THEN 1 ELSE 0 END) "
                          "+ (CASE WHEN %2 >= %4 THEN 1 ELSE 0 END))")
        .arg(sql.Dialect().YearMonthIndex(x), day, first,
             sql.Dialect().Least(QStringLiteral("%1 + 15").arg(first), sql.Dialect().LastDayOfMonth(x)));
}

// DUE moved by N semimonthly installments: the N-th due date after DUE, or
// before it when N is negative (DUE itself counted back when it is not one of
// the loan's days, as a first due date may be).
QString MoveHalfMonths(const EngineSql& sql, const QString& l, const QString& due, const QString& n)
{
    const QString first = FirstHalfDay(sql, l);
    const QString onDay = QStringLiteral("(%1 = %2 OR %1 = %3)")
                              .arg(sql.Dialect().DayOf(due), first,
                                   sql.Dialect().Least(QStringLiteral("%1 + 15").arg(first), sql.Dialect().LastDayOfMonth(due)));
    // The due date numbered T is in month (T - 1) / 2, its first half when
    // T - 1 is even.
    const QString t = QStringLiteral("(%1 + %2 - 1 + (CASE WHEN %2 < 0 AND NOT %3 THEN 1 ELSE 0 END))")
                          .arg(HalfMonthIndex(sql, l, due), n, onDay);
    return sql.Dialect().MonthDay(QStringLiteral("%1 / 2").arg(t), QStringLiteral("%1 + 15 * (%2 % 2)").arg(first, t));
}

// What a move or a count is for each kind of payment frequency F (an
// expression of the frequency code in capitals): by whole months (monthly,
// quarterly, yearly), by halves of a month (semimonthly), by days (weekly,
// biweekly); 0 first where ZEROWHEN holds, when it is given.
struct ByFrequency {
    QString zeroWhen, months, halves, days;
};

// The branches as a statement's CASE.
QString Branched(const QString& f, const ByFrequency& b)
{
    const QString zero = b.zeroWhen.isEmpty() ? QString() : QStringLiteral("WHEN %1 THEN 0 ").arg(b.zeroWhen);
    // The month steps first: most loans take them.
    return QStringLiteral("(CASE %5WHEN %1 NOT IN ('W', 'B', 'S') THEN %2 WHEN %1 = 'S' THEN %3 ELSE %4 END)")
        .arg(f, b.months, b.halves, b.days, zero);
}

// The due date DUE moved on by N installments.
ByFrequency MoveBy(const EngineSql& sql, const QString& l, const QString& due, const QString& n, const QString& f)
{
    const QString monthIndex =
        QStringLiteral("%1 + CAST((%2) * %3 AS INTEGER)").arg(sql.Dialect().YearMonthIndex(due), n, StepMonths(f));
    return {QString(), sql.Dialect().MonthDay(monthIndex, DueDay(sql, l)), MoveHalfMonths(sql, l, due, n),
            sql.Dialect().AddDays(due, QStringLiteral("(%1) * %2").arg(n, StepDays(f)))};
}

// The installments due from DUE through X, the installment of DUE itself
// counted (none when X is before DUE).
ByFrequency CountBy(const EngineSql& sql, const QString& l, const QString& due, const QString& x, const QString& f)
{
    // Monthly, quarterly, yearly: whole months from DUE to X, less one when X
    // has not yet reached the due day in its month, in whole steps.
    const QString months =
        QStringLiteral("%1 - %2 - (CASE WHEN %3 < %4 THEN 1 ELSE 0 END)")
            .arg(sql.Dialect().YearMonthIndex(x), sql.Dialect().YearMonthIndex(due), sql.Dialect().DayOf(x),
                 sql.Dialect().Least(DueDay(sql, l), sql.Dialect().LastDayOfMonth(x)));
    return {QStringLiteral("%1 < %2").arg(x, due),
            QStringLiteral("%1 / %2 + 1").arg(sql.Dialect().Greatest(months, QStringLiteral("0")), StepMonths(f)),
            // Semimonthly: the loan's due dates after DUE through X.
            QStringLiteral("%1 - %2 + 1").arg(HalfMonthIndex(sql, l, x), HalfMonthIndex(sql, l, due)),
            // Weekly and biweekly: whole steps of days from DUE to X.
            QStringLiteral("%1 / %2 + 1").arg(sql.Dialect().DaysBetween(x, due), StepDays(f))};
}

// The due date DUE moved on by N installments, worked out in the statement.
QString MovedDueDate(const EngineSql& sql, const QString& l, const QString& due, const QString& n)
{
    const QString f = Frequency(l);
    return Branched(f, MoveBy(sql, l, due, n, f));
}

// The installments due from DUE through X, worked out in the statement.
QString CountedThrough(const EngineSql& sql, const QString& l, const QString& due, const QString& x)
{
    const QString f = Frequency(l);
    return Branched(f, CountBy(sql, l, due, x, f));
}

// PostgreSQL: the two expressions above are functions of the database's own,
// made with the engine objects (EnsureInstallmentFunctions). Written out,
// the due date's move is some 17 KB of SQL and the count some 4 KB, which
// every statement holding them (the credit holds several) has parsed and
// planned again on each run; as a function the body is prepared once per
// connection and costs about what the expression costs a row. Each takes
// the loan's columns the expressions read as its first three parameters,
// named as the columns, so that the body works out the expressions' own
// parts over the function's name in place of the loan's alias (Body).
// SQLite's statements call the program's own functions of the same names
// (InstallmentCalls.h).
struct InstallmentFunction {
    const char* name;
    const char* parameters;  // after the loan's three
    const char* returns;
};
const InstallmentFunction kMoveFunction{kMoveDueDateCall, "DUE DATE, N INTEGER", "DATE"};
const InstallmentFunction kCountFunction{kInstallmentsCall, "DUE DATE, X DATE", "INTEGER"};

QString Call(const InstallmentFunction& f, const QString& l, const QString& a, const QString& b)
{
    return QStringLiteral("%1(%2.PAYMENTFREQUENCYCODE, %2.PAYMENTDAY, %2.CURRENTDUEDATE, %3, %4)")
        .arg(QLatin1String(f.name), l, a, b);
}

// The function's body: the expressions' branches one at a time. PL/pgSQL
// prepares an expression the first time it is reached on a connection: the
// move as one expression (some 20 KB) took some 10 ms more at a connection's
// first call than now, when only the branch a loan takes is prepared (that
// of months a few KB). Each branch is one statement, which a call costs
// apiece. The same arithmetic as the written-out expressions, which
// InstallmentsTest compares the functions with.
QString Body(const EngineSql& sql, const InstallmentFunction& f)
{
    const QString self = QLatin1String(f.name);
    const QString frequency = Frequency(self);
    const QString due = self + QStringLiteral(".DUE");
    const ByFrequency b = &f == &kMoveFunction
                              ? MoveBy(sql, self, due, self + QStringLiteral(".N"), frequency)
                              : CountBy(sql, self, due, self + QStringLiteral(".X"), frequency);
    const QString zero = b.zeroWhen.isEmpty() ? QString() : QStringLiteral("IF %1 THEN RETURN 0; END IF; ").arg(b.zeroWhen);
    return QStringLiteral("BEGIN %5IF %1 NOT IN ('W', 'B', 'S') THEN RETURN %2; END IF; "
                          "IF %1 = 'S' THEN RETURN %3; END IF; RETURN %4; END")
        .arg(frequency, b.months, b.halves, b.days, zero);
}

} // namespace

QString DueDay(const EngineSql& sql, const QString& l)
{
    // The due date keeps its day of month; a due date that a short month
    // moved back to its last day returns to the loan's payment day.
    const QString day = sql.Dialect().DayOf(l + QStringLiteral(".CURRENTDUEDATE"));
    return QStringLiteral("CASE WHEN COALESCE(%1.PAYMENTDAY, 0) > %2 AND %2 >= 28 THEN %1.PAYMENTDAY ELSE %2 END")
        .arg(l, day);
}

namespace {

// Whether a statement calls the functions: always on PostgreSQL; on SQLite
// where the program's own are added and the expression is not kept in the
// database (a trigger's body).
bool Calls(const EngineSql& sql, Kept kept)
{
    return sql.Postgres() || (kept == Kept::InStatement && InstallmentCallsAdded());
}

} // namespace

QString MoveDueDate(const EngineSql& sql, const QString& l, const QString& due, const QString& n, Kept kept)
{
    if (!Calls(sql, kept)) return MovedDueDate(sql, l, due, n);
    return Call(kMoveFunction, l, due, QStringLiteral("CAST(%1 AS INTEGER)").arg(n));
}

QString MoveDueDateInPlace(const EngineSql& sql, const QString& l, const QString& due, const QString& n)
{
    return MovedDueDate(sql, l, due, n);
}

QString InstallmentsThroughInPlace(const EngineSql& sql, const QString& l, const QString& due, const QString& x)
{
    return CountedThrough(sql, l, due, x);
}

QString InstallmentsThrough(const EngineSql& sql, const QString& l, const QString& due, const QString& x, Kept kept)
{
    if (!Calls(sql, kept)) return CountedThrough(sql, l, due, x);
    // A day before the due date counts none, without the call.
    return QStringLiteral("(CASE WHEN %1 < %2 THEN 0 ELSE %3 END)").arg(x, due, Call(kCountFunction, l, due, x));
}

void EnsureInstallmentFunctions(const EngineSql& sql)
{
    if (!sql.Postgres()) return;
    // Made again when either is missing or its body is not this program's
    // (an older program's expressions): looked up first, since a CREATE OR
    // REPLACE writes the catalog on every run.
    const InstallmentFunction* const functions[] = {&kMoveFunction, &kCountFunction};
    QStringList found;
    Bindings bound;
    for (const InstallmentFunction* f : functions) {
        const QString k = QString::number(bound.size());
        found << QStringLiteral("(p.proname = :NAME%1 AND p.prosrc = :BODY%1)").arg(k);
        bound.push_back({QStringLiteral("NAME") + k, QString::fromLatin1(f->name).toLower()});
        bound.push_back({QStringLiteral("BODY") + k, Body(sql, *f)});
    }
    const QVariant current =
        sql.Scalar(QStringLiteral("SELECT COUNT(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                  "WHERE n.nspname = current_schema() AND (%1)")
                       .arg(found.join(QStringLiteral(" OR "))),
                   bound);
    if (current.toInt() == int(std::size(functions))) return;
    for (const InstallmentFunction* f : functions)
        sql.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1(PAYMENTFREQUENCYCODE VARCHAR, PAYMENTDAY INTEGER, "
                                "CURRENTDUEDATE DATE, %2) RETURNS %3 LANGUAGE plpgsql STABLE PARALLEL SAFE "
                                "AS $body$%4$body$")
                     .arg(QLatin1String(f->name), QLatin1String(f->parameters), QLatin1String(f->returns), Body(sql, *f)));
}

QString LaterInstallments(const EngineSql& sql, const QString& l)
{
    // Half a cent keeps an amount of exactly k payments from reading as k + 1.
    return sql.Dialect().Greatest(QStringLiteral("0"),
                   sql.Dialect().Floor(QStringLiteral("((%1.CURRENTPAYMENTDUE$ - 0.005) / %1.PAYMENTAMOUNT$)").arg(l)));
}

QString OwedOnOldest(const EngineSql& sql, const QString& l)
{
    return QStringLiteral("(CASE WHEN COALESCE(%1.PAYMENTAMOUNT$, 0) <= 0 THEN COALESCE(%1.CURRENTPAYMENTDUE$, 0) "
                          "WHEN COALESCE(%1.CURRENTPAYMENTDUE$, 0) <= 0 THEN %1.PAYMENTAMOUNT$ "
                          "ELSE %1.CURRENTPAYMENTDUE$ - %1.PAYMENTAMOUNT$ * %2 END)")
        .arg(l, LaterInstallments(sql, l));
}

namespace {

// ReachesLastInstallment with the installments counted by COUNT
// (InstallmentsThrough, or CountedThrough written out).
using Count = QString (*)(const EngineSql&, const QString&, const QString&, const QString&);
QString Reaches(const EngineSql& sql, const QString& l, const QString& x, Count count)
{
    const QString due = l + QStringLiteral(".CURRENTDUEDATE");
    const QString maturity = l + QStringLiteral(".MATURITYDATE");
    // A loan whose maturity is more than a year past the due date and X
    // (most of them) is not counted: no installment steps more than a year.
    return QStringLiteral("(CASE WHEN %1 IS NULL OR %2 IS NULL OR %1 >= %3 THEN 0 WHEN %4 >= %5 THEN 1 ELSE 0 END)")
        .arg(maturity, due, sql.Dialect().AddDays(sql.Dialect().Greatest(due, x), QStringLiteral("400")),
             sql.Dialect().Greatest(count(sql, l, due, x), QStringLiteral("1")), count(sql, l, due, maturity));
}

// InstallmentsThrough in a statement.
QString CalledThrough(const EngineSql& sql, const QString& l, const QString& due, const QString& x)
{
    return InstallmentsThrough(sql, l, due, x);
}

} // namespace

QString ReachesLastInstallment(const EngineSql& sql, const QString& l, const QString& x)
{
    // Written out on PostgreSQL, as AmountDue's count: DAYINTER works it
    // out for every loan within a year of its maturity.
    return Reaches(sql, l, x, sql.Postgres() ? CountedThrough : CalledThrough);
}

QString NotAfterMaturity(const EngineSql& sql, const QString& l, const QString& x)
{
    return sql.Dialect().Least(x, QStringLiteral("COALESCE(%1.MATURITYDATE, %2)").arg(l, x));
}

QString OwedOnCurrent(const EngineSql& sql, const QString& l)
{
    return QStringLiteral("(CASE WHEN %1 = 1 THEN %2 ELSE %3 END)")
        .arg(Reaches(sql, l, l + QStringLiteral(".CURRENTDUEDATE"), CalledThrough),
             sql.Dialect().Greatest(QStringLiteral("COALESCE(%1.CURRENTPAYMENTDUE$, 0)").arg(l), QStringLiteral("0")),
             OwedOnOldest(sql, l));
}

QString LaterThanCurrent(const EngineSql& sql, const QString& l)
{
    return QStringLiteral("(CASE WHEN %1 = 1 THEN 0 ELSE %2 END)")
        .arg(Reaches(sql, l, l + QStringLiteral(".CURRENTDUEDATE"), CalledThrough), LaterInstallments(sql, l));
}

QString AmountDue(const EngineSql& sql, const QString& l, const QString& x, Kept kept)
{
    // SQLite's statements call the program's own function, which works the
    // expression below at once: interpreted, it took some 3,400
    // instructions a loan of DAYINTER's pass.
    if (!sql.Postgres() && Calls(sql, kept))
        return QStringLiteral("%1(%2.PAYMENTFREQUENCYCODE, %2.PAYMENTDAY, %2.CURRENTDUEDATE, %2.PAYMENTAMOUNT$, "
                              "%2.CURRENTPAYMENTDUE$, %3)")
            .arg(QLatin1String(kAmountDueCall), l, x);
    const QString due = l + QStringLiteral(".CURRENTDUEDATE");
    // Written out on PostgreSQL: DAYINTER counts the installments of nearly
    // every loan of a late book, and a call of its function costs some
    // 0.45 us a loan more than the expression (PostgreSQL 15, 100,000 loans:
    // 150 ms against 105), where writing it out costs the statement some
    // 4 KB.
    const QString count = CountedThrough(sql, l, due, x);
    const QString counted =
        QStringLiteral("(CASE WHEN COALESCE(%1.PAYMENTAMOUNT$, 0) > 0 AND %2 IS NOT NULL "
                       "THEN %3 + %1.PAYMENTAMOUNT$ * (%4 - 1) ELSE COALESCE(%1.CURRENTPAYMENTDUE$, 0) END)")
            .arg(l, due, OwedOnOldest(sql, l), sql.Dialect().Greatest(count, QStringLiteral("1")));
    // A loan whose next installment is not yet due owes what it owed, when
    // that is at most one payment: the count of installments would give the
    // very same amount, so it is not worked out.
    return QStringLiteral("CASE WHEN %1.PAYMENTAMOUNT$ > 0 AND %2 > %3 AND %1.CURRENTPAYMENTDUE$ > 0 "
                          "AND %1.CURRENTPAYMENTDUE$ <= %1.PAYMENTAMOUNT$ THEN %1.CURRENTPAYMENTDUE$ ELSE %4 END")
        .arg(l, due, x, counted);
}

} // namespace engine
