#include "server/engine/Installments.h"

#include "server/engine/EngineSql.h"

namespace engine {

QString DueDay(const EngineSql& sql, const QString& l)
{
    // The due date keeps its day of month; a due date that a short month
    // moved back to its last day returns to the loan's payment day.
    const QString day = sql.DayOf(l + QStringLiteral(".CURRENTDUEDATE"));
    return QStringLiteral("CASE WHEN COALESCE(%1.PAYMENTDAY, 0) > %2 AND %2 >= 28 THEN %1.PAYMENTDAY ELSE %2 END")
        .arg(l, day);
}

QString MoveDueDate(const EngineSql& sql, const QString& l, const QString& due, const QString& n)
{
    return sql.AddMonths(due, n, DueDay(sql, l));
}

QString InstallmentsThrough(const EngineSql& sql, const QString& l, const QString& due, const QString& x)
{
    // Whole months from DUE to X, less one when X has not yet reached the
    // due day in its month; the installment of DUE itself counts.
    return QStringLiteral("(CASE WHEN %1 < %2 THEN 0 ELSE %3 - %4 - (CASE WHEN %5 < %6 THEN 1 ELSE 0 END) + 1 END)")
        .arg(x, due, sql.YearMonthIndex(x), sql.YearMonthIndex(due), sql.DayOf(x),
             sql.Min(DueDay(sql, l), sql.LastDayOfMonth(x)));
}

QString LaterInstallments(const EngineSql& sql, const QString& l)
{
    // Half a cent keeps an amount of exactly k payments from reading as k + 1.
    return sql.Max(QStringLiteral("0"),
                   sql.Floor(QStringLiteral("((%1.CURRENTPAYMENTDUE$ - 0.005) / %1.PAYMENTAMOUNT$)").arg(l)));
}

QString OwedOnOldest(const EngineSql& sql, const QString& l)
{
    return QStringLiteral("(CASE WHEN COALESCE(%1.PAYMENTAMOUNT$, 0) <= 0 THEN COALESCE(%1.CURRENTPAYMENTDUE$, 0) "
                          "WHEN COALESCE(%1.CURRENTPAYMENTDUE$, 0) <= 0 THEN %1.PAYMENTAMOUNT$ "
                          "ELSE %1.CURRENTPAYMENTDUE$ - %1.PAYMENTAMOUNT$ * %2 END)")
        .arg(l, LaterInstallments(sql, l));
}

QString AmountDue(const EngineSql& sql, const QString& l, const QString& x)
{
    const QString due = l + QStringLiteral(".CURRENTDUEDATE");
    return QStringLiteral("(CASE WHEN COALESCE(%1.PAYMENTAMOUNT$, 0) > 0 AND %2 IS NOT NULL "
                          "THEN %3 + %1.PAYMENTAMOUNT$ * (%4 - 1) ELSE COALESCE(%1.CURRENTPAYMENTDUE$, 0) END)")
        .arg(l, due, OwedOnOldest(sql, l), sql.Max(InstallmentsThrough(sql, l, due, x), QStringLiteral("1")));
}

} // namespace engine
