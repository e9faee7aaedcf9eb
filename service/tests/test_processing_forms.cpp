// The Processing menu: the daily, month-end and year-end forms (what they
// propose, their checks and messages) and their commands, which run inside
// the main window's transaction and commit only a run that succeeded.
#include "service/MENU.h"
#include "service/transactions/DAILY.h"
#include "service/transactions/MONTHLY.h"
#include "service/transactions/YEARLY.h"

#include "testsupport/FreshLoanDatabase.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/text/Dates.h"
#include "platform/text/FormatDateTime.h"
#include "server/RecordProcedures.h"
#include "shared/tests/RecordingProcedures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Typed entries and expected procedure calls both carry the date as text, so the tests build the
// two with this one helper and they cannot drift apart in format.
QString ProcessingDay(const QDate& date) { return text::DateToStr(date); }

// Each test drives a command through Run and then reads three things: the boxes shown, the
// procedure calls in rec, and the rows and open transaction left in the fresh database. The
// recorder passes calls on to the real procedures, so a successful run really writes its rows.
class ProcessingMenu : public ::testing::Test {
protected:
    void SetUp() override {
        server::RegisterAllProcedures(real);
        fresh.dm->dbLOANS.SetProcedures(&rec.Registry());
        // The database gets the recorder's registry, not the real one, so that every procedure a
        // command calls is noted and can be made to fail by name.
        app.InstallationFolder = fresh.folder.path();
        vars.CurrentSecurityCode = "4";
        menu = std::make_unique<TfmMENU>(app, *fresh.dm, vars, help);
    }

    // A PROCESSINGLOG row as LOG writes it.
    void Logged(const char* type, const QDate& date) {
        // Called on the real registry and so past the recorder: rows seeded here never show up in
        // rec.Calls(), which the tests expect to be empty after a refusal. The loan is ten blanks,
        // as in the LOG call of a daily run.
        real.Call(fresh.dm->dbLOANS, "LOG",
                  db::ProcArgs({{"PROCESSINGTYPECODE", db::FieldType::String, type},
                                {"PROCESSINGDATE", db::FieldType::Date, date},
                                {"LOAN", db::FieldType::String, "          "},
                                {"BEGINDATE", db::FieldType::Date, date},
                                {"ENDDATE", db::FieldType::Date, date}}));
    }

    // Runs the command with its form's boxes filled from ENTRIES and BUTTON pressed.
    void Run(const QString& command, const std::map<QString, QString>& entries,
             const char* button = "OKBtn") {
        // The hook must be in place before RunCommand opens the modal form, and it ends with this
        // function, so each Run answers only its own form.
        forms::ModalHookScope script([&](forms::Form& form) {
            for (const auto& [name, value] : entries) forms::Find<forms::Edit>(form, name)->setText(value);
            forms::Find<forms::Button>(form, button)->Click();
            // The hook gives no result of its own. After an accepted OK or a Cancel the button's
            // click has decided; after a refused OK the form is left as by its close box, so a
            // test sees one round of messages.
            return forms::mrNone;
        });
        menu->RunCommand(command);
    }

    // Counts every row of the log, those seeded by Logged included.
    int LogRows() { return fresh.Count("PROCESSINGLOG"); }

    // The order of the members matters: rec takes the address of real, and menu is given app, the
    // data module, vars and help. C++ destroys them in reverse, so menu goes first, while all it
    // was given still exists.
    FreshLoanDatabase fresh;
    db::ProcedureRegistry real;
    RecordingProcedures rec{&real};
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    help::RecordingHelpViewer help;
    std::unique_ptr<TfmMENU> menu;
    // Only the first test sets app.Clock. The others derive their relative entries and
    // expectations from this date, read once per test so that one test never mixes two days.
    const QDate today = QDate::currentDate();
};

// --- What the forms show and propose -------------------------------------

