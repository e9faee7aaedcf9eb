#pragma once
// The period runs: a processing day, a month end and a year end, each a fixed
// chain of stored procedures closed by its PROCESSINGLOG record through LOG,
// and the catch-up a login makes before the main window opens. Every program
// that processes (service, Brevanta) runs these same routines, so a run made
// by one counts for all.
//
//   PeriodRuns runs(dm, vars);          // vars.InterestDayBasis is read by the daily run
//   runs.RunDailyProcessing(QDate(2024, 3, 15));
//   CatchUpProcessing(runs);            // each run committed on its own
//   runs.RunAlone([&] { runs.RunMonthEndProcessing(2, 2024); });
//
// The three Run... routines start, commit and roll back nothing: the caller's
// transaction holds the run and its log record together. RunAlone and the
// catch-up hold the suite-wide run lock (db::RunLock) around each run, so
// no two desks ever run at the same moment.
#include "platform/db/StoredProc.h"

#include <QDate>
#include <QString>
#include <functional>

class TdmLOANS;
struct LoginVariables;
namespace db { class Database; }

// The stored-procedure components of the runs: component name, procedure.
// The daily chain comes first, in its calling order.
#define PERIOD_RUN_PROCS(X)                                                   \
    X(spDAYREV, DAYREV) X(spDAY21, DAY21) X(spDAY11, DAY11) X(spDAY13, DAY13) \
    X(spDAYTRANS, DAYTRANS) X(spDAY01, DAY01) X(spDAY05, DAY05)               \
    X(spDAYALL, DAYALL) X(spDAYDUE, DAYDUE) X(spDAYRATES, DAYRATES)           \
    X(spDAYPAY, DAYPAY) X(spDAY99, DAY99) X(spDAYOFF, DAYOFF)                 \
    X(spDAYLATE, DAYLATE) X(spDAY10, DAY10) X(spDAYINTER, DAYINTER)           \
    X(spDAYGL, DAYGL)                                                         \
    X(spIDAILY, IDAILY) X(spMONTHLY, MONEND) X(spIUPDATE, IUPDATE)            \
    X(spIMONTHLY, IMONTHLY) X(spYEARLY, YREND)

// The current date. The runs and forms ask it each time they need it, so a
// run that passes midnight sees the new day; tests hand in a fixed one.
using Clock = std::function<QDate()>;

// Told NOTICE when a run must wait for another desk's run to end, and an
// empty text once that wait is over.
using RunWaitNotice = std::function<void(const QString& notice)>;

// Told where a run is ("Daily processing 03/14/2025, day 12 of 30") before
// each of its procedures, so a window showing it is repainted between them;
// told an empty text once RunAlone's run or the login's catch-up is over.
using RunProgress = std::function<void(const QString& where)>;

// "Processing is being run at another desk"
QString RunWaitText();

// "1" when DAY is the last day of its month (Gregorian leap years), else "0".
QString MonthEndFlag(const QDate& day);

// The PROCESSINGDATE of the last run of TYPECODE ("D", "M" or "Y"): the
// largest on record, or a null date when no run of the type is.
QDate LastProcessingDate(db::Database& database, const QString& typeCode);

// Empty when the daily processing has run through LASTDAY (the last day of
// a period to close), else the refusal naming that day: "Run the daily
// processing through mm/dd/yyyy first".
QString DailyRunsMissing(db::Database& database, const QDate& lastDay);

class PeriodRuns {
public:
    PeriodRuns(TdmLOANS& dm, const LoginVariables& vars, Clock today = &QDate::currentDate);
    PeriodRuns(const PeriodRuns&) = delete;
    PeriodRuns& operator=(const PeriodRuns&) = delete;

    // DAYREV ... DAYGL for DAY, then IDAILY for the month so far, then LOG "D".
    // DAYNUMBER of DAYS: where the day stands in a run of several (the catch-up).
    void RunDailyProcessing(const QDate& day, int dayNumber = 1, int days = 1);
    // MONEND, IUPDATE and IMONTHLY for MONTH (1 to 12) of YEAR, then LOG "M".
    void RunMonthEndProcessing(int month, int year);
    // YREND with today's date, then LOG "Y" for YEAR.
    void RunYearEndProcessing(int year);
    // IDISTRIB through DISTRIBUTE (a component with BEGINDATE, ENDDATE and
    // PAYMENTCODE) for the period and the payment code, then LOG "P".
    void RunInvestorDistributions(db::StoredProc& distribute, const QDate& begin, const QDate& end,
                                  const QString& paymentCode);
    // The investor history from the first of BEGIN's month through
    // yesterday: the month before's fees (IUPDATE), LOG "I", then IDAILY for
    // each day, with IUPDATE and IMONTHLY after each month's last day.
    void RunInvestorHistory(const QDate& begin);

    // RUN (one of the runs above) in a write transaction of its own holding
    // the run lock, committed when RUN returns and rolled back whole when it
    // throws. A transaction the caller holds open is committed first: it can
    // only have read (a Processing form reads the log before its run).
    // While another desk runs, OnRunWait hears of it and this one waits.
    void RunAlone(const std::function<void()>& run);
    // Without one, the wait is written to the log.
    RunWaitNotice OnRunWait;
    // Where each run is, before each of its procedures: "Daily processing
    // 03/14/2025, day 12 of 30", "Month end processing 02/2025", "Year end
    // processing 2024", "Investor history, month 2 of 3".
    RunProgress OnProgress;

    TdmLOANS& DataModule() const { return dm_; }
    QDate Today() const { return today_(); }

#define PERIOD_RUN_DECLARE_PROC(NAME, PROC) db::StoredProc NAME;
    PERIOD_RUN_PROCS(PERIOD_RUN_DECLARE_PROC)
#undef PERIOD_RUN_DECLARE_PROC

private:
    // The component of PROCEDURE (an error when the runs have none).
    db::StoredProc& Component(const QString& procedure);
    void Log(const QString& typeCode, const QDate& processingDate, const QDate& begin,
             const QDate& end);
    void Progress(const QString& where) const;
    // Runs PROC after telling where the run is.
    void Exec(db::StoredProc& proc, const QString& where);

    TdmLOANS& dm_;
    const LoginVariables& vars_;
    Clock today_;
};

// The login's catch-up, each period closed on its own last day: when last
// month's month end is not on record, the missing days through that month's
// last day and then the month end; when last year's year end is not on
// record, the missing days through 31 December and then the year end; then
// every remaining day through yesterday (at most one year end and one month
// end, however long the gap). Each run is one transaction with its
// log record: a run that fails is rolled back whole and its error leaves
// here, the runs before it staying committed, so the next login goes on from
// the failed run. Each run holds the run lock and reads the log inside it,
// so catch-ups at two desks at once never run a period twice: the one that
// waited finds the other's runs on record and goes on after them.
void CatchUpProcessing(PeriodRuns& runs);

// What a login's CatchUp hook runs (`login->CatchUp = LoginCatchUp(dm, vars);`):
// the catch-up over runs of its own, with the day basis the login has just read;
// NOTICE shows the user that another desk is running.
std::function<void()> LoginCatchUp(TdmLOANS& dm, const LoginVariables& vars, Clock today = {},
                                   RunWaitNotice notice = {}, RunProgress progress = {});
