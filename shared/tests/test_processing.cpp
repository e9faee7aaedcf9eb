// The period runs and the login's catch-up: the procedures each run calls, in
// order and with their arguments, against a recording registry; the runs'
// transactions on a real SQLite loan database; and a login that catches up.
#include "shared/Processing.h"
#include "shared/ProgressWindow.h"

#include "RecordingProcedures.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MessageBox.h"
#include "server/RecordProcedures.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "testsupport/LoanFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

// The program's QApplication is testsupport/TestApplication.cpp's.

const QString kNoLoan = QStringLiteral("\"          \"");

// Expected calls spell their dates with text::DateToStr, so they match only while the recorder
// writes dates in the same form.
QString D(int year, int month, int day) { return text::DateToStr(QDate(year, month, day)); }

// The days of the daily runs on record, in order, each as often as logged.
QList<QDate> DailyRunDays(db::Database& database) {
    db::Query logs(database);
    // There is no distinct here on purpose of the count: a day logged twice comes back twice,
    // which the two-desk tests need to tell a repeated run from a single one.
    logs.SetSQL("select PROCESSINGDATE from PROCESSINGLOG where PROCESSINGTYPECODE = 'D' order by PROCESSINGDATE");
    logs.Open();
    QList<QDate> days;
    for (logs.First(); !logs.Eof(); logs.Next()) days << logs.FieldByName("PROCESSINGDATE").AsDateTime();
    return days;
}

// The calls of one daily run, as the recorder writes them.
QStringList DailyRunCalls(const QDate& day, int basis) {
    const QString p = text::DateToStr(day);
    QStringList calls;
    // The order of the names matters, because the tests compare whole lists of calls. A procedure
    // moved in the chain fails them just as a missing one does.
    for (const char* name : {"DAYREV", "DAY21", "DAY11", "DAY13", "DAYTRANS", "DAY01", "DAY05",
                             "DAYALL", "DAYDUE", "DAYRATES"})
        calls << QString("%1(%2)").arg(name, p);
    // DAYPAY also takes the day of the month as a number, so 02/29/2024 gives 29.
    calls << QString("DAYPAY(%1, %2)").arg(p).arg(day.day());
    for (const char* name : {"DAY99", "DAYOFF", "DAYLATE", "DAY10"}) calls << QString("%1(%2)").arg(name, p);
    calls << QString("DAYINTER(%1, %2)").arg(p).arg(basis);
    calls << QString("DAYGL(%1)").arg(p);
    // IDAILY covers the month so far: for 03/15/2024 it runs from 03/01 to 03/15. The flag comes
    // from the tested MonthEndFlag itself, so the tests that write "0" and "1" out are the ones
    // that check its value.
    calls << QString("IDAILY(%1, %2, \"%3\")")
                 .arg(text::DateToStr(QDate(day.year(), day.month(), 1)), p, MonthEndFlag(day));
    // %1 stands three times because a daily run's processing date, begin date and end date are all
    // the same day.
    calls << QString("LOG(\"D\", %1, %2, %1, %1)").arg(p, kNoLoan);
    return calls;
}