TEST_F(ProcessingMenu, FormsProposeThePeriodAfterTheLastOneOnRecord) {
    // With an empty log there is no last period, so each form falls back to the clock's own day,
    // month or year.
    const QDate now(2025, 3, 10);
    app.Clock.Set(now);
    auto daily = forms::CreateForm<TfmDAILY>(app, *fresh.dm, vars);
    auto monthly = forms::CreateForm<TfmMONTHLY>(app, *fresh.dm, vars);
    auto yearly = forms::CreateForm<TfmYEARLY>(app, *fresh.dm, vars);
    EXPECT_EQ(daily->Caption(), "Daily Processing");
    EXPECT_EQ(monthly->Caption(), "Month End Processing");
    EXPECT_EQ(yearly->Caption(), "Year End Processing");
    EXPECT_EQ(daily->dlLastProcessDay->Caption(), "Not Available  ");
    EXPECT_EQ(daily->deProcessDay->Text(), "03/10/2025");
    EXPECT_EQ(monthly->dlLastMonthProcessed->Caption(), "Not Available  ");
    EXPECT_EQ(monthly->deMonth->Text(), "03");
    EXPECT_EQ(monthly->deYear->Text(), "2025");
    EXPECT_EQ(yearly->dlLastYearProcessed->Caption(), "Not Available  ");
    EXPECT_EQ(yearly->deYear->Text(), "2025");
    EXPECT_EQ(vars.RetryEntry, 0);
    // Merely creating the forms leaves the entry marked as cancelled. A form left without an
    // accepted OK therefore counts as a cancel, which the close box test relies on.
    EXPECT_EQ(vars.EntryCancelled, 1);

    // The later of the two daily rows counts: 02/28/2025 gives the proposal 03/01/2025. The "M"
    // and "Y" rows are dated the first day after the period they closed, so 01/01/2025 stands for
    // December 2024 and for the year 2024, and the proposals are 01/2025 and 2025.
    Logged("D", QDate(2024, 12, 31));
    Logged("D", QDate(2025, 2, 28));
    Logged("M", QDate(2025, 1, 1));
    Logged("Y", QDate(2025, 1, 1));
    // The proposals are made when a form is created, so the forms are built again to see the new
    // log rows.
    daily = forms::CreateForm<TfmDAILY>(app, *fresh.dm, vars);
    monthly = forms::CreateForm<TfmMONTHLY>(app, *fresh.dm, vars);
    yearly = forms::CreateForm<TfmYEARLY>(app, *fresh.dm, vars);
    EXPECT_EQ(daily->dlLastProcessDay->Caption(), "02/28/2025");
    EXPECT_EQ(daily->deProcessDay->Text(), "03/01/2025");
    EXPECT_EQ(monthly->dlLastMonthProcessed->Caption(), "12/2024");  // the month last closed
    EXPECT_EQ(monthly->deMonth->Text(), "01");
    EXPECT_EQ(monthly->deYear->Text(), "2025");
    EXPECT_EQ(yearly->dlLastYearProcessed->Caption(), "2024");
    EXPECT_EQ(yearly->deYear->Text(), "2025");
}

// --- The checks of OK ------------------------------------------------------

TEST_F(ProcessingMenu, DailyAcceptsTodayAndRefusesTomorrow) {
    // One day past the limit; the entry of today further down is the last day accepted. The
    // refusal comes before any procedure is called.
    Run("Daily1", {{"deProcessDay", ProcessingDay(today.addDays(1))}});
    EXPECT_EQ(boxes.Texts(), QStringList{"Process Date greater than current date"});
    EXPECT_EQ(boxes.Last().caption, "Invalid");
    EXPECT_EQ(vars.RetryEntry, 1);
    EXPECT_TRUE(rec.Calls().isEmpty());

    boxes.Clear();
    Run("Daily1", {{"deProcessDay", ProcessingDay(today)}});
    EXPECT_TRUE(boxes.Texts().isEmpty());
    // A daily run covers a single day, so the processing date, the begin date and the end date in
    // the log are all the same.
    EXPECT_EQ(rec.CallsOf("LOG"),
              QStringList{QString("LOG(\"D\", %1, \"          \", %1, %1)").arg(ProcessingDay(today))});
    EXPECT_EQ(LastProcessingDate(fresh.dm->dbLOANS, "D"), today);  // committed
    EXPECT_FALSE(fresh.dm->dbLOANS.InTransaction());
    EXPECT_TRUE(fresh.dm->taDAILY.Active());
}

