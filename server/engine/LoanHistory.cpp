// The history replay of one loan: the one-loan scope of the steps and REPRO,
// which puts the loan back where it started before the replay runs its days.
#include "server/engine/EngineObjects.h"
#include "server/engine/LoanStart.h"
#include "server/engine/ReplayGate.h"
#include "server/engine/Steps.h"
#include "server/engine/StepScope.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ProcArgs.h"
#include "platform/db/Query.h"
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

namespace {

// What the gated calls know of the replay's loan (ReplayGate.h).
struct ReplayFigures {
    quint64 transaction = 0;  // the server transaction REPRO ran in
    QString loan;
    quint64 writes = 0, undone = 0;  // the connection's counts after the last gated call
    bool read = false;  // the figures below are current
    bool variableRate = false;
    bool scheduled = false;
    QDate pendingFrom;  // the first day a pending row of the loan takes effect; null: none does
    QDate appliedTo;  // the last day rows were applied to the loan; null: none are
    bool lateDayKnown = false;  // the loan has its late day (it may have none)
    QDate nextLate;  // that day; null: to be worked out
    bool dueDatesKept = false;  // LOANDUEBEFORE has rows
    bool feesToClear = false;  // a paid-off loan still has fees (DAYOFF deletes them)
};

thread_local ReplayFigures figures;

QDate DayOf(const QVariant& value)
{
    if (db::IsNullValue(value)) return {};
    if (value.metaType().id() == QMetaType::QDate) return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// One read by the loan's key (and the two small tables of a run under way).
void ReadFigures(db::Database& database)
{
    // The day a pending row takes effect, as the one-loan steps take it; a
    // row left to the daily run counts too (it only makes the day earlier).
    static const QString text = QStringLiteral(
        "SELECT CASE WHEN UPPER(TRIM(COALESCE(l.RATETYPECODE, ''))) = 'V' THEN 1 ELSE 0 END AS VARIABLE, "
        "CASE WHEN EXISTS (SELECT 1 FROM SCHEDULE s WHERE s.LOAN = l.LOAN) THEN 1 ELSE 0 END AS SCHEDULED, "
        "(SELECT MIN(CASE WHEN d.TRANSACTIONCODE <> '25' AND d.TRANSACTIONDATE < COALESCE(d.ENTRYDATE, d.TRANSACTIONDATE) "
        "THEN d.TRANSACTIONDATE ELSE COALESCE(d.ENTRYDATE, d.TRANSACTIONDATE) END) FROM DAILY d "
        "WHERE d.LOAN = l.LOAN AND d.BALANCE IS NULL) AS PENDINGFROM, "
        "(SELECT MAX(q.PROCESSDATE) FROM APPLIEDJOURNAL q WHERE q.LOAN = l.LOAN) AS APPLIEDTO, "
        "(SELECT COUNT(*) FROM LOANLATEDAY n WHERE n.LOAN = l.LOAN) AS LATEDAYS, "
        "(SELECT n.NEXTLATE FROM LOANLATEDAY n WHERE n.LOAN = l.LOAN) AS NEXTLATE, "
        "CASE WHEN EXISTS (SELECT 1 FROM LOANDUEBEFORE) THEN 1 ELSE 0 END AS DUEKEPT, "
        // (From the fees, few, to their loans: not from every loan.)
        "CASE WHEN EXISTS (SELECT 1 FROM LOANFEES f WHERE EXISTS (SELECT 1 FROM LOANS o WHERE o.LOAN = f.LOAN "
        "AND o.PAYOFFDATE IS NOT NULL)) THEN 1 ELSE 0 END AS FEESTOCLEAR "
        "FROM LOANS l WHERE l.LOAN = :SCOPELOAN");
    db::Query query(database);
    query.SetSQL(text);
    query.ParamByName(QStringLiteral("SCOPELOAN")).SetValue(figures.loan);
    query.Open();
    if (query.IsEmpty()) return;  // the loan gone: every step runs and finds it so
    figures.variableRate = query.Fields(0).AsInteger() != 0;
    figures.scheduled = query.Fields(1).AsInteger() != 0;
    figures.pendingFrom = DayOf(query.Fields(2).Value());
    figures.appliedTo = DayOf(query.Fields(3).Value());
    figures.lateDayKnown = query.Fields(4).AsInteger() > 0;
    figures.nextLate = DayOf(query.Fields(5).Value());
    figures.dueDatesKept = query.Fields(6).AsInteger() != 0;
    figures.feesToClear = query.Fields(7).AsInteger() != 0;
    query.Close();
    figures.read = true;
}

// Whether the call of kind CALL for day DAY would change nothing.
bool NothingToDo(ReplayCall call, const QDate& day)
{
    switch (call) {
    case ReplayCall::Journal: return !figures.pendingFrom.isValid() || figures.pendingFrom > day;
    case ReplayCall::Rates: return !figures.variableRate;
    case ReplayCall::Pay: return !figures.scheduled;
    case ReplayCall::Off: return !figures.feesToClear && (!figures.appliedTo.isValid() || figures.appliedTo < day);
    case ReplayCall::Late:
        // No due dates kept by the day's payments to count from, and no late
        // day come: DAYLATE counts the loan only from its late day on.
        return !figures.dueDatesKept &&
               (!figures.lateDayKnown || (figures.nextLate.isValid() && figures.nextLate > day));
    case ReplayCall::Start:
    case ReplayCall::Keeps:
    case ReplayCall::End: return false;
    }
    return false;
}

// Whether a call of kind CALL that ran leaves the figures as they were.
bool KeepsTheFigures(ReplayCall call)
{
    return call == ReplayCall::Keeps || call == ReplayCall::Rates || call == ReplayCall::Pay;
}

void Gate(ReplayCall call, const db::ProcedureRegistry::Procedure& step, db::Database& database, const db::ProcArgs& args)
{
    const QString loanArg = QStringLiteral("LOAN"), dayArg = QStringLiteral("PROCESSDAY");
    database.BeginWrite();
    const quint64 transaction = database.ServerTransaction();
    const QString loan = args.Has(loanArg) && !args.IsNull(loanArg) ? db::TrimFixed(args.AsString(loanArg)) : QString();
    const bool gated = call != ReplayCall::Start && transaction != 0 && transaction == figures.transaction &&
                       !loan.isEmpty() && loan == figures.loan;
    if (gated && (figures.writes != database.WritesDone() || figures.undone != database.SavepointsUndone()))
        figures.read = false;  // written or undone by others since
    const bool dayGiven = args.Has(dayArg) && !args.IsNull(dayArg);
    if (gated && dayGiven && call != ReplayCall::Keeps && call != ReplayCall::End) {
        if (!figures.read) ReadFigures(database);
        if (figures.read && NothingToDo(call, args.AsDate(dayArg))) {
            figures.writes = database.WritesDone();
            figures.undone = database.SavepointsUndone();
            return;
        }
    }
    try {
        step(database, args);
    } catch (...) {
        figures = {};
        throw;
    }
    if (call == ReplayCall::Start) {
        figures = {};
        figures.transaction = database.ServerTransaction();
        figures.loan = loan;
    } else if (!gated || !KeepsTheFigures(call)) {
        figures.read = false;
    }
    figures.writes = database.WritesDone();
    figures.undone = database.SavepointsUndone();
}

} // namespace

db::ProcedureRegistry::Procedure ReplayStep(ReplayCall call, db::ProcedureRegistry::Procedure step)
{
    return [call, step = std::move(step)](db::Database& database, const db::ProcArgs& args) {
        Gate(call, step, database, args);
    };
}

} // namespace engine