TEST(MonthEndFlag, IsOneOnTheLastDayOfTheMonthOnly) {
    // The February rows cover the century rule: 1900 is no leap year, so the 28th ends the month,
    // while 2000 is one and its 28th does not. 03/30 and 04/30 tell a month of 31 days from one of
    // 30.
    struct Case { QDate day; const char* flag; } const cases[] = {
        {{2023, 2, 28}, "1"}, {{2024, 2, 28}, "0"}, {{2024, 2, 29}, "1"}, {{2000, 2, 28}, "0"},
        {{2000, 2, 29}, "1"}, {{1900, 2, 28}, "1"}, {{2024, 12, 31}, "1"}, {{2024, 4, 30}, "1"},
        {{2024, 3, 30}, "0"}, {{2024, 3, 31}, "1"}, {{2024, 1, 1}, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(MonthEndFlag(c.day), c.flag) << c.day.toString().toStdString();
}

// A data module over a fresh SQLite loan database whose procedures only record.
class Runs : public ::testing::Test {
protected:
    // FORWARD: each recorded call then runs the real procedure.
    explicit Runs(bool forward = false)
        : rec(forward ? &loans.Procedures() : nullptr), dm(loans.Settings()) {
        // Calls made through dm now go to the recorder. Without forwarding, a recorded LOG adds no
        // row, so PROCESSINGLOG holds just what a test planted with Logged.
        dm.dbLOANS.SetProcedures(&rec.Registry());
    }

    // A PROCESSINGLOG row as LOG writes it, through the fixture's own connection.
    void Logged(const char* type, const QDate& date) {
        // This call does not pass through dm, so the plain recording tests do not find planted
        // rows among the recorded calls. The loan is ten blanks, the same value that kNoLoan shows
        // in quotes.
        loans.Execute("LOG", {{"PROCESSINGTYPECODE", type}, {"PROCESSINGDATE", date},
                              {"LOAN", "          "}, {"BEGINDATE", date}, {"ENDDATE", date}});
    }
    // A catch-up on NOW with the last runs of each type on record (a null date: none).
    void CatchUpOn(const QDate& now, const QDate& lastYear, const QDate& lastMonth, const QDate& lastDay) {
        // The clock given to runs reads this member at each call, so it has to be set before the
        // catch-up starts.
        today = now;
        // A year or month row carries the first day after the period it closed: "Y" on 01/01/2025
        // means 2024 is closed, and "M" on 12/01/2024 means November is. A "D" row carries the day
        // that was run.
        if (lastYear.isValid()) Logged("Y", lastYear);
        if (lastMonth.isValid()) Logged("M", lastMonth);
        if (lastDay.isValid()) Logged("D", lastDay);
        CatchUpProcessing(runs);
    }
    // The calls that mark the runs: YREND, MONEND and every LOG.
    QStringList RunMarks() const {
        // Leaving out the rest of each daily chain keeps the expected lists short, while the order
        // of the runs among themselves still shows.
        QStringList marks;
        for (const QString& call : rec.Calls())
            if (call.startsWith("YREND(") || call.startsWith("MONEND(") || call.startsWith("LOG("))
                marks << call;
        return marks;
    }
    static QString DayLog(const QDate& day) {
        return QString("LOG(\"D\", %1, %2, %1, %1)").arg(text::DateToStr(day), kNoLoan);
    }

    // The order of these members matters. rec and dm are built from loans, and runs from dm and
    // vars, so each must come after what it uses. Destruction goes the other way, so dm is gone
    // before the registry it points to.
    testsupport::LoanFixture loans;
    RecordingProcedures rec;
    TdmLOANS dm;
    LoginVariables vars;
    // Tests that set no date of their own run on 03/10/2025, which makes 03/09/2025 yesterday.
    QDate today{2025, 3, 10};
    PeriodRuns runs{dm, vars, [this] { return today; }};
};

TEST_F(Runs, DailyRunCallsTheChainThenIDailyThenLog) {
    // A basis other than the 365 that the catch-up tests expect from untouched login variables
    // shows that the value is really passed on to DAYINTER.
    vars.InterestDayBasis = 360;
    runs.RunDailyProcessing(QDate(2024, 3, 15));
    EXPECT_EQ(rec.Calls(), DailyRunCalls(QDate(2024, 3, 15), 360));
    EXPECT_EQ(rec.CallsOf("IDAILY"), QStringList{"IDAILY(" + D(2024, 3, 1) + ", " + D(2024, 3, 15) + ", \"0\")"});

    rec.Clear();
    runs.RunDailyProcessing(QDate(2024, 2, 29));  // the last day of a leap February
    EXPECT_EQ(rec.CallsOf("IDAILY"), QStringList{"IDAILY(" + D(2024, 2, 1) + ", " + D(2024, 2, 29) + ", \"1\")"});
    EXPECT_EQ(rec.CallsOf("DAYPAY"), QStringList{"DAYPAY(" + D(2024, 2, 29) + ", 29)"});
}

TEST_F(Runs, MonthEndCallsMonendIUpdateIMonthlyThenLog) {
    // MONEND takes the closed month, the next month and the next month's first day. For December
    // 2024 these are 202412, 202501 and 01/01/2025, so the year must roll over with the month. LOG
    // is dated on that first day too, but its begin and end dates span the closed month.
    struct Case { int month, year; QStringList calls; } const cases[] = {
        {12, 2024,
         {"MONEND(202412, 202501, " + D(2025, 1, 1) + ")", "IUPDATE(" + D(2024, 12, 1) + ", " + D(2024, 12, 31) + ")",
          "IMONTHLY(12, 2024)",
          "LOG(\"M\", " + D(2025, 1, 1) + ", " + kNoLoan + ", " + D(2024, 12, 1) + ", " + D(2024, 12, 31) + ")"}},
        {2, 2024,
         {"MONEND(202402, 202403, " + D(2024, 3, 1) + ")", "IUPDATE(" + D(2024, 2, 1) + ", " + D(2024, 2, 29) + ")",
          "IMONTHLY(2, 2024)",
          "LOG(\"M\", " + D(2024, 3, 1) + ", " + kNoLoan + ", " + D(2024, 2, 1) + ", " + D(2024, 2, 29) + ")"}},
        {1, 2023,
         {"MONEND(202301, 202302, " + D(2023, 2, 1) + ")", "IUPDATE(" + D(2023, 1, 1) + ", " + D(2023, 1, 31) + ")",
          "IMONTHLY(1, 2023)",
          "LOG(\"M\", " + D(2023, 2, 1) + ", " + kNoLoan + ", " + D(2023, 1, 1) + ", " + D(2023, 1, 31) + ")"}},
    };
    for (const auto& c : cases) {
        rec.Clear();
        runs.RunMonthEndProcessing(c.month, c.year);
        EXPECT_EQ(rec.Calls(), c.calls) << c.month << "/" << c.year;
    }
}

TEST_F(Runs, YearEndGivesYrendTodayWhateverTheYearClosed) {
    // Closing 2024 on 03/10/2025 shows the two dates apart: YREND gets the clock's day, while LOG
    // gets 01/01/2025, the day after the closed year.
    runs.RunYearEndProcessing(2024);
    EXPECT_EQ(rec.Calls(), (QStringList{"YREND(" + D(2025, 3, 10) + ")",
                                        "LOG(\"Y\", " + D(2025, 1, 1) + ", " + kNoLoan + ", " +
                                            D(2024, 1, 1) + ", " + D(2024, 12, 31) + ")"}));
}

TEST_F(Runs, NoRunStartsCommitsOrEndsATransaction) {
    // The three runs are called directly here, so the transaction belongs to the caller. A run
    // that committed by itself would break the all-or-nothing handling that RunAlone and the
    // catch-up give it.
    dm.dbLOANS.StartTransaction();
    runs.RunDailyProcessing(QDate(2024, 3, 15));
    runs.RunMonthEndProcessing(2, 2024);
    runs.RunYearEndProcessing(2023);
    EXPECT_TRUE(dm.dbLOANS.InTransaction());
    dm.dbLOANS.Rollback();
}

TEST_F(Runs, LastProcessingDateIsTheLatestOfItsTypeOrNone) {
    EXPECT_FALSE(LastProcessingDate(dm.dbLOANS, "D").isValid());
    // The latest day is written second of three, so neither the first nor the last row gives the
    // right answer by chance. The "M" row is later than all of them and would win if the type were
    // ignored.
    Logged("D", QDate(2024, 3, 9));
    Logged("D", QDate(2024, 3, 11));
    Logged("D", QDate(2024, 3, 10));
    Logged("M", QDate(2024, 4, 1));
    EXPECT_EQ(LastProcessingDate(dm.dbLOANS, "D"), QDate(2024, 3, 11));
    EXPECT_EQ(LastProcessingDate(dm.dbLOANS, "M"), QDate(2024, 4, 1));
    EXPECT_FALSE(LastProcessingDate(dm.dbLOANS, "Y").isValid());
}

TEST_F(Runs, CatchUpRunsTheMissingDaysThroughYesterday) {
    // Today is 03/10/2025 and the year and month rows are up to date, so only days can be due.
    // With no daily run on record just yesterday is run. A last run on 01/01/2001 counts as none,
    // so it does not start a run for each day since then.
    struct Case {
        const char* what;
        QDate lastDaily;  // null: none on record
        std::vector<QDate> days;
    } const cases[] = {
        {"three days ago", {2025, 3, 7}, {{2025, 3, 8}, {2025, 3, 9}}},
        {"yesterday", {2025, 3, 9}, {}},
        {"today", {2025, 3, 10}, {}},
        {"none on record", {}, {{2025, 3, 9}}},
        {"on 1 January 2001", {2001, 1, 1}, {{2025, 3, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the rows planted by the case before must go, or its
        // later date would still count as the last run.
        dm.dbLOANS.ExecSQL("delete from PROCESSINGLOG");
        rec.Clear();
        CatchUpOn(today, {2025, 1, 1}, {2025, 3, 1}, c.lastDaily);
        QStringList expected;
        // Nothing in this test sets InterestDayBasis, so 365 is the value a new LoginVariables
        // starts with.
        for (const QDate& day : c.days) expected << DailyRunCalls(day, 365);
        EXPECT_EQ(rec.Calls(), expected);
    }
}

TEST_F(Runs, CatchUpFromEarly2001RunsEveryDaySince) {
    // A last daily run on 01/02/2001 is taken as a real one, unlike 01/01/2001 in the table above,
    // so the seven days from the 3rd to the 9th run. In the year and month rows 01/01/2001 does
    // count, as no year end or month end follows.
    CatchUpOn({2001, 1, 10}, {2001, 1, 1}, {2001, 1, 1}, {2001, 1, 2});
    QStringList expected;
    for (int day = 3; day <= 9; ++day) expected << DayLog(QDate(2001, 1, day));
    EXPECT_EQ(RunMarks(), expected);
}

// Each period closes on its own last day: the missing days of the month
// first, then the month end, then the year end, then the days after.
TEST_F(Runs, CatchUpRunsTheMonthsDaysThenTheMonthEndThenTheYearEndThenTheRest) {
    // November and 2023 are the last periods closed, and 12/29 the last day run. That leaves two
    // days of December to run before the closes and two of January after them. YREND gets the
    // login's day, 01/03, while the year's LOG is dated 01/01.
    CatchUpOn({2025, 1, 3}, {2024, 1, 1}, {2024, 12, 1}, {2024, 12, 29});
    EXPECT_EQ(RunMarks(),
              (QStringList{DayLog(QDate(2024, 12, 30)), DayLog(QDate(2024, 12, 31)),
                           "MONEND(202412, 202501, " + D(2025, 1, 1) + ")",
                           "LOG(\"M\", " + D(2025, 1, 1) + ", " + kNoLoan + ", " + D(2024, 12, 1) + ", " + D(2024, 12, 31) + ")",
                           "YREND(" + D(2025, 1, 3) + ")",
                           "LOG(\"Y\", " + D(2025, 1, 1) + ", " + kNoLoan + ", " + D(2024, 1, 1) + ", " + D(2024, 12, 31) + ")",
                           DayLog(QDate(2025, 1, 1)), DayLog(QDate(2025, 1, 2))}));
}

TEST_F(Runs, CatchUpOnTheFifthOfJanuaryClosesDecemberThenTheYearThenTheDays) {
    // December's days are all on record, and so are the first two of January, so the overdue
    // closes come first and only 01/03 and 01/04 follow.
    CatchUpOn({2025, 1, 5}, {2024, 1, 1}, {2024, 12, 1}, {2025, 1, 2});
    EXPECT_EQ(RunMarks(),
              (QStringList{"MONEND(202412, 202501, " + D(2025, 1, 1) + ")",
                           "LOG(\"M\", " + D(2025, 1, 1) + ", " + kNoLoan + ", " + D(2024, 12, 1) + ", " + D(2024, 12, 31) + ")",
                           "YREND(" + D(2025, 1, 5) + ")",
                           "LOG(\"Y\", " + D(2025, 1, 1) + ", " + kNoLoan + ", " + D(2024, 1, 1) + ", " + D(2024, 12, 31) + ")",
                           DayLog(QDate(2025, 1, 3)), DayLog(QDate(2025, 1, 4))}));
}

TEST_F(Runs, CatchUpClosesOnlyTheLatestYearAndMonthOfAGap) {
    // The rows say that 2020 and September 2024 were the last periods closed. Of the gap only 2024
    // and December 2024 are closed: 2021 to 2023, October and November get no run of their own.
    CatchUpOn({2025, 1, 15}, {2021, 1, 1}, {2024, 10, 1}, {2025, 1, 14});
    EXPECT_EQ(rec.CallsOf("YREND").size(), 1);
    // Index 1 is the year's row, since the month end logs before the year end does.
    EXPECT_EQ(rec.CallsOf("LOG").at(1),
              "LOG(\"Y\", " + D(2025, 1, 1) + ", " + kNoLoan + ", " + D(2024, 1, 1) + ", " + D(2024, 12, 31) + ")");
    EXPECT_EQ(rec.CallsOf("MONEND"), QStringList{"MONEND(202412, 202501, " + D(2025, 1, 1) + ")"});
    EXPECT_EQ(rec.CallsOf("LOG").size(), 2);  // no day is missing
}

TEST_F(Runs, CatchUpWithNothingOnRecordClosesLastMonthLastYearAndYesterday) {
    // An empty log on 03/15/2024 leads to one run of each type: February, then 2023, then 03/14.
    // The month end still goes before the year end, although the year it precedes ended earlier.
    CatchUpOn({2024, 3, 15}, {}, {}, {});
    EXPECT_EQ(RunMarks(),
              (QStringList{"MONEND(202402, 202403, " + D(2024, 3, 1) + ")",
                           "LOG(\"M\", " + D(2024, 3, 1) + ", " + kNoLoan + ", " + D(2024, 2, 1) + ", " + D(2024, 2, 29) + ")",
                           "YREND(" + D(2024, 3, 15) + ")",
                           "LOG(\"Y\", " + D(2024, 1, 1) + ", " + kNoLoan + ", " + D(2023, 1, 1) + ", " + D(2023, 12, 31) + ")",
                           DayLog(QDate(2024, 3, 14))}));
}

TEST_F(Runs, CatchUpPastMidnightAlsoRunsTheDayJustEnded) {
    Logged("Y", QDate(2025, 1, 1));
    Logged("M", QDate(2025, 3, 1));
    Logged("D", QDate(2025, 3, 8));
    // The clock moves to 03/11 once DAYGL has been recorded, which is before the first day's LOG.
    // The day 03/10 then counts as yesterday and is run as well, so the catch-up must ask the
    // clock again after a run and not fix its last day at the start.
    PeriodRuns overnight(dm, vars, [this] {
        // Midnight passes while the first day's chain runs.
        return rec.CallsOf("DAYGL").isEmpty() ? today : today.addDays(1);
    });
    CatchUpProcessing(overnight);
    EXPECT_EQ(RunMarks(), (QStringList{DayLog(QDate(2025, 3, 9)), DayLog(QDate(2025, 3, 10))}));
}

// The runs over the real procedures, recorded on the way, on SQLite.
// Each run tells where it is before each of its procedures; consecutive
// repeats are folded here, as a window shows them.
TEST_F(Runs, ProgressTellsTheRunAndWhereItIs) {
    QStringList told;
    runs.OnProgress = [&told](const QString& where) {
        if (told.isEmpty() || told.last() != where) told << where;
    };
    struct Case {
        const char* what;
        std::function<void()> run;
        QStringList expected;
    };
    // The empty text at the end of the menu case is what tells a window to close. RunAlone sends
    // it; the catch-up and the runs called directly here do not.
    const Case cases[] = {
        {"a catch-up of three days",
         [&] { CatchUpOn({2025, 3, 10}, {2025, 1, 1}, {2025, 3, 1}, {2025, 3, 6}); },
         {"Daily processing 03/07/2025, day 1 of 3", "Daily processing 03/08/2025, day 2 of 3",
          "Daily processing 03/09/2025, day 3 of 3"}},
        {"a day from the menu", [&] { runs.RunAlone([&] { runs.RunDailyProcessing({2025, 3, 14}); }); },
         {"Daily processing 03/14/2025, day 1 of 1", ""}},
        {"a month end", [&] { runs.RunMonthEndProcessing(2, 2025); }, {"Month end processing 02/2025"}},
        {"a year end", [&] { runs.RunYearEndProcessing(2024); }, {"Year end processing 2024"}},
        {"the investor history", [&] { runs.RunInvestorHistory({2025, 2, 20}); },
         {"Investor history, month 1 of 2", "Investor history, month 2 of 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda compares with the last text told, so a list left from the case before could
        // also swallow the first text of this one.
        told.clear();
        c.run();
        EXPECT_EQ(told, c.expected);
    }
}

class RunsOnTheDatabase : public Runs {
protected:
    // The recorder forwards, so LOG and the other procedures really write. With the year and month
    // rows up to date and the last day on 03/06, a catch-up on 03/10 has 03/07, 03/08 and 03/09 to
    // run.
    RunsOnTheDatabase() : Runs(true) {
        today = QDate(2024, 3, 10);
        loans.AddLoan();  // 10000.00 at 12 % from 01/15/2024, 332.14 due on the 15th
        Logged("Y", QDate(2024, 1, 1));
        Logged("M", QDate(2024, 3, 1));
        Logged("D", QDate(2024, 3, 6));
    }
    QVariant Scalar(const QString& sql) { return loans.Scalar(sql); }
    // Every row the runs write, as text.
    QString Snapshot() {
        // Comparing two of these texts finds a changed value as well as an added or missing row in
        // the six tables.
        QString text;
        for (const char* table : {"LOANS", "DAILY", "GLJE", "MONTHLY", "INVESTORACTIVITY", "PROCESSINGLOG"}) {
            db::Query q(dm.dbLOANS);
            q.SetSQL(QString("select * from %1").arg(table));  // the tests' own table names
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                // The separator keeps neighbouring fields apart: without it, 1 and 23 would read
                // the same as 12 and 3.
                for (int i = 0; i < q.FieldCount(); ++i) text += q.Fields(i).AsString() + '|';
                text += '\n';
            }
        }
        return text;
    }
};

TEST_F(RunsOnTheDatabase, AFailingDayInTheCatchUpLeavesNoTraceAndKeepsTheDaysBefore) {
    testsupport::DailyArgs payment;
    payment.transactionDate = QDate(2024, 3, 8);
    payment.totalAmount = -332.14;
    loans.AddDailyRow(payment);
    // On 03/08 only 03/07 is due, so this first catch-up commits one good day before the state is
    // taken. The payment of 03/08 is still unsplit at that point.
    today = QDate(2024, 3, 8);
    CatchUpProcessing(runs);  // 03/07
    const QString before = Snapshot();
    const double balance = Scalar("select CURRENTPRINCIPALBALANCE$ from LOANS").toDouble();

    today = QDate(2024, 3, 10);
    rec.FailAt("DAY99");  // in the run of 03/08, after DAY01 has split the payment
    EXPECT_THROW(CatchUpProcessing(runs), db::DatabaseError);
    EXPECT_FALSE(dm.dbLOANS.InTransaction());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(LastProcessingDate(dm.dbLOANS, "D"), QDate(2024, 3, 7));
    // DAY01 had already split the payment in the failed run, so an interest of zero shows that its
    // work was rolled back too, not just the LOG row left out.
    EXPECT_EQ(Scalar("select INTEREST$ from DAILY where TRANSACTIONCODE = '01'").toDouble(), 0.0);

    // The next login goes on from the failed day.
    rec.FailAt({});
    rec.Clear();
    CatchUpProcessing(runs);
    EXPECT_EQ(RunMarks(), (QStringList{DayLog(QDate(2024, 3, 8)), DayLog(QDate(2024, 3, 9))}));
    // Payments are stored as negative amounts, so interest below zero means that the second
    // attempt did split this one.
    EXPECT_LT(Scalar("select INTEREST$ from DAILY where TRANSACTIONCODE = '01'").toDouble(), 0.0);
    EXPECT_LT(Scalar("select CURRENTPRINCIPALBALANCE$ from LOANS").toDouble(), balance);
}

// A login on 1 January: the last days of December run first, so the month
// end and the year end take the payment of 31 December.
TEST_F(RunsOnTheDatabase, CatchUpTheDayAfterClosesTheMonthAndTheYearWithTheirLastDays) {
    dm.dbLOANS.ExecSQL("delete from PROCESSINGLOG");
    Logged("Y", QDate(2024, 1, 1));
    Logged("M", QDate(2024, 12, 1));
    Logged("D", QDate(2024, 12, 29));
    // This brings the loan's own date into line with the last daily run planted in the log.
    loans.Db().ExecSQL("update LOANS set LASTUPDATEDATE = ?", {QDate(2024, 12, 29)});
    testsupport::DailyArgs payment;
    payment.transactionDate = QDate(2024, 12, 31);
    payment.totalAmount = -332.14;
    loans.AddDailyRow(payment);
    today = QDate(2025, 1, 1);
    CatchUpProcessing(runs);
    EXPECT_EQ(RunMarks(),
              (QStringList{DayLog(QDate(2024, 12, 30)), DayLog(QDate(2024, 12, 31)),
                           "MONEND(202412, 202501, " + D(2025, 1, 1) + ")",
                           "LOG(\"M\", " + D(2025, 1, 1) + ", " + kNoLoan + ", " + D(2024, 12, 1) + ", " + D(2024, 12, 31) + ")",
                           "YREND(" + D(2025, 1, 1) + ")",
                           "LOG(\"Y\", " + D(2025, 1, 1) + ", " + kNoLoan + ", " + D(2024, 1, 1) + ", " + D(2024, 12, 31) + ")"}));
    // The sign is turned so that the sums below work with a positive amount of interest.
    const double interestPaid = -Scalar("select INTEREST$ from DAILY where TRANSACTIONCODE = '01'").toDouble();
    EXPECT_GT(interestPaid, 0.0);
    EXPECT_NEAR(Scalar("select ENDPRINCIPALBAL$ from MONTHLY where MONTHNUMBER = 202412").toDouble(),
                Scalar("select CURRENTPRINCIPALBALANCE$ from LOANS").toDouble(), 1e-9);
    // The part of the payment left after interest is principal. If the interest were 100.00, the
    // principal would be 232.14 and December would end at 9767.86.
    EXPECT_NEAR(Scalar("select ENDPRINCIPALBAL$ from MONTHLY where MONTHNUMBER = 202412").toDouble(),
                10000.0 - (332.14 - interestPaid), 1e-9);
    // The year end moved the interest to the prior year and left the new year at zero. Had 12/31
    // been run after YREND, its interest would stand in YTDINTERESTPAID$ instead.
    EXPECT_NEAR(Scalar("select PRIORYTDINTERESTPAID$ from LOANS").toDouble(), interestPaid, 1e-9);
    EXPECT_EQ(Scalar("select YTDINTERESTPAID$ from LOANS").toDouble(), 0.0);
}

TEST_F(RunsOnTheDatabase, AFailingYearOrMonthEndLeavesNoLogRowAndRunsNothingAfter) {
    // With the log emptied, the catch-up owes a month end, a year end and a day, in that order.
    // YREND fails in the second run, after the month end is committed. IMONTHLY fails inside the
    // first, after MONEND, so that whole run is undone.
    for (const char* failing : {"YREND", "IMONTHLY"}) {
        SCOPED_TRACE(failing);
        dm.dbLOANS.ExecSQL("delete from PROCESSINGLOG");
        dm.dbLOANS.ExecSQL("delete from MONTHLY");
        rec.FailAt(failing);
        rec.Clear();
        EXPECT_THROW(CatchUpProcessing(runs), db::DatabaseError);
        EXPECT_FALSE(dm.dbLOANS.InTransaction());
        EXPECT_EQ(Scalar("select count(*) from PROCESSINGLOG").toInt(),
                  QString(failing) == "YREND" ? 1 : 0);  // the month end before the year end stays
        EXPECT_EQ(Scalar("select count(*) from MONTHLY").toInt(), QString(failing) == "YREND" ? 1 : 0);
        // DAYREV opens each daily chain, so no call of it means that no day was started after the
        // failure.
        EXPECT_TRUE(rec.CallsOf("DAYREV").isEmpty());
    }
}

// Two desks at once: the second desk's run, started while the first desk's
// catch-up is inside a run (a hook in its procedures), is told that another
// desk is running and waits; no day is logged twice.
class RunsAtTwoDesks : public RunsOnTheDatabase {
protected:
    // Two threads use this. The flags are atomic because the first desk polls them while the other
    // runs; error and notices are plain, so they may be read only after WaitForOtherDesk has
    // joined the thread.
    struct OtherDesk {
        std::atomic<bool> told{false};
        std::atomic<bool> done{false};
        QString error;
        QStringList notices;
    };

    // Once, at the first call of PROCEDURE in this desk's runs: starts the
    // other desk's BODY on a connection of its own, waits until it has been
    // told to wait, and checks it is still waiting a while later.
    void AtFirst(const QString& procedure, std::function<void(PeriodRuns&)> body) {
        // The hook runs on the first desk's own thread and holds it in the middle of a run until
        // it returns, so that run cannot commit while the other desk is being watched.
        rec.BeforeCall = [this, procedure, body](const QString& name) {
            // The future becomes valid when the other desk starts, which keeps later days of the
            // same catch-up from starting another one.
            if (name != procedure || other_.valid()) return;
            other_ = std::async(std::launch::async, [this, body] {
                TdmLOANS desk(loans.Settings());
                // The other desk uses the real procedures directly, so its calls neither set off
                // this hook again nor mix into the recorded list from a second thread.
                desk.dbLOANS.SetProcedures(&loans.Procedures());
                LoginVariables deskVars;
                PeriodRuns deskRuns(desk, deskVars, [this] { return today; });
                deskRuns.OnRunWait = [this](const QString& notice) {
                    otherDesk.notices << notice;
                    // An empty notice only ends the wait, so it must not count as having been
                    // told.
                    if (!notice.isEmpty()) otherDesk.told = true;
                };
                // The error is kept as text for WaitForOtherDesk to report, and done is set after
                // a failure too, so the first desk does not go on polling for a desk that has
                // stopped.
                try {
                    body(deskRuns);
                } catch (const std::exception& e) {
                    otherDesk.error = e.what();
                }
                otherDesk.done = true;
            });
            // The polling lasts about 20 seconds at most, 400 times 50 ms, and stops early if the
            // other desk finishes without ever being told to wait.
            for (int i = 0; i < 400 && !otherDesk.told && !otherDesk.done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // A desk that gave the notice but did not really wait gets this time to go on, so that
            // stillWaiting can show it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stillWaiting = !otherDesk.done;
        };
    }
    void WaitForOtherDesk() {
        // get() may not be called on a future that was never set, so the check comes first. The
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(other_.valid()) << "the other desk never started";
        other_.get();
        EXPECT_EQ(otherDesk.error, "");
    }
    QList<QDate> DailyRunsOnRecord() { return DailyRunDays(dm.dbLOANS); }

    OtherDesk otherDesk;
    bool stillWaiting = false;

private:
    // A future from std::async waits for its task when it is destroyed. As the last member it goes
    // first, so the thread has ended before the data it uses is taken down.
    std::future<void> other_;
};

TEST_F(RunsAtTwoDesks, TwoCatchUpsTogetherLogEachDayOnceAndTheSecondIsToldToWait) {
    // The parameter hides the fixture's runs: inside the lambda, runs is the other desk's.
    AtFirst("DAYGL", [](PeriodRuns& runs) { CatchUpProcessing(runs); });
    CatchUpProcessing(runs);
    WaitForOtherDesk();
    EXPECT_TRUE(stillWaiting) << "the second catch-up ran inside the first one's run";
    ASSERT_FALSE(otherDesk.notices.isEmpty());
    EXPECT_EQ(otherDesk.notices.first(), "Processing is being run at another desk");
    EXPECT_EQ(otherDesk.notices.last(), "");  // the notice goes once the wait is over
    // 03/06 was planted, and the other three days appear once each. A second desk that settled its
    // list of days before waiting would have logged 03/07 again.
    EXPECT_EQ(DailyRunsOnRecord(), (QList<QDate>{{2024, 3, 6}, {2024, 3, 7}, {2024, 3, 8}, {2024, 3, 9}}));
    EXPECT_EQ(Scalar("select LASTUPDATEDATE from LOANS").toDate(), QDate(2024, 3, 9));
}

TEST_F(RunsAtTwoDesks, AMenuRunDuringACatchUpWaitsThenRunsTheDayTyped) {
    // The day the catch-up is running: a menu run may run a day again, only
    // not at the same moment.
    AtFirst("DAYGL", [](PeriodRuns& runs) {
        runs.RunAlone([&] { runs.RunDailyProcessing(QDate(2024, 3, 7)); });
    });
    CatchUpProcessing(runs);
    WaitForOtherDesk();
    EXPECT_TRUE(stillWaiting) << "the menu run ran inside the catch-up's run";
    EXPECT_TRUE(otherDesk.told);
    // 03/07 stands twice, once from the catch-up and once from the menu run, which does not skip a
    // day already on record.
    EXPECT_EQ(DailyRunsOnRecord(),
              (QList<QDate>{{2024, 3, 6}, {2024, 3, 7}, {2024, 3, 7}, {2024, 3, 8}, {2024, 3, 9}}));
}

TEST_F(RunsAtTwoDesks, AMenuRunEndsTheFormsReadingTransactionAndCommitsItsOwn) {
    // This stands for a form that has been reading on the same connection when the menu run
    // starts. The run has to end that transaction before it can begin its own.
    dm.dbLOANS.StartTransaction(db::TransactionMode::Read);
    EXPECT_EQ(LastProcessingDate(dm.dbLOANS, "D"), QDate(2024, 3, 6));
    runs.RunAlone([&] { runs.RunDailyProcessing(QDate(2024, 3, 7)); });
    EXPECT_FALSE(dm.dbLOANS.InTransaction());
    EXPECT_EQ(LastProcessingDate(dm.dbLOANS, "D"), QDate(2024, 3, 7));

    // A run that fails is rolled back whole.
    rec.FailAt("DAYGL");
    EXPECT_THROW(runs.RunAlone([&] { runs.RunDailyProcessing(QDate(2024, 3, 8)); }), db::DatabaseError);
    EXPECT_FALSE(dm.dbLOANS.InTransaction());
    EXPECT_EQ(LastProcessingDate(dm.dbLOANS, "D"), QDate(2024, 3, 7));
}

// A login with automatic processing on catches the database up before the
// main window opens, with the real procedures (recorded on the way).
class LoginCatchUp : public ::testing::Test {
protected:
    LoginCatchUp() : rec(&loans.Procedures()), dm(loans.Settings()) {
        loans.AddLoan();  // 10000.00 at 12 % from 01/15/2024, 332.14 due on 02/15/2024
        loans.AddEmployee({.id = "CLERK", .password = "secret", .securityCode = "2"});
        testsupport::DailyArgs payment;
        payment.transactionDate = QDate(2024, 2, 17);
        payment.totalAmount = -332.14;
        loans.AddDailyRow(payment);
        const QDate d(2024, 2, 15);
        // Only the days after 02/15 are due on 02/20, since 2023 and January are already closed.
        for (const auto& [type, date] : {std::pair{"Y", QDate(2024, 1, 1)}, {"M", QDate(2024, 2, 1)}, {"D", d}})
            loans.Execute("LOG", {{"PROCESSINGTYPECODE", type}, {"PROCESSINGDATE", date},
                                  {"LOAN", "          "}, {"BEGINDATE", d}, {"ENDDATE", d}});
        loans.Db().ExecSQL("update SYSTEMPARAMETERS set AUTOMATICPROCESSING = ? where SYSTEMID = 'QVX'", {"Y"});

        dm.dbLOANS.SetProcedures(&rec.Registry());
        login = forms::CreateForm<TfmLogin>(app, dm, vars);
        login->ShowMainWindow = [this] { ++mainWindowShown; };
        // The leading :: is needed, because inside this class the plain name means the fixture and
        // not the function.
        login->CatchUp = ::LoginCatchUp(dm, vars, [] { return QDate(2024, 2, 20); });
    }
    void LogIn() {
        login->deEmployeeID->setText("CLERK");
        login->deEmployeePassword->setText("secret");
        login->OKBtn->Click();
    }
    QList<QDate> DailyRunsOnRecord() { return DailyRunDays(dm.dbLOANS); }
    QVariant Scalar(const QString& sql) { return loans.Scalar(sql); }

    // login comes after the application, data module and variables it is built on, so it is
    // destroyed before them.
    testsupport::LoanFixture loans;
    RecordingProcedures rec;
    TdmLOANS dm;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    LoginVariables vars;
    std::unique_ptr<TfmLogin> login;
    int mainWindowShown = 0;
};

TEST_F(LoginCatchUp, BringsTheLoansUpToYesterdayBeforeTheMainWindowOpens) {
    LogIn();
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_EQ(DailyRunsOnRecord(),
              (QList<QDate>{{2024, 2, 15}, {2024, 2, 16}, {2024, 2, 17}, {2024, 2, 18}, {2024, 2, 19}}));
    // The two rows are the planted "Y" and "M", so the login ran no month end or year end.
    EXPECT_EQ(Scalar("select count(*) from PROCESSINGLOG where PROCESSINGTYPECODE <> 'D'").toInt(), 2);

    // The payment of 02/17 is split, interest first, and the balances follow it.
    const double interest = Scalar("select INTEREST$ from DAILY where TRANSACTIONCODE = '01'").toDouble();
    const double principal = Scalar("select PRINCIPAL$ from DAILY where TRANSACTIONCODE = '01'").toDouble();
    EXPECT_LT(interest, 0.0);
    EXPECT_NEAR(interest + principal, -332.14, 1e-6);
    EXPECT_NEAR(Scalar("select CURRENTPRINCIPALBALANCE$ from LOANS").toDouble(), 10000.0 + principal, 1e-6);
    EXPECT_EQ(Scalar("select LASTUPDATEDATE from LOANS").toDate(), QDate(2024, 2, 19));
    // The payment covered the installment of 02/15, so the due date moved on by one month.
    EXPECT_EQ(Scalar("select CURRENTDUEDATE from LOANS").toDate(), QDate(2024, 3, 15));
}

TEST_F(LoginCatchUp, AProgressWindowShowsEachDayAndIsGoneWhenTheMainWindowShows) {
    shared::ProgressWindow window;
    QStringList told;
    login->CatchUp = ::LoginCatchUp(dm, vars, [] { return QDate(2024, 2, 20); }, {}, [&](const QString& where) {
        if (told.isEmpty() || told.last() != where) told << where;
        window.Tell(where);
        if (!where.isEmpty()) EXPECT_TRUE(window.Showing());
    });
    // It starts as true so that the test also fails if the main window is never shown.
    bool showingWithTheMainWindow = true;
    login->ShowMainWindow = [&] { showingWithTheMainWindow = window.Showing(); };
    LogIn();
    EXPECT_EQ(told, (QStringList{"Daily processing 02/16/2024, day 1 of 4", "Daily processing 02/17/2024, day 2 of 4",
                                 "Daily processing 02/18/2024, day 3 of 4", "Daily processing 02/19/2024, day 4 of 4",
                                 ""}));
    EXPECT_FALSE(showingWithTheMainWindow);
    // The empty text hides the window but leaves its last words in place, so the text can still be
    // read afterwards.
    EXPECT_EQ(window.Text(), "Daily processing 02/19/2024, day 4 of 4");
}

TEST_F(LoginCatchUp, AFailingRunIsShownKeepsTheLoginOpenAndTheRunsBeforeIt) {
    // DAYGL is called once a day. The first call belongs to 02/16, which is committed, and the
    // second to 02/17, the day of the payment.
    rec.FailAt("DAYGL", 2);  // the run of 02/17
    LogIn();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "DAYGL failed.");
    EXPECT_EQ(boxes.Last().icon, forms::Icon::Stop);
    EXPECT_EQ(mainWindowShown, 0);
    EXPECT_FALSE(dm.dbLOANS.InTransaction());
    EXPECT_EQ(DailyRunsOnRecord(), (QList<QDate>{{2024, 2, 15}, {2024, 2, 16}}));
    EXPECT_EQ(Scalar("select LASTUPDATEDATE from LOANS").toDate(), QDate(2024, 2, 16));
    EXPECT_EQ(Scalar("select INTEREST$ from DAILY where TRANSACTIONCODE = '01'").toDouble(), 0.0);

    // The next attempt runs the failed day again from its first procedure.
    rec.FailAt({});
    rec.Clear();
    boxes.Clear();
    // The same form is used again, so a failed catch-up must leave it able to take another login.
    LogIn();
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(mainWindowShown, 1);
    // The failed day left no row in the log, so 02/17 is due again and 02/16 is not repeated.
    EXPECT_EQ(rec.Calls().first(), "DAYREV(" + D(2024, 2, 17) + ")");
    EXPECT_EQ(DailyRunsOnRecord().last(), QDate(2024, 2, 19));
}

} // namespace