TEST_F(ProcessingMenu, MonthEndMakesEveryCheckAndShowsEachRefusal) {
    const QString year = QString::number(today.year());
    const QString nextYear = QString::number(today.year() + 1);
    const QString month = text::FormatDateTime("mm", today);
    const char* between = "Month not between 1 and 12";
    const char* greater = "Year greater than current year";
    const char* current = "Processing Month must be less than Current Month";
    // The checks do not stop at the first failure, and the messages add up in a fixed order. Month
    // 1 of next year has a valid month but fails the year and the current-month checks; month 13
    // of next year fails all three. The current month itself is refused, since it is not over. A
    // year before 1900 gets the year message.
    struct Case { QString month, year; QStringList messages; } const cases[] = {
        {"0", "2000", {between}},
        {"13", "2000", {between}},
        {"6", "1899", {greater}},
        {month, year, {current}},
        {"1", nextYear, {greater, current}},
        {"13", nextYear, {between, greater, current}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.month + "/" + c.year).toStdString());
        boxes.Clear();
        Run("Monthend1", {{"deMonth", c.month}, {"deYear", c.year}});
        EXPECT_EQ(boxes.Texts(), c.messages);
        for (const auto& box : boxes.Messages()) EXPECT_EQ(box.caption, "Invalid");
        EXPECT_EQ(vars.RetryEntry, 1);
    }
    EXPECT_TRUE(rec.Calls().isEmpty());
    EXPECT_EQ(LogRows(), 0);

    // A month whose last day has no daily run yet is refused, naming that day.
    const QDate previous = today.addMonths(-1);
    // The first of this month less one day, whatever the length of the month before: on 10 March
    // 2025 it gives 1 March and then 28 February.
    const QDate lastDay = QDate(today.year(), today.month(), 1).addDays(-1);
    // The null date stands for a log without any daily row. The second pass logs the day before
    // the last one, so being a single day short is still a refusal.
    for (const QDate& processed : {QDate(), lastDay.addDays(-1)}) {
        if (processed.isValid()) Logged("D", processed);
        boxes.Clear();
        Run("Monthend1", {{"deMonth", QString::number(previous.month())}, {"deYear", QString::number(previous.year())}});
        EXPECT_EQ(boxes.Texts(), QStringList{"Run the daily processing through " +
                                             text::FormatDateTime("mm/dd/yyyy", lastDay) + " first"});
        EXPECT_EQ(boxes.Last().caption, "Invalid");
        EXPECT_EQ(vars.RetryEntry, 1);
        EXPECT_TRUE(rec.Calls().isEmpty());
    }
    // With the month's last day on record, the same entry that was refused twice now runs.
    Logged("D", lastDay);
    boxes.Clear();
    Run("Monthend1", {{"deMonth", QString::number(previous.month())}, {"deYear", QString::number(previous.year())}});
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_EQ(rec.CallsOf("IMONTHLY"),
              QStringList{QString("IMONTHLY(%1, %2)").arg(previous.month()).arg(previous.year())});
    // The row for a closed month is dated the first of the following month, here the current one,
    // which is the form the proposals are read from.
    EXPECT_EQ(LastProcessingDate(fresh.dm->dbLOANS, "M"), QDate(today.year(), today.month(), 1));
    EXPECT_TRUE(fresh.dm->taMONTHLY.Active());
}

