// The date-range parameter dialog: its checks and messages, the
// RetryEntry/EntryCancelled protocol of the main window's retry loop, the
// report options and the letter boxes, and the dialog run's OK.
#include "shared/ReportDialog.h"

#include "shared/tests/ReportsTestSupport.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/RadioGroup.h"
#include "platform/text/Dates.h"

#include <gtest/gtest.h>

namespace {

// The program's shared variables, with a range already there, so that a
// refused entry is seen to leave it alone.
struct Variables : MainVariables {
    // The same two days as kEarlier and kLater. A default-built Variables also serves the tests as
    // the record of what an untouched range looks like.
    Variables() {
        RangeBeginDate = QDate(2000, 1, 1);
        RangeEndDate = QDate(2000, 1, 2);
    }
};

const QDate kEarlier{2000, 1, 1};
const QDate kLater{2000, 1, 2};

// Writes a date as the dialog's boxes show it, so entries and expected texts share one format,
// such as 05/14/2031.
QString Text(const QDate& d) { return text::DateToStr(d); }

// The dialog works on the application and on vars, which are fixture members and so outlive each
// dialog a test makes. The box recorder lives as long as the fixture, so its count runs on between
// showings unless a test clears it.
class DateRangeDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<TfmDateRangeDialog> Make(DateRangeChecks checks = {}, DateRangeLayout layout = {})
    {
        // A layout that brings its own caption keeps it; the letter and option tests leave it
        // empty and get this one.
        if (layout.caption.isEmpty()) layout.caption = "Payments Received";
        auto d = std::make_unique<TfmDateRangeDialog>(app, vars, layout, checks);
        d->DoCreate();
        return d;
    }
    // As the main window's retry loop shows it: flags reset, then the user's entry.
    int Show(TfmDateRangeDialog& d, const QString& begin, const QString& end, const char* button = "OKBtn")
    {
        // EntryCancelled starts at 1, so a 0 after the showing can only come from the OK button's
        // work. Both flags are set before ShowModal because the button handlers change them while
        // it runs.
        vars.RetryEntry = 0;
        vars.EntryCancelled = 1;
        // Stands in for the user while ShowModal runs. It returns mrNone, so the result comes from
        // the clicked button itself: mrOk for OKBtn, mrCancel for CancelBtn. The hook goes away
        // when the function returns.
        forms::ModalHookScope script([&](forms::Form& f) {
            // Read before anything is typed, so it holds what the dialog showed on opening.
            seenBegin = forms::Find<forms::Edit>(f, "deBeginDate")->Text();
            // A null string leaves the box as it stands. An empty but non-null string would clear
            // it, which is a different entry.
            if (!begin.isNull()) forms::Find<forms::Edit>(f, "deBeginDate")->SetText(begin);
            if (!end.isNull()) forms::Find<forms::Edit>(f, "deEndDate")->SetText(end);
            forms::Find<forms::Button>(f, button)->Click();
            return forms::mrNone;
        });
        return d.ShowModal();
    }

    forms::Application app{"Loan Servicing"};
    Variables vars;
    forms::MessageBoxRecorder boxes;
    QString seenBegin;
};

struct CheckCase {
    const char* what;
    DateRangeChecks checks;
    QString begin, end;
    QString box;        // "caption: text", empty when the entry passes
};

QString Box(const forms::MessageBoxRequest& r) { return r.caption + ": " + r.text; }

