// The check numbers of an investor distribution.
#include "server/engine/Steps.h"
#include "server/engine/StepScope.h"

#include "platform/db/ProcArgs.h"

namespace engine {

// The activity codes of money paid out to an investor: advance, quarterly,
// monthly and semi-annual distributions.
constexpr const char* kCheckStepsDistributionCodes =
    "('AD', 'Q1', 'Q2', 'Q3', 'Q4', '01', '02', '03', '04', '05', '06', '07', '08', '09', '10', '11', '12', 'SD')";

// Every distribution row of the period end date with an amount to pay gets
// its check number in REFERENCE: CHECKNUMBER, CHECKNUMBER + 1, ... in the
// order the checks print (investor, activity code, loan). Other rows keep
// theirs; a second call for the same date numbers the same rows again (a
// reprint). One statement, so all the rows are numbered or none.
void IChecks(db::Database& database, const db::ProcArgs& args)
{
    const QDate periodEnd = RequiredDate(args, QStringLiteral("ICHECKS"), QStringLiteral("PERIODENDDATE"));
    const int first = RequiredInteger(args, QStringLiteral("ICHECKS"), QStringLiteral("CHECKNUMBER"));
    StepScope scope(database);
    const EngineSql& sql = scope.Sql();
    sql.Exec(QStringLiteral(
                 "UPDATE INVESTORACTIVITY SET REFERENCE = n.NUMBER "
                 "FROM (SELECT a.INVESTORID, a.TRANSACTIONDATE, a.ACTIVITYCODE, a.LOAN, "
                 "CAST(%1 - 1 + ROW_NUMBER() OVER (ORDER BY a.INVESTORID, a.ACTIVITYCODE, a.LOAN) AS VARCHAR(20)) "
                 "AS NUMBER FROM INVESTORACTIVITY a WHERE a.TRANSACTIONDATE = %2 AND a.ACTIVITYCODE IN %3 "
                 "AND a.TRANSACTIONAMOUNT > 0) n "
                 "WHERE INVESTORACTIVITY.INVESTORID = n.INVESTORID "
                 "AND INVESTORACTIVITY.TRANSACTIONDATE = n.TRANSACTIONDATE "
                 "AND INVESTORACTIVITY.ACTIVITYCODE = n.ACTIVITYCODE AND INVESTORACTIVITY.LOAN = n.LOAN")
                 .arg(sql.Dialect().IntArg(QStringLiteral("CHECKNUMBER")),
                      sql.Dialect().DateArg(QStringLiteral("PERIODENDDATE")),
                      QLatin1String(kCheckStepsDistributionCodes)),
             {{QStringLiteral("CHECKNUMBER"), first}, {QStringLiteral("PERIODENDDATE"), DateValue(periodEnd)}});
    scope.Done();
}

} // namespace engine