TEST_F(ProcessingMenu, YearEndAcceptsOnlyAYearFrom1900BeforeTheCurrentOne) {
    // The current year, a later one and one below 1900 all get the same message, unlike month end,
    // where the checks have separate texts.
    for (const QString& year : {QString::number(today.year()), QString::number(today.year() + 1), QString("1899")}) {
        SCOPED_TRACE(year.toStdString());
        boxes.Clear();
        Run("Yearend1", {{"deYear", year}});
        EXPECT_EQ(boxes.Texts(), QStringList{"Year must be less than current year"});
        EXPECT_EQ(boxes.Last().caption, "Invalid");
    }
    EXPECT_TRUE(rec.Calls().isEmpty());
    EXPECT_EQ(LogRows(), 0);

    // A year whose 31 December has no daily run yet is refused, naming that day.
    const QDate lastDay(today.year() - 1, 12, 31);
    boxes.Clear();
    Run("Yearend1", {{"deYear", QString::number(today.year() - 1)}});
    EXPECT_EQ(boxes.Texts(), QStringList{"Run the daily processing through 12/31/" +
                                         QString::number(today.year() - 1) + " first"});
    EXPECT_EQ(boxes.Last().caption, "Invalid");
    EXPECT_TRUE(rec.Calls().isEmpty());
    EXPECT_EQ(LastProcessingDate(fresh.dm->dbLOANS, "Y"), QDate());

    Logged("D", lastDay);
    boxes.Clear();
    Run("Yearend1", {{"deYear", QString::number(today.year() - 1)}});
    EXPECT_TRUE(boxes.Texts().isEmpty());
    // The first procedure gets the day of the run, not the year being closed; the closed year
    // shows only in the log row, dated 1 January of the year after it.
    EXPECT_EQ(rec.Calls().first(), "YREND(" + ProcessingDay(today) + ")");
    EXPECT_EQ(LastProcessingDate(fresh.dm->dbLOANS, "Y"), QDate(today.year(), 1, 1));
    EXPECT_TRUE(fresh.dm->taLOANS.Active());
}

// Text that cannot be converted takes another path than a failed check: the box carries the
// application's title and the stop icon instead of the caption "Invalid".
TEST_F(ProcessingMenu, TextThatIsNoDateOrNumberIsShownByTheErrorBoxAndRunsNothing) {
    struct Case { const char* command; std::map<QString, QString> entries; const char* message; } const cases[] = {
        {"Daily1", {{"deProcessDay", "13/45/2024"}}, "Invalid Processing Day."},
        {"Daily1", {{"deProcessDay", ""}}, "Invalid Processing Day."},
        {"Monthend1", {{"deMonth", "ab"}, {"deYear", "2000"}}, "Invalid Processing Month."},
        {"Monthend1", {{"deMonth", "1"}, {"deYear", "20x0"}}, "Invalid Processing Year."},
        {"Yearend1", {{"deYear", "last"}}, "Invalid Processing Year."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.Clear();
        Run(c.command, c.entries);
        // An assertion that ends the test, because the lines after it read the last box and need
        // one to be there.
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, c.message);
        EXPECT_EQ(boxes.Last().caption, "Loan Servicing");
        EXPECT_EQ(boxes.Last().icon, forms::Icon::Stop);
        EXPECT_FALSE(fresh.dm->dbLOANS.InTransaction());
    }
    EXPECT_TRUE(rec.Calls().isEmpty());
}

// --- The command's transaction --------------------------------------------

