#include "server/AchPayments.h"

#include "platform/db/ProcArgs.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Values.h"
#include "server/engine/EngineSql.h"

#include <QDate>

namespace server {
namespace {

// One "01" row of the day for every loan of the company whose automatic
// payment is due: open, with a routing number and a checking account, due on
// or before the day, more than 0.10 due and a schedule phase in force. A
// loan that already has an "ACH" payment row of the day gets none, so a
// rerun posts nothing twice; nor does one with an "ACH" payment row of any
// day that the daily run has not yet applied (BALANCE null): its due date
// still shows the installment that row pays. One statement over the loans.
void AchPay(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = engine::RequiredDate(args, QStringLiteral("ACHPAY"), QStringLiteral("PROCESSDAY"));
    // Fixed-width text is stored without its trailing blanks.
    const QString company = db::TrimFixed(args.Value(QStringLiteral("COMPANYCODE")).toString());
    const engine::EngineSql sql(database);
    const QString p = sql.Dialect().DateArg(QStringLiteral("P"));
    sql.Exec(QStringLiteral(
                 "INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
                 "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE, REFERENCE) "
                 "SELECT l.LOAN, %1, '01', "
                 "COALESCE((SELECT MAX(n.TRANSACTIONNUMBER) FROM DAILY n WHERE n.LOAN = l.LOAN "
                 "AND n.TRANSACTIONDATE = %1 AND n.TRANSACTIONCODE = '01'), 0) + 1, "
                 "'SYSDBA', 'C', -l.CURRENTPAYMENTDUE$, 0, 0, 0, %2, 'ACH' "
                 "FROM LOANS l "
                 "WHERE l.COMPANYCODE = :COMPANY AND l.PAYOFFDATE IS NULL "
                 "AND l.BANKROUTINGNUMBER IS NOT NULL AND TRIM(l.BANKROUTINGNUMBER) <> '' "
                 "AND l.CHECKINGACCOUNT IS NOT NULL AND TRIM(l.CHECKINGACCOUNT) <> '' "
                 "AND l.CURRENTDUEDATE <= %1 AND l.CURRENTPAYMENTDUE$ > 0.10 "
                 "AND EXISTS (SELECT 1 FROM SCHEDULE s WHERE s.LOAN = l.LOAN AND s.BEGINDATE <= %1 "
                 "AND s.ENDDATE > %1) "
                 // The day's or a pending row, as one CASE rather than an OR:
                 // PostgreSQL turned the OR into index scans of every row of
                 // the day and every pending row, ANDed with the loan's key,
                 // once per loan (its estimates taken before the day's rows).
                 "AND NOT EXISTS (SELECT 1 FROM DAILY a WHERE a.LOAN = l.LOAN "
                 "AND a.TRANSACTIONCODE IN ('01', '02', '05') AND a.REFERENCE = 'ACH' "
                 "AND CASE WHEN a.BALANCE IS NULL THEN 1 WHEN a.TRANSACTIONDATE = %1 THEN 1 END = 1)")
                 .arg(p, sql.Dialect().DateArg(QStringLiteral("TODAY"))),
             {{QStringLiteral("P"), engine::DateValue(day)},
              {QStringLiteral("TODAY"), engine::DateValue(QDate::currentDate())},
              {QStringLiteral("COMPANY"), company}});
}

} // namespace

void RegisterAchPayments(db::ProcedureRegistry& registry)
{
    registry.Register(QStringLiteral("ACHPAY"), AchPay);
}

} // namespace server
