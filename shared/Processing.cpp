/*
 * Runs the daily, month-end, year-end and investor procedures on the loan database, records them
 * in the processing log and works out from that log which runs are due. PeriodRuns holds one
 * component per stored procedure; its constructor declares their parameters, which the run methods
 * then fill mostly by position. CatchUpProcessing takes the run lock, reads the log, performs at
 * most one run and releases the lock, again and again until nothing is due. LoginCatchUp packs
 * that loop into a callable for later.
 */
#include "shared/Processing.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/RunLock.h"
#include "platform/text/Dates.h"
#include "platform/text/Exception.h"
#include "platform/text/FormatDateTime.h"
#include "server/engine/RunProcedures.h"
#include "shared/LoginVariables.h"
#include "shared/LoanData.h"

#include <QDebug>
#include <algorithm>

namespace {

// The log records of the period runs name no loan.
const QString kNoLoan = QStringLiteral("          ");

// A component declares its parameters as the engine defines the procedure.
void DeclareParams(db::StoredProc& proc)
{
    // Parameters are added in the order of the engine's definition, and the Params(n) indexes used
    // in the run methods rely on that order.
    for (const engine::RunProcedureDef& def : engine::RunProcedures()) {
        if (def.name.compare(proc.StoredProcName(), Qt::CaseInsensitive) != 0) continue;
        for (const engine::RunParameter& p : def.params) proc.AddParam(p.name, p.type);
        return;
    }
    // Raised from the PeriodRuns constructor, so a procedure the engine does not define stops the
    // work before any run has begun.
    throw text::Exception(QStringLiteral("Stored procedure %1 has no parameter list").arg(proc.StoredProcName()));
}

// The first of the month DATE falls in.
QDate FirstOfMonth(const QDate& date) { return QDate(date.year(), date.month(), 1); }

} // namespace

QString MonthEndFlag(const QDate& day)
{
    // 28 February 2023 gives "1", 28 February 2024 gives "0".
    return day == text::LastDayOfMonth(day) ? QStringLiteral("1") : QStringLiteral("0");
}

QDate LastProcessingDate(db::Database& database, const QString& typeCode)
{
    db::Query last(database);
    last.SetSQL(QStringLiteral("select max( processingdate ) lastprocessingdate\n"
                               "from processinglog\n"
                               "where processingtypecode  =  :processingtypecode"));
    last.Params(0).SetAsString(typeCode);
    last.Open();
    // An aggregate without grouping returns one row even when no record matches, so "never run"
    // shows as a null field, not as an empty result. The caller then gets an invalid date.
    const db::Field& field = last.FieldByName(QStringLiteral("LASTPROCESSINGDATE"));
    const QDate date = field.IsNull() ? QDate() : field.AsDateTime();
    last.Close();
    return date;
}

QString DailyRunsMissing(db::Database& database, const QDate& lastDay)
{
    // Only the latest logged day is compared; a gap before it is not noticed. An empty text means
    // nothing is missing.
    const QDate last = LastProcessingDate(database, QStringLiteral("D"));
    if (last.isValid() && last >= lastDay) return {};
    return QStringLiteral("Run the daily processing through %1 first").arg(text::FormatDateTime(QStringLiteral("mm/dd/yyyy"), lastDay));
}

PeriodRuns::PeriodRuns(TdmLOANS& dm, const LoginVariables& vars, Clock today)
    :
#define PERIOD_RUN_INIT_PROC(NAME, PROC) NAME(dm.dbLOANS, QStringLiteral(#PROC)),
      PERIOD_RUN_PROCS(PERIOD_RUN_INIT_PROC)
#undef PERIOD_RUN_INIT_PROC
      dm_(dm),
      vars_(vars),
      today_(today ? std::move(today) : Clock(&QDate::currentDate))
{
#define PERIOD_RUN_DECLARE_PARAMS(NAME, PROC) DeclareParams(NAME);
    PERIOD_RUN_PROCS(PERIOD_RUN_DECLARE_PARAMS)
#undef PERIOD_RUN_DECLARE_PARAMS
}