TEST_F(ProcessingMenu, CancelOrClosingTheFormCallsNothingAndLeavesNoTransaction) {
    const QDate previous = today.addMonths(-1);
    // The entries would all get past the basic range checks, so it is the way the form is left,
    // not a bad value, that this test is about.
    struct Case { const char* command; std::map<QString, QString> entries; } const cases[] = {
        {"Daily1", {{"deProcessDay", ProcessingDay(today)}}},
        {"Monthend1", {{"deMonth", QString::number(previous.month())}, {"deYear", QString::number(previous.year())}}},
        {"Yearend1", {{"deYear", QString::number(today.year() - 1)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Run(c.command, c.entries, "CancelBtn");
        EXPECT_EQ(vars.EntryCancelled, 1);
        EXPECT_FALSE(fresh.dm->dbLOANS.InTransaction());

        // A valid entry left by the title bar's close box instead of a button.
        forms::ModalHookScope close([&](forms::Form& form) {
            // The boxes are filled but no button is pressed, and the result stays mrNone.
            for (const auto& [name, value] : c.entries) forms::Find<forms::Edit>(form, name)->setText(value);
            return forms::mrNone;
        });
        menu->RunCommand(c.command);
        EXPECT_EQ(vars.EntryCancelled, 1);
        EXPECT_FALSE(fresh.dm->dbLOANS.InTransaction());
    }
    EXPECT_TRUE(rec.Calls().isEmpty());
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_EQ(LogRows(), 0);
}

TEST_F(ProcessingMenu, ARunThatFailsAtAnyStepIsRolledBackWhole) {
    // The failing steps lie at different depths of the runs, so earlier steps have already written
    // when the error comes.
    struct Case { const char* command; std::map<QString, QString> entries; const char* failing; } const cases[] = {
        {"Daily1", {{"deProcessDay", "03/15/2024"}}, "DAYGL"},
        {"Daily1", {{"deProcessDay", "03/15/2024"}}, "LOG"},
        {"Monthend1", {{"deMonth", "2"}, {"deYear", "2024"}}, "IMONTHLY"},
        {"Yearend1", {{"deYear", "2023"}}, "LOG"},
    };
    // One open loan, so that the steps before the failing one have work to do.
    fresh.dm->dbLOANS.ExecSQL(
        "insert into LOANS (LOAN, NOTEDATE, NOTEAMOUNT$, NOTERATE, CURRENTINTERESTRATE, "
        "CURRENTPRINCIPALBALANCE$, CURRENTDUEDATE, PAYMENTAMOUNT$) values (?, ?, ?, ?, ?, ?, ?, ?)",
        {"1001", QDate(2024, 1, 15), 10000.0, 12.0, 12.0, 10000.0, QDate(2024, 2, 15), 332.14});
    // This one row covers both closings, since 03/14/2024 lies after 02/29/2024 and 12/31/2023.
    // Without it the month-end and year-end cases would be refused by the form and never reach the
    // failing step.
    Logged("D", QDate(2024, 3, 14));  // the months and years to close have had their days
    // The loan above is inserted without LASTUPDATEDATE, so a count above zero means that a step's
    // update outlived the rollback.
    auto touched = [&] {
        db::Query q(fresh.dm->dbLOANS);
        q.SetSQL("select count(*) as N from LOANS where LASTUPDATEDATE is not null");
        q.Open();
        return q.FieldByName("N").AsInteger();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " failing at " + c.failing);
        boxes.Clear();
        // The calls of the previous case are dropped first, so that the check for recorded calls
        // below speaks for this run alone.
        rec.Clear();
        rec.FailAt(c.failing);
        Run(c.command, c.entries);
        EXPECT_EQ(boxes.Texts(), QStringList{QString(c.failing) + " failed."});
        // Shows that the run got as far as the procedures; a refusal by the form would also leave
        // the tables unchanged.
        EXPECT_FALSE(rec.Calls().isEmpty());
        EXPECT_EQ(LogRows(), 1);  // the day of 03/14 only
        EXPECT_EQ(fresh.Count("MONTHLY"), 0);  // what MONEND wrote went with the rollback
        EXPECT_EQ(touched(), 0);                // and so did what the daily steps wrote
        EXPECT_FALSE(fresh.dm->dbLOANS.InTransaction());
    }
}

} // namespace
