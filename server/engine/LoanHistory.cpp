// The history replay of one loan: the one-loan scope of the steps and REPRO,
// which puts the loan back where it started before the replay runs its days.
#include "server/engine/EngineObjects.h"
#include "server/engine/LoanStart.h"
#include "server/engine/Steps.h"
#include "server/engine/StepScope.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ProcArgs.h"
#include "platform/db/Values.h"

#include <QStringList>

namespace engine {

StepScope::StepScope(db::Database& database, const db::ProcArgs& args, const QString& procedure)
    : guard_(database), sql_(database)
{
    PlainExecution();
    if (!args.Has(QStringLiteral("LOAN"))) return;
    const QString loan = args.IsNull(QStringLiteral("LOAN")) ? QString() : db::TrimFixed(args.AsString(QStringLiteral("LOAN")));
    if (loan.isEmpty()) throw db::DatabaseError(QStringLiteral("%1 needs the loan LOAN").arg(procedure));
    sql_.SetLoan(loan);
}

void StepScope::PlainExecution()
{
    if (!sql_.Postgres()) return;
    // Set once a transaction (the setting lasts until it ends): the history
    // replay makes some 55,000 calls in one.
    thread_local quint64 done = 0;
    const quint64 now = sql_.GetDatabase().ServerTransaction();
    if (now != 0 && now == done) return;
    sql_.Exec(QStringLiteral("SET LOCAL jit = off"));
    done = sql_.GetDatabase().ServerTransaction();
}

const std::vector<StartingFigure>& StartingFigures()
{
    static const std::vector<StartingFigure> figures = {
        {"CURRENTPRINCIPALBALANCE$", "NOTEAMOUNT$"},
        {"CURRENTINTERESTRATE", "NOTERATE"},
        {"CURRENTANNUALCAP", "ANNUALCAP"},
        {"CURRENTLIFETIMECAP", "LIFETIMECAP"},
        {"FIRSTPAYMENTDUEDATE", "CURRENTDUEDATE", true},
        {"FIRSTPAYMENTAMOUNT", "PAYMENTAMOUNT$", true},
        {"CURRENTPAYMENTDUE$", nullptr},
        {"CUMULATIVEPAYMENT", nullptr},
        {"CURRENTPRINCIPALDUE$", nullptr},
        {"CURRENTINTERESTDUE$", nullptr},
        {"CURRENTLATEDUE$", nullptr},
        {"CURRENTINTERESTACCRUED$", nullptr},
        {"CUMULATIVEINTERESTPAID$", nullptr},
        {"YTDINTERESTPAID$", nullptr},
        {"PRIORYTDINTERESTPAID$", nullptr},
        {"CUMULATIVELATEASSESSED$", nullptr},
        {"CUMULATIVELATEPAID$", nullptr},
        {"CUMULATIVELATEWAIVED$", nullptr},
        {"CUMULATIVELATENUMBER", nullptr},
        {"CURRENTDAYSLATE", nullptr},
        {"CUMULATIVERETURNCHECKS", nullptr},
        {"LASTPAYMENTAMOUNT$", nullptr},
        {"TOTALAMOUNT$", nullptr},
        {"PRINCIPAL$", nullptr},
        {"INTEREST$", nullptr},
        {"LATECHARGE$", nullptr},
        {"CURRENTTAXDUE", nullptr},
        {"CURRENTINSURANCEDUE", nullptr},
        {"CURRENTOTHERDUE", nullptr},
    };
    return figures;
}

// The loan as LSETUP started it, its running figures again at their start
// (an entry not recorded keeps the figure as it stands), not yet brought up
// to any day, not paid off; and what the engine wrote for it undone: the
// payment splits in its journal rows (the replay splits them again), the
// journal's BALANCE (every row pending again), its MONTHLY rows, its queued
// ledger and investor keys, fees and due dates of a run, and the journal
// rows the engine wrote itself (late charges, payoff write-offs: money type
// "J" and no employee; the new-loan row "00" stays), which the replay writes
// again. GLJE and the investors' figures are not touched here.
void RePro(db::Database& database, const db::ProcArgs& args)
{
    StepScope scope(database, args, QStringLiteral("REPRO"));
    if (!scope.OneLoan()) throw db::DatabaseError(QStringLiteral("REPRO needs the loan LOAN"));
    const EngineSql& sql = scope.Sql();
    EnsureEngineObjects(sql);
    if (sql.Scalar(QStringLiteral("SELECT COUNT(*) FROM LOANS WHERE LOAN = :SCOPELOAN")).toInt() == 0)
        throw db::DatabaseError(QStringLiteral("REPRO: loan %1 is not on file").arg(sql.Loan()));
    sql.Exec(QStringLiteral("DELETE FROM DAILY WHERE LOAN = :SCOPELOAN AND EMPLOYEEID IS NULL "
                            "AND MONEYTYPECODE = 'J' AND TRANSACTIONCODE <> '00'"));
    sql.Exec(QStringLiteral("UPDATE DAILY SET PRINCIPAL$ = 0, INTEREST$ = 0, LATECHARGE$ = 0 WHERE LOAN = :SCOPELOAN "
                            "AND BALANCE IS NOT NULL AND COALESCE(MONEYTYPECODE, '') = 'C' "
                            "AND TRANSACTIONCODE NOT IN ('05', '13')"));
    // A row that took back a payment the engine found for it carries that
    // payment's split: a total only again, so the replay finds it anew.
    sql.Exec(QStringLiteral("UPDATE DAILY SET PRINCIPAL$ = 0, INTEREST$ = 0, LATECHARGE$ = 0 WHERE LOAN = :SCOPELOAN "
                            "AND EXISTS (SELECT 1 FROM TAKENBACK t WHERE t.LOAN = DAILY.LOAN "
                            "AND t.TRANSACTIONDATE = DAILY.TRANSACTIONDATE AND t.TRANSACTIONCODE = DAILY.TRANSACTIONCODE "
                            "AND t.TRANSACTIONNUMBER = DAILY.TRANSACTIONNUMBER)"));
    sql.Exec(QStringLiteral("UPDATE DAILY SET BALANCE = NULL WHERE LOAN = :SCOPELOAN AND BALANCE IS NOT NULL"));
    for (const char* table : {"MONTHLY", "APPLIEDJOURNAL", "LOANFEES", "LOANDUEBEFORE", "LOANACCRUEDTO", "PAYMENTCREDITS",
                              "REPLAYGL", "TAKENBACK"})
        sql.Exec(QStringLiteral("DELETE FROM %1 WHERE LOAN = :SCOPELOAN").arg(QLatin1String(table)));
    QStringList set = {QStringLiteral("LASTUPDATEDATE = NULL"), QStringLiteral("PAYOFFDATE = NULL"),
                       QStringLiteral("LASTPAYMENTRECEIVEDDATE = NULL")};
    for (const StartingFigure& f : StartingFigures()) {
        const QString column = QString::fromLatin1(f.column);
        if (!f.from)
            set << QStringLiteral("%1 = 0").arg(column);
        else if (f.recordsEntry)
            set << QStringLiteral("%2 = COALESCE(%1, %2)").arg(column, QString::fromLatin1(f.from));
        else
            set << QStringLiteral("%1 = COALESCE(%2, %1)").arg(column, QString::fromLatin1(f.from));
    }
    sql.Exec(QStringLiteral("UPDATE LOANS SET %1 WHERE LOAN = :SCOPELOAN").arg(set.join(QStringLiteral(", "))));
    scope.Done();
}

} // namespace engine