// Finds the member by the procedure's name in exactly the spelling of the PERIOD_RUN_PROCS list,
// unlike the parameter lookup, which ignores case. A step of the daily chain without a component
// ends in the exception.
db::StoredProc& PeriodRuns::Component(const QString& procedure)
{
#define PERIOD_RUN_FIND_PROC(NAME, PROC) \
    if (procedure == QLatin1String(#PROC)) return NAME;
    PERIOD_RUN_PROCS(PERIOD_RUN_FIND_PROC)
#undef PERIOD_RUN_FIND_PROC
    throw text::Exception(QStringLiteral("No stored procedure component for %1").arg(procedure));
}

void PeriodRuns::Log(const QString& typeCode, const QDate& processingDate, const QDate& begin,
                     const QDate& end)
{
    db::StoredProc& log = dm_.spProcessingLog;
    // The type code and processing date written here are what LastProcessingDate later reads, so
    // they decide what a catch-up still regards as due.
    log.Params(0).SetAsString(typeCode);
    log.Params(1).SetAsDateTime(processingDate);
    log.Params(2).SetAsString(kNoLoan);
    log.Params(3).SetAsDateTime(begin);
    log.Params(4).SetAsDateTime(end);
    log.ExecProc();
}

void PeriodRuns::Progress(const QString& where) const
{
    if (OnProgress) OnProgress(where);
}

void PeriodRuns::Exec(db::StoredProc& proc, const QString& where)
{
    // Reported before the call, so the text stands while the procedure is working.
    Progress(where);
    proc.ExecProc();
}

void PeriodRuns::RunDailyProcessing(const QDate& day, int dayNumber, int days)
{
    const QString where = QStringLiteral("Daily processing %1, day %2 of %3")
                              .arg(text::DateToStr(day))
                              .arg(dayNumber)
                              .arg(days);
    // The chain as the engine lists it; every step takes the day first.
    spDAYPAY.Params(1).SetAsInteger(day.day());
    // The second parameters of these two steps are set ahead of the loop, which fills only the day
    // and knows nothing of extra parameters.
    spDAYINTER.Params(1).SetAsInteger(vars_.InterestDayBasis);
    for (const QString& step : engine::DailyChain()) {
        db::StoredProc& proc = Component(step);
        proc.Params(0).SetAsDateTime(day);
        Exec(proc, where);
    }

    // The investor step follows the whole loan chain and takes the month so far: for 31 March it
    // gets 1 March, 31 March and "1".
    spIDAILY.Params(0).SetAsDateTime(FirstOfMonth(day));
    spIDAILY.Params(1).SetAsDateTime(day);
    spIDAILY.Params(2).SetAsString(MonthEndFlag(day));
    Exec(spIDAILY, where);

    // Logged last, so an exception in any step leaves the day without a record.
    Log(QStringLiteral("D"), day, day, day);
}

void PeriodRuns::RunMonthEndProcessing(int month, int year)
{
    const QString where = QStringLiteral("Month end processing %1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
    // December rolls into the next year: for 12/2023 the procedure gets 202312, 202401 and 1
    // January 2024.
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int nextYear = month == 12 ? year + 1 : year;
    const QDate mdate(nextYear, nextMonth, 1);

    spMONTHLY.Params(0).SetAsInteger(year * 100 + month);
    spMONTHLY.Params(1).SetAsInteger(nextYear * 100 + nextMonth);
    spMONTHLY.Params(2).SetAsDateTime(mdate);
    Exec(spMONTHLY, where);

    const QDate begin(year, month, 1);
    // One day back from the first of the next month gives the month's last day without knowing its
    // length.
    const QDate end = mdate.addDays(-1);
    spIUPDATE.Params(0).SetAsDateTime(begin);
    spIUPDATE.Params(1).SetAsDateTime(end);
    Exec(spIUPDATE, where);

    spIMONTHLY.Params(0).SetAsInteger(month);
    spIMONTHLY.Params(1).SetAsInteger(year);
    Exec(spIMONTHLY, where);

    // The processing date is the first of the following month, not the last day of the closed one.
    // The catch-up compares it with the first of the current month, and the last day would make
    // the same month end due again.
    Log(QStringLiteral("M"), end.addDays(1), begin, end);
}

void PeriodRuns::RunYearEndProcessing(int year)
{
    // The procedure receives the current date; the year passed in reaches only the progress text
    // and the log.
    spYEARLY.Params(0).SetAsDateTime(today_());
    Exec(spYEARLY, QStringLiteral("Year end processing %1").arg(year));

    const QDate lastDay(year, 12, 31);
    // As with the month end, the record carries the day after the period: year 2023 is logged as 1
    // January 2024, which the catch-up compares with the first of the current year.
    Log(QStringLiteral("Y"), lastDay.addDays(1), QDate(year, 1, 1), lastDay);
}

void PeriodRuns::RunInvestorDistributions(db::StoredProc& distribute, const QDate& begin, const QDate& end,
                                          const QString& paymentCode)
{
    // The caller chooses the procedure, so the parameters are addressed by name and their
    // positions may differ from one procedure to another.
    distribute.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(begin);
    distribute.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(end);
    distribute.ParamByName(QStringLiteral("PAYMENTCODE")).SetAsString(paymentCode);
    distribute.ExecProc();
    Log(QStringLiteral("P"), end, begin, end);
}

void PeriodRuns::RunInvestorHistory(const QDate& begin)
{
    const QDate today = today_();
    // Only the month of the given date counts: the replay starts on its first day, after the month
    // before has been updated.
    const QDate first = FirstOfMonth(begin);
    const QDate monthBefore = first.addMonths(-1);
    spIUPDATE.Params(0).SetAsDateTime(monthBefore);
    spIUPDATE.Params(1).SetAsDateTime(first.addDays(-1));
    spIUPDATE.ExecProc();
    Log(QStringLiteral("I"), today, monthBefore, today.addDays(-1));

    // The replay ends with yesterday but covers at least one day, even when the first is today or
    // later. From 15 January 2024 with today 5 March 2024, it starts on 1 January, runs 64 days
    // through 4 March and reports 3 months.
    const qint64 days = today > first ? first.daysTo(today) : 1;
    const QDate lastDay = first.addDays(days - 1);
    const int months = (lastDay.year() - first.year()) * 12 + lastDay.month() - first.month() + 1;
    QDate day = first;
    for (qint64 n = 0; n < days; ++n) {
        const int month = (day.year() - first.year()) * 12 + day.month() - first.month() + 1;
        spIDAILY.Params(0).SetAsDateTime(FirstOfMonth(day));
        spIDAILY.Params(1).SetAsDateTime(day);
        spIDAILY.Params(2).SetAsString(MonthEndFlag(day));
        Exec(spIDAILY, QStringLiteral("Investor history, month %1 of %2").arg(month).arg(months));
        day = day.addDays(1);
        // The day has already moved on, so day 1 means a month was just completed and can be
        // closed. A last month that breaks off early gets its daily steps but no closing.
        if (day.day() != 1) continue;
        const QDate ended = day.addMonths(-1);
        spIUPDATE.Params(0).SetAsDateTime(ended);
        spIUPDATE.Params(1).SetAsDateTime(day.addDays(-1));
        spIUPDATE.ExecProc();
        spIMONTHLY.Params(0).SetAsInteger(ended.month());
        spIMONTHLY.Params(1).SetAsInteger(ended.year());
        spIMONTHLY.ExecProc();
    }
}

namespace {

// A date read from the log, with "none on record" as the date value 0, which
// is earlier than every date compared with it.
QDate LastRunOrZero(db::Database& database, const QString& typeCode)
{
    const QDate last = LastProcessingDate(database, typeCode);
    return last.isValid() ? last : text::DateValueZero();
}

} // namespace

QString RunWaitText() { return QStringLiteral("Processing is being run at another desk"); }

// The run lock is taken in a transaction of its own: the reads before it
// (and the log read inside it) see every run committed before this one.
template <class Run>
static void UnderRunLock(db::Database& database, const RunWaitNotice& notice, Run run)
{
    bool waited = false;
    // The callback is given to the lock for the case that another desk holds it; without a notice
    // handler the text goes to the program's log output.
    db::RunLock lock(database, [&] {
        waited = true;
        if (notice)
            notice(RunWaitText());
        else
            qInfo().noquote() << RunWaitText();
    });
    // The empty text takes the waiting notice down once the lock is held.
    if (waited && notice) notice(QString());
    run();
    // Reached only when the run returns normally; an exception passes by it.
    lock.Commit();
}

void PeriodRuns::RunAlone(const std::function<void()>& run)
{
    db::Database& database = dm_.dbLOANS;
    // The lock needs a transaction of its own, so one already open is committed first, and
    // whatever it holds becomes permanent before the run starts.
    if (database.InTransaction()) database.Commit();
    // Once the run is over, whichever way, its progress is too.
    struct Over {
        // Declared before the lock is taken, so the empty progress text is sent after the commit,
        // or while an exception is on its way out.
        const PeriodRuns& runs;
        ~Over() { runs.Progress(QString()); }
    } over{*this};
    UnderRunLock(database, OnRunWait, run);
}

void CatchUpProcessing(PeriodRuns& runs)
{
    db::Database& database = runs.DataModule().dbLOANS;

    // Period decisions go by the date at the start; the days by the date
    // read again before each one, so a catch-up that passes midnight also
    // runs the day that has just ended.
    const QDate today = runs.Today();
    const QDate thisMonth = FirstOfMonth(today);
    const QDate thisYear(today.year(), 1, 1);

    // What this catch-up has run, for procedures that keep no log; the log
    // read inside each run's lock adds what another desk has run meanwhile.
    QDate lastDay, lastMonth, lastYear;
    enum class Next { Nothing, Day, MonthEnd, YearEnd };
    // The days counted for the progress: the first day to run through
    // yesterday, counted again when the days run past midnight.
    int dayNumber = 0;
    QDate firstDay;

    // Each pass commits one run under its own lock. Runs already done therefore survive a later
    // failure, and another desk can take its turn between two passes.
    for (;;) {
        bool done = false;
        UnderRunLock(database, runs.OnRunWait, [&] {
            QDate logged = LastRunOrZero(database, QStringLiteral("D"));
            // Without a usable daily record the catch-up does not reach far back: with today 10
            // May it takes 8 May as done and starts with 9 May.
            if (logged <= QDate(2001, 1, 1)) logged = today.addDays(-2);
            // Taking the later of memory and log means the position never moves back, whether the
            // log lags behind or another desk has got further.
            lastDay = std::max(lastDay.isValid() ? lastDay : logged, logged);
            lastMonth = std::max(lastMonth.isValid() ? lastMonth : text::DateValueZero(),
                                 LastRunOrZero(database, QStringLiteral("M")));
            lastYear = std::max(lastYear.isValid() ? lastYear : text::DateValueZero(),
                                LastRunOrZero(database, QStringLiteral("Y")));

            // A period closes on its own last day: the month's days first,
            // then the month end, then (after December's) the year end, then
            // the rest, through yesterday.
            const QDate day = lastDay.addDays(1);
            // A day is due only if it lies within the given limit and is already over by the
            // current date.
            auto dayThrough = [&](const QDate& through) { return day <= through && day < runs.Today(); };
            Next next = Next::Nothing;
            // With today 3 January 2024, days logged through 30 December and the last closings
            // logged in December and January 2023, the passes are: 31 December, the December month
            // end, the 2023 year end, 1 January, 2 January, then nothing.
            if (lastMonth < thisMonth)
                next = dayThrough(thisMonth.addDays(-1)) ? Next::Day : Next::MonthEnd;
            else if (lastYear < thisYear)
                next = dayThrough(thisYear.addDays(-1)) ? Next::Day : Next::YearEnd;
            else if (dayThrough(QDate(9999, 12, 31)))
                next = Next::Day;

            switch (next) {
            case Next::Nothing:
                done = true;
                break;
            case Next::Day: {
                if (!firstDay.isValid()) firstDay = day;
                // The total never falls below the number of the day about to run, so the progress
                // cannot show "day 4 of 3".
                const int days = int(std::max<qint64>(firstDay.daysTo(runs.Today()), dayNumber + 1));
                runs.RunDailyProcessing(day, ++dayNumber, days);
                lastDay = day;
                break;
            }
            case Next::MonthEnd: {
                // Only the month before the current one is closed, however old the last record is.
                // Setting lastMonth to this month then keeps the branch from being taken again,
                // even if no log record appears.
                const QDate previous = thisMonth.addMonths(-1);
                runs.RunMonthEndProcessing(previous.month(), previous.year());
                lastMonth = thisMonth;
                break;
            }
            case Next::YearEnd:
                runs.RunYearEndProcessing(today.year() - 1);
                lastYear = thisYear;
                break;
            }
        });
        // The lambda can only leave itself, so the flag carries the end of the work out of it,
        // past the lock's commit.
        if (done) return;
    }
}

std::function<void()> LoginCatchUp(TdmLOANS& dm, const LoginVariables& vars, Clock today,
                                   RunWaitNotice notice, RunProgress progress)
{
    // The data module and the login variables are captured by reference and must outlive the
    // returned callable; the clock and the handlers are its own.
    return [&dm, &vars, today = std::move(today), notice = std::move(notice), progress = std::move(progress)] {
        PeriodRuns runs(dm, vars, today);
        runs.OnRunWait = notice;
        runs.OnProgress = progress;
        // CatchUpProcessing does not clear its progress text itself, so this does it at the end,
        // also when a run throws.
        struct Over {
            const RunProgress& progress;
            ~Over() {
                if (progress) progress(QString());
            }
        } over{progress};
        CatchUpProcessing(runs);
    };
}