TEST_F(DateRangeDialogTest, ChecksAndTheirMessages)
{
    const QDate today = QDate::currentDate();
    // Three departures from the default share one object, and three rows of the table take them
    // apart: both dates invalid shows the reading order, a valid end date lets the begin message
    // through, and reversed dates show that the order is not checked.
    DateRangeChecks waived;
    waived.beginMessage = "Invalid BeginDate";
    waived.endFirst = true;
    waived.checkOrder = false;
    DateRangeChecks notAfter;
    notAfter.today = DateRangeChecks::Today::NotAfter;
    DateRangeChecks notBefore;
    notBefore.today = DateRangeChecks::Today::NotBefore;

    // Two kinds of box appear here. A text that is no date is reported under the application's
    // title with a full stop added, so "Invalid BeginDate" shows as "Invalid BeginDate."; a real
    // date in the wrong order or on the wrong side of today is reported under the caption
    // "Invalid", without one.
    const CheckCase cases[] = {
        {"invalid begin date", {}, "13/45/2024", Text(kLater), "Loan Servicing: Invalid Begin Date."},
        {"invalid end date", {}, Text(kEarlier), "tomorrow", "Loan Servicing: Invalid End Date."},
        {"both invalid: begin first", {}, "x", "y", "Loan Servicing: Invalid Begin Date."},
        {"end before begin", {}, Text(kLater), Text(kEarlier), "Invalid: End Date Prior To Begin Date"},
        {"equal dates pass", {}, Text(kLater), Text(kLater), ""},
        {"end read first", waived, "x", "y", "Loan Servicing: Invalid End Date."},
        {"own begin message", waived, "x", Text(kLater), "Loan Servicing: Invalid BeginDate."},
        {"no order check", waived, Text(kLater), Text(kEarlier), ""},
        {"begin after today", notAfter, Text(today.addDays(1)), Text(today.addDays(2)), "Invalid: Invalid Begin Date"},
        {"end after today", notAfter, Text(today), Text(today.addDays(1)), "Invalid: Invalid End Date"},
        {"today is not after today", notAfter, Text(today), Text(today), ""},
        {"begin before today", notBefore, Text(today.addDays(-1)), Text(today), "Invalid: Invalid Begin Date"},
        {"today is not before today", notBefore, Text(today), Text(today.addDays(30)), ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the range back to the two days of 2000, so that an accepted row does not leave its
        // dates for the next refused one to be compared with.
        vars = {};
        boxes.Clear();
        auto d = Make(c.checks);
        EXPECT_EQ(Show(*d, c.begin, c.end), forms::mrOk); // OK closes the dialog either way
        EXPECT_EQ(vars.EntryCancelled, 0);
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
            EXPECT_EQ(vars.RetryEntry, 0);
            // The expected dates are parsed from the row's own texts, so an accepted row needs no
            // dates of its own in the table.
            EXPECT_EQ(vars.RangeBeginDate, text::StrToDate(c.begin));
            EXPECT_EQ(vars.RangeEndDate, text::StrToDate(c.end));
        } else {
            // Last() needs a recorded box, so a wrong count ends the whole test here instead of
            // going on to the next row.
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_EQ(Box(boxes.Last()), c.box);
            EXPECT_EQ(vars.RetryEntry, 1);
            // Nothing of a refused entry reaches the shared variables.
            EXPECT_EQ(vars.RangeBeginDate, Variables{}.RangeBeginDate);
            EXPECT_EQ(vars.RangeEndDate, Variables{}.RangeEndDate);
        }
    }
}

TEST_F(DateRangeDialogTest, OpensWithTodayAndTheProtocolFlags)
{
    // Both flags start as the opposite of what is expected, so the values seen below must have
    // been written while the dialog was made.
    vars.RetryEntry = 1;
    vars.EntryCancelled = 0;
    auto d = Make();
    EXPECT_EQ(vars.RetryEntry, 0);
    EXPECT_EQ(vars.EntryCancelled, 1);
    EXPECT_EQ(d->deBeginDate->Text(), Text(QDate::currentDate()));
    EXPECT_EQ(d->deEndDate->Text(), Text(QDate::currentDate()));
    // Ten characters is the length of a full date such as 05/14/2031.
    EXPECT_EQ(d->deBeginDate->MaxLength(), 10);
    EXPECT_TRUE(d->OKBtn->Default());
    EXPECT_TRUE(d->CancelBtn->Cancel());
    EXPECT_EQ(d->Caption(), "Payments Received");
}

TEST_F(DateRangeDialogTest, TodayIsTheApplicationsClock)
{
    const QDate day(2031, 5, 14);
    // The clock is set before Make because the dialog fills its boxes with today's date as it is
    // made.
    app.Clock.Set(day);
    DateRangeChecks notAfter;
    notAfter.today = DateRangeChecks::Today::NotAfter;
    auto d = Make(notAfter);
    EXPECT_EQ(d->deBeginDate->Text(), "05/14/2031");
    EXPECT_EQ(d->deEndDate->Text(), "05/14/2031");
    // Far after the system's date, but not after the clock's day.
    Show(*d, Text(day.addDays(-1)), Text(day));
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    EXPECT_EQ(vars.RangeEndDate, day);
    // The begin date is the clock's own day and passes, so the box can only be about the end date,
    // one day later. The zero count checked before makes this the only box.
    Show(*d, Text(day), Text(day.addDays(1)));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(Box(boxes.Last()), "Invalid: Invalid End Date");
}

TEST_F(DateRangeDialogTest, RetryShowsTheSameEntriesAgain)
{
    auto d = Make();
    // The begin date has the right shape, but February 2024 ends on the 29th, so the entry is
    // refused while the valid end date stays in its box.
    Show(*d, "02/30/2024", Text(kLater));
    ASSERT_EQ(vars.RetryEntry, 1);
    // The retry loop shows the same dialog: what was typed is still there.
    Show(*d, Text(kEarlier), QString());
    // Recorded as the second showing opened, before the begin date was corrected. The end date was
    // passed as null then, so the text checked next is still the one typed the first time.
    EXPECT_EQ(seenBegin, "02/30/2024");
    EXPECT_EQ(d->deEndDate->Text(), Text(kLater));
    EXPECT_EQ(vars.RetryEntry, 0);
    EXPECT_EQ(vars.EntryCancelled, 0);
    EXPECT_EQ(vars.RangeBeginDate, kEarlier);
    EXPECT_EQ(vars.RangeEndDate, kLater);
}

TEST_F(DateRangeDialogTest, CancelSetsTheFlagsAndKeepsTheVariables)
{
    DateRangeLayout letter;
    letter.emailCaption = "Email Notices:";
    letter.printCaption = "Print Notices:";
    auto d = Make({}, letter);
    vars.PrintAfterSave = 1;
    // The end date entered is 01/01/2000 while the variable holds 01/02/2000, so a Cancel that
    // stored the entry would show in RangeEndDate.
    EXPECT_EQ(Show(*d, Text(kEarlier), Text(kEarlier), "CancelBtn"), forms::mrCancel);
    EXPECT_EQ(vars.RetryEntry, 0);
    EXPECT_EQ(vars.EntryCancelled, 1);
    EXPECT_EQ(vars.RangeBeginDate, Variables{}.RangeBeginDate);
    EXPECT_EQ(vars.RangeEndDate, Variables{}.RangeEndDate);
    EXPECT_EQ(vars.PrintAfterSave, 1);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(DateRangeDialogTest, LetterBoxesSetPrintAndEmail)
{
    DateRangeLayout letter;
    letter.emailCaption = "Email Letters:";
    letter.printCaption = "Print Letters:";
    auto d = Make({}, letter);
    EXPECT_FALSE(d->EmailCheckBox->Checked());
    EXPECT_TRUE(d->PrintCheckBox->Checked());
    // Both boxes are turned away from their opening state, so 1 for email and 0 for print must
    // come from the boxes and not from their defaults.
    d->EmailCheckBox->SetChecked(true);
    d->PrintCheckBox->SetChecked(false);
    Show(*d, Text(kEarlier), Text(kLater));
    EXPECT_EQ(vars.EmailRequested, 1);
    EXPECT_EQ(vars.PrintAfterSave, 0);
}

TEST_F(DateRangeDialogTest, ReportOptionsPickTheMember)
{
    struct OptionCase { QStringList items; int index; QString suffix; int sortByName; };
    const QStringList two = {"Sort By Loan Number", "Sort By Borrower Name"};
    const QStringList four = {"Sort By Date By Loan Number", "Sort By Date By Borrower Name",
                              "Sort By Loan Number", "Sort By Borrower Name"};
    // The suffix depends on the number of options as well as on the index: index 1 gives "BN" out
    // of two but "DBN" out of four. The last column is 1 exactly where the chosen text sorts by
    // borrower name.
    const OptionCase cases[] = {{two, 0, "", 0},      {two, 1, "BN", 1},   {four, 0, "DLN", 0},
                                {four, 1, "DBN", 1},  {four, 2, "LN", 0},  {four, 3, "BN", 1}};
    for (const OptionCase& c : cases) {
        DateRangeLayout layout;
        layout.reportOptions = c.items;
        auto d = Make({}, layout);
        EXPECT_EQ(d->rgReportOptions->ItemIndex(), 0);
        d->rgReportOptions->SetItemIndex(c.index);
        // Starts from the opposite value, so OK has to write the flag in both directions: a row
        // expecting 0 begins at 1.
        vars.SortByBorrowerName = 1 - c.sortByName;
        Show(*d, Text(kEarlier), Text(kLater));
        EXPECT_EQ(d->OptionSuffix(), c.suffix) << c.index;
        EXPECT_EQ(vars.SortByBorrowerName, c.sortByName) << c.index;
    }
}

TEST_F(DateRangeDialogTest, DialogRunReportsOnlyAfterACleanOK)
{
    auto d = Make();
    int runs = 0;
    d->OnAccepted = [&] {
        ++runs;
        EXPECT_EQ(d->BeginDate(), kEarlier);
        EXPECT_EQ(vars.RangeEndDate, kLater);
    };
    // One refusal of each kind, reversed dates and then a text that is no date, leaves the count
    // at 0. The accepted entry after them brings it to 1, so a refusal does not cost the dialog
    // its callback.
    Show(*d, Text(kLater), Text(kEarlier));
    EXPECT_EQ(runs, 0);
    Show(*d, "nonsense", Text(kEarlier));
    EXPECT_EQ(runs, 0);
    Show(*d, Text(kEarlier), Text(kLater));
    EXPECT_EQ(runs, 1);
}

} // namespace
