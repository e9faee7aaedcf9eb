// The Customer Billing menu as the clerk runs it: the statements dialog and
// its checks, printing and mailing; the coupons and the welcome letter of a
// loan chosen through the selection dialog and the pickers; the labels.
#include "service/MENU.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/SpeedButton.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/shell/RecordingLauncher.h"
#include "server/engine/RunProcedures.h"
#include "service/reports/tests/BillingFixture.h"
#include "service/tests/FormScript.h"

namespace {

// The e-mail program's stand-in, which also notes whether the statements
// dialog was still open when the hand-off began.
class BillingWait : public ScriptedWait {
public:
    // The window is taken by reference because the fixture builds this object while its pointer is
    // still null. Pause reads the pointer afresh on each call, so it sees the menu once the
    // fixture's constructor has stored it.
    BillingWait(QString folder, QWidget*& window) : ScriptedWait(std::move(folder)), window_(window) {}
    bool Pause(std::chrono::milliseconds interval, int request, int of) override {
        // The dialog is looked up by object name among the window's descendants. The flag is only
        // ever raised here, so a test that runs several cases has to lower it itself before each
        // one.
        if (window_ && window_->findChild<QWidget*>("fmBILLING01DIALOG")) dialogOpenAtHandOff = true;
        return ScriptedWait::Pause(interval, request, of);
    }
    bool dialogOpenAtHandOff = false;

private:
    QWidget*& window_;
};

// A test first queues with Then what the clerk does in each expected dialog, next picks the menu
// item, and only then looks at pages, message boxes, requests and procedure runs. The order
// matters: the queued steps have to be in place before the click that opens the dialogs.
class BillingCommands : public ::testing::Test, public BillingFixture, public FormScript {
protected:
    // Level 4 is the level that the commands accept. A test may lower it after the menu is built,
    // so the level has to be read when an item is chosen and not when the menu is created.
    BillingCommands() {
        vars.CurrentSecurityCode = "4";
        menu = std::make_unique<TfmMENU>(app, dm(), vars, help);
        window = menu.get();
        menu->SetLauncher(launcher);
        menu->SetRequestWait(wait);
        PreviewLetters();
        // Every stored procedure run, in order, forwarded to the engine's.
        engine::RegisterRunProcedures(engineProcedures);
        // The real procedures live in a registry of their own, and the database's registry gets
        // these wrappers under the same names. Forwarding through engineProcedures therefore
        // reaches the real procedure and not the wrapper again. The captured name points to a
        // string literal, so it stays valid for as long as the wrapper does.
        for (const char* name : {"LEDGER", "COUPON"})
            dm().dbLOANS.Procedures()->Register(name, [this, name](db::Database& d, const db::ProcArgs& args) {
                // A run with a LOAN argument is noted as name and trimmed loan, such as
                // "COUPON:1002"; a run without one is noted by its bare name, such as "LEDGER".
                // The note is made before forwarding, so a run that then fails is still listed.
                procedures << (QString(name) + (args.Has("LOAN") ? ":" + args.AsString("LOAN").trimmed() : QString()));
                engineProcedures.Call(d, name, args);
            });
    }
    void Choose(const char* item) { menu->MenuItem(item)->Click(); }
    static void Tick(forms::Form& f, const char* box, bool on) { forms::Find<forms::CheckBox>(f, box)->SetChecked(on); }
    // Sets the text and not a list position, so a test can also enter values that the list does
    // not offer, such as "x" or "45".
    static void Pick(forms::Form& f, const char* box, const QString& text) {
        forms::Find<forms::ComboBox>(f, box)->SetText(text);
    }
    // The requests handed over: loan and type digit.
    QStringList Requests() const {
        QStringList requests;
        // The loan fills the first ten characters, padded with blanks, and the type digit is the
        // eleventh. A line starting "1001      1" becomes "1001:1"; the dates behind it are left
        // out.
        for (const QString& line : wait.taken) requests << line.left(10).trimmed() + ":" + line.mid(10, 1);
        return requests;
    }
    QStringList StatementLoans() const {
        QStringList loans;
        // Pages are read in order and nothing is merged, so a loan printed on two pages would
        // appear twice and fail the comparison.
        for (int p = 0; p < PageCount(); ++p) loans << Texts(p, "qtStubLoan");
        return loans;
    }
    // Clears what one case recorded before the next one starts, including dialog steps left over
    // from a case that failed. The database, the vars and the wait's dialogOpenAtHandOff keep
    // their values.
    void Reset() {
        shown.clear();
        boxes.Clear();
        wait.taken.clear();
        procedures.clear();
        script.clear();
    }

    help::RecordingHelpViewer help;
    shell::RecordingLauncher launcher;
    QWidget* window = nullptr;
    // Declared after window, which it refers to, and before menu. Members are destroyed in reverse
    // order, so the menu goes first, while the help viewer, launcher and wait it was given still
    // exist.
    BillingWait wait{app.InstallationFolder, window};
    std::unique_ptr<TfmMENU> menu;
    db::ProcedureRegistry engineProcedures;
    QStringList procedures;
};

// The level is lowered after the menu was built. Each item must answer with exactly one box and
// leave the loan table closed, which shows that the check comes before any data is touched.
TEST_F(BillingCommands, LevelOneIsRefusedBeforeAnyTableOpens) {
    vars.CurrentSecurityCode = "1";
    for (const char* item : {"CustomerStatements1", "WelcomeLetter", "PaymentCoupons1", "MailingLabels1"}) {
        SCOPED_TRACE(item);
        boxes.Clear();
        Choose(item);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, "Access Denied");
        EXPECT_EQ(boxes.Last().caption, "Invalid Security Level");
        EXPECT_FALSE(dm().taLOANS.Active());
    }
    boxes.Clear();
    // Enabled by hand so that the state of the button cannot stop the click; the refusal has to
    // come from the command itself.
    menu->SpeedButton(6)->setEnabled(true);
    menu->SpeedButton(6)->Click();
    EXPECT_EQ(boxes.Texts(), QStringList{"Access Denied"});
    // The list is not cleared between the items, so this covers all four of them and the speed
    // button.
    EXPECT_TRUE(procedures.isEmpty());
}

TEST_F(BillingCommands, TheStatementsDialogOpensWithItsDefaultsAndPrintsWithThem) {
    AddBillingLoan({.loan = "1001"});
    // Day 31 lies on the upper default bound, so a range that left out its last day would lose
    // loan 1002.
    AddBillingLoan({.loan = "1002"}, {{"BILLINGDAY", 31}});
    AddJournal({.loan = "1001", .date = QDate(2024, 2, 24), .code = "01", .principal = -1, .total = -1});
    // One day before the default begin date. This row must stay off the statement, which leaves
    // one transaction date on the page.
    AddJournal({.loan = "1001", .date = QDate(2024, 2, 23), .code = "01", .principal = -1, .total = -1, .number = 2});
    Then("fmBILLING01DIALOG", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Customer Statements");
        auto* begin = forms::Find<forms::ComboBox>(f, "dcBeginDay");
        auto* end = forms::Find<forms::ComboBox>(f, "dcEndDay");
        EXPECT_EQ(begin->Text(), "1");
        EXPECT_EQ(end->Text(), "31");
        EXPECT_EQ(begin->Items().size(), 31);
        EXPECT_EQ(begin->Items().last(), "31");
        EXPECT_TRUE(begin->isEditable());
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deBeginDate")->Text(), "02/24/2024");
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deEndDate")->Text(), "02/24/2024");
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deEndDate")->maxLength(), 10);
        EXPECT_FALSE(forms::Find<forms::CheckBox>(f, "EmailCheckBox")->Checked());
        EXPECT_TRUE(forms::Find<forms::CheckBox>(f, "PrintCheckBox")->Checked());
        EXPECT_EQ(forms::Find<forms::CheckBox>(f, "EmailCheckBox")->text(), "Email Statements:");
        EXPECT_EQ(f.FirstEntry(), begin);
        Press(f, "OKBtn");
    });
    Choose("CustomerStatements1");
    // An empty script proves that the dialog really opened. Without this check the expectations
    // inside the queued step could be skipped unnoticed.
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(vars.BillingBeginDay, 1);
    EXPECT_EQ(vars.BillingEndDay, 31);
    EXPECT_EQ(vars.RangeBeginDate, QDate(2024, 2, 24));
    EXPECT_EQ(vars.RangeEndDate, QDate(2024, 2, 24));
    EXPECT_EQ(StatementLoans(), (QStringList{"1001", "1002"}));
    EXPECT_EQ(Texts(0, "qtTransactionDate"), QStringList{"02/24/2024"});  // today's rows only
    EXPECT_EQ(procedures, QStringList{"LEDGER"});
    EXPECT_TRUE(wait.taken.isEmpty());
    EXPECT_EQ(boxes.Count(), 0);
    for (db::Table* t : {&dm().taLOANS, &dm().taDAILY, &dm().taPROPERTY, &dm().taTRANSACTIONS})
        EXPECT_TRUE(t->Active());
}

// The first six cases each break one check and expect its message alone, with no page, request or
// LEDGER run. The last two pass: 1 to 45 is accepted although the list ends at 31, and 1 to 1
// still finds loan 1001, so neither bound may be exclusive.
TEST_F(BillingCommands, AFailedCheckClosesTheDialogWithNothingPrintedOrMailed) {
    AddBillingLoan({.loan = "1001"});
    struct Case {
        const char* what;
        QString beginDay, endDay, beginDate, endDate;
        QStringList boxes;
        // The loans expected on paper. Whether this list is empty also decides below if a request
        // "1001:1" and a LEDGER run are expected.
        QStringList statements;
    };
    const Case cases[] = {
        {"begin day not a number", "x", "31", "02/01/2024", "02/24/2024", {"Invalid Beginning Billing Day."}, {}},
        {"end day not a number", "1", "", "02/01/2024", "02/24/2024", {"Invalid Ending Billing Day."}, {}},
        {"end day before begin day", "5", "3", "02/01/2024", "02/24/2024",
         {"Billing End Day Prior To Billing Begin Day"}, {}},
        {"begin date no date", "1", "31", "13/01/2024", "02/24/2024", {"Invalid Begin Date."}, {}},
        {"end date no date", "1", "31", "02/01/2024", "02/30/2024", {"Invalid End Date."}, {}},
        {"begin date after end date", "1", "31", "02/25/2024", "02/24/2024", {"End Date Prior To Begin Date"}, {}},
        {"a day beyond 31 passes", "1", "45", "02/01/2024", "02/24/2024", {}, {"1001"}},
        {"equal days pass", "1", "1", "02/24/2024", "02/24/2024", {}, {"1001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Then("fmBILLING01DIALOG", [&](forms::Form& f) {
            Pick(f, "dcBeginDay", c.beginDay);
            Pick(f, "dcEndDay", c.endDay);
            Type(f, "deBeginDate", c.beginDate);
            Type(f, "deEndDate", c.endDate);
            // Printing stays ticked by default, so with this box a case that passes has to produce
            // both a page and a request, and a failed one has two outputs to hold back.
            Tick(f, "EmailCheckBox", true);
            Press(f, "OKBtn");
        });
        Choose("CustomerStatements1");
        EXPECT_TRUE(script.empty());  // shown once, never again
        EXPECT_EQ(boxes.Texts(), c.boxes);
        // Only the two messages about a reversed order lack a full stop, and only their caption is
        // compared with "Invalid". The caption of the single-field messages is left unchecked.
        if (!c.boxes.isEmpty() && !c.boxes.first().endsWith('.')) {
            EXPECT_EQ(boxes.Last().caption, "Invalid");
        }
        EXPECT_EQ(StatementLoans(), c.statements);
        EXPECT_EQ(Requests(), c.statements.isEmpty() ? QStringList{} : QStringList{"1001:1"});
        EXPECT_EQ(procedures, c.statements.isEmpty() ? QStringList{} : QStringList{"LEDGER"});
        // Must be back at 0 whether the check failed or the mail was handed over, so that no later
        // command finds a request still pending.
        EXPECT_EQ(vars.EmailRequested, 0);
    }
}

TEST_F(BillingCommands, PrintAndEmailAreIndependentAndTheHandOffFollowsTheClosedDialog) {
    AddBillingLoan({.loan = "1001"});
    // A null e-mail address of string type. Loan 1002 is still printed, but no request may be made
    // for it, which is why the mailing cases expect "1001:1" alone.
    AddBillingLoan({.loan = "1002"}, {{"EMAIL", QVariant(QMetaType(QMetaType::QString))}});
    struct Case {
        const char* what;
        bool email, print;
        const char* button;
        QStringList statements, requests;
    };
    const Case cases[] = {
        {"print only", false, true, "OKBtn", {"1001", "1002"}, {}},
        {"e-mail only", true, false, "OKBtn", {}, {"1001:1"}},
        {"both", true, true, "OKBtn", {"1001", "1002"}, {"1001:1"}},
        {"neither", false, false, "OKBtn", {}, {}},
        {"cancel with both ticked", true, true, "CancelBtn", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // Reset leaves this flag as it is, and a value raised in one case would otherwise fail all
        // that follow.
        wait.dialogOpenAtHandOff = false;
        Then("fmBILLING01DIALOG", [&](forms::Form& f) {
            Type(f, "deBeginDate", "02/01/2024");
            Tick(f, "EmailCheckBox", c.email);
            Tick(f, "PrintCheckBox", c.print);
            Press(f, c.button);
        });
        Choose("CustomerStatements1");
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(StatementLoans(), c.statements);
        EXPECT_EQ(Requests(), c.requests);
        // Only Pause can raise the flag, so this says something only in the cases that hand over a
        // request; in the others it simply stays false.
        EXPECT_FALSE(wait.dialogOpenAtHandOff);
        EXPECT_EQ(vars.EmailRequested, 0);
        EXPECT_EQ(boxes.Count(), 0);
        if (!c.requests.isEmpty()) {
            // Behind the loan and the type digit come two ten-character dates with nothing between
            // them, then the line end. The first is the date typed above, the second the dialog's
            // default end date.
            EXPECT_EQ(wait.taken.value(0).mid(11), "02/01/202402/24/2024\r\n");
        }
    }
}

TEST_F(BillingCommands, AStatementRunThatFailsWhilePrintingMailsNothing) {
    AddBillingLoan({.loan = "1001"});
    // Dated inside the range typed below, so the run has a journal row of this loan to work on
    // when updates of DAILY are refused.
    AddJournal({.loan = "1001", .date = QDate(2024, 2, 10), .code = "01", .principal = -200, .total = -250});
    FreshLoanDatabase::RefuseWrites(dm().dbLOANS, "NOLEDGER", "update", "DAILY", {}, "journal locked");
    Then("fmBILLING01DIALOG", [](forms::Form& f) {
        Type(f, "deBeginDate", "02/01/2024");
        Tick(f, "EmailCheckBox", true);
        Press(f, "OKBtn");
    });
    Choose("CustomerStatements1");
    EXPECT_TRUE(script.empty());
    // The database's own text has to reach the clerk in a single box. Both outputs are ticked, so
    // the missing page and the missing request both result from the failure.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains("journal locked")) << boxes.Last().text.toStdString();
    EXPECT_EQ(PageCount(), 0);
    EXPECT_TRUE(wait.taken.isEmpty());
    EXPECT_TRUE(launcher.Calls().isEmpty());
    EXPECT_EQ(vars.EmailRequested, 0);
}

TEST_F(BillingCommands, TheSpeedButtonRunsTheStatements) {
    AddBillingLoan({.loan = "1001"});
    // Accepts the dialog untouched: days 1 to 31, today's date twice and printing only. That is
    // enough to show that the button leads to the same command as the menu item.
    Then("fmBILLING01DIALOG", [](forms::Form& f) { Press(f, "OKBtn"); });
    menu->SpeedButton(6)->setEnabled(true);
    menu->SpeedButton(6)->Click();
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(StatementLoans(), QStringList{"1001"});
}

// The data gives a search both outcomes. ABC123 has a social security number and a name of its
// own, so it is found directly, while 1001 and 1002 share both and force a picker.
class OneLoanLetters : public BillingCommands {
protected:
    OneLoanLetters() {
        AddBillingLoan({.loan = "ABC123", .socialSecurity = "111-22-3333"}, {{"PAYMENTFREQUENCYCODE", "M"}});
        AddBillingLoan({.loan = "1001", .lastName = "Jones", .socialSecurity = "123-45-6789"},
                       {{"PAYMENTFREQUENCYCODE", "M"}});
        AddBillingLoan({.loan = "1002", .lastName = "Jones", .socialSecurity = "123-45-6789"},
                       {{"PAYMENTFREQUENCYCODE", "M"}});
    }
    void Search(const char* dialog, const QString& loan, const QString& ssn, const QString& name,
                const char* button = "OKBtn") {
        // Everything is captured by copy because the step runs later, when the dialog opens, and
        // the strings passed in may be temporaries that are gone by then.
        Then(dialog, [=](forms::Form& f) {
            Type(f, "deLoan", loan);
            Type(f, "deSocialSecurity", ssn);
            Type(f, "deLastName", name);
            Press(f, button);
        });
    }
    QStringList CouponLoans() const {
        QStringList loans;
        for (int p = 0; p < PageCount(); ++p)
            for (const QString& l : Texts(p, "qtLoan")) loans << l;
        // A loan has one text per coupon, over several pages perhaps. Removing duplicates leaves
        // the loans that were printed for, in page order, and says nothing about the number of
        // coupons.
        loans.removeDuplicates();
        return loans;
    }
};

// Apart from name and caption the two dialogs must agree in field lengths and button texts.
// Leaving through EXIT must print nothing and run no procedure.
TEST_F(OneLoanLetters, TheTwoDialogsAreTheSelectionFamilysLoanVariant) {
    struct Case { const char* item; const char* dialog; const char* caption; };
    for (const Case& c : {Case{"PaymentCoupons1", "fmBILLING03DIALOG", "Payment Coupons"},
                          Case{"WelcomeLetter", "fmBILLING04DIALOG", "Welcome Letter"}}) {
        SCOPED_TRACE(c.item);
        Reset();
        Then(c.dialog, [&](forms::Form& f) {
            EXPECT_EQ(f.Caption(), c.caption);
            EXPECT_EQ(forms::Find<forms::Edit>(f, "deLoan")->maxLength(), 10);
            EXPECT_EQ(forms::Find<forms::Edit>(f, "deSocialSecurity")->maxLength(), 12);
            EXPECT_EQ(forms::Find<forms::Edit>(f, "deLastName")->maxLength(), 20);
            EXPECT_EQ(forms::Find<forms::Button>(f, "OKBtn")->text(), "SEARCH");
            EXPECT_EQ(forms::Find<forms::Button>(f, "CancelBtn")->text(), "EXIT");
            Press(f, "CancelBtn");
        });
        Choose(c.item);
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(PageCount(), 0);
        EXPECT_TRUE(procedures.isEmpty());
    }
}

// Whatever is typed, COUPON must receive the key as stored: "abc123", "111223333" and "smi" all
// lead to "COUPON:ABC123". The number is found although it is stored with dashes, and the name
// although only its beginning is given.
TEST_F(OneLoanLetters, CouponsAreBuiltAndPrintedForTheStoredKeyOfTheLoanFound) {
    struct Case {
        const char* what;
        QString loan, ssn, name;
        QStringList couponsFor;
        QStringList boxes;
    };
    const Case cases[] = {
        {"the number as typed in another case", "abc123", "", "", {"ABC123"}, {}},
        {"one loan of a social security number", "", "111223333", "", {"ABC123"}, {}},
        {"a name prefix of one loan", "", "", "smi", {"ABC123"}, {}},
        {"an unknown number, then EXIT", "9999", "", "", {}, {"Invalid Loan Number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Search("fmBILLING03DIALOG", c.loan, c.ssn, c.name);
        // An unknown number brings the dialog back after the message, so a second step is queued
        // to leave it through EXIT.
        if (c.couponsFor.isEmpty()) Search("fmBILLING03DIALOG", "", "", "", "CancelBtn");
        Choose("PaymentCoupons1");
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(boxes.Texts(), c.boxes);
        EXPECT_EQ(procedures, c.couponsFor.isEmpty() ? QStringList{} : QStringList{"COUPON:" + c.couponsFor[0]});
        EXPECT_EQ(CouponLoans(), c.couponsFor);
        EXPECT_FALSE(dm().dbLOANS.InTransaction());
    }
    for (db::Table* t : {&dm().taCOUPONS, &dm().taLOANS, &dm().taSCHEDULE}) EXPECT_TRUE(t->Active());
}

TEST_F(OneLoanLetters, ASocialSecurityNumberOfTwoLoansAsksThePickerFirst) {
    Search("fmBILLING03DIALOG", "", "123456789", "");
    Then("fmBORROWERGRID", [this](forms::Form& f) {
        EXPECT_TRUE(procedures.isEmpty());  // COUPON waits for the pick
        // While the picker is open the loan table shows just the two matches. The filter behind
        // this must be gone once the command ends, as checked below.
        EXPECT_EQ(dm().taLOANS.RecordCount(), 2);
        auto* grid = forms::Find<forms::DBGrid>(f, "DBGrid");
        // Rows count from 0, so this is the second match. Picking 1002 and not 1001 shows that the
        // choice is used and not merely the first record found.
        grid->SelectRow(1);
        Press(f, "BitBtn1");
    });
    Choose("PaymentCoupons1");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(procedures, QStringList{"COUPON:1002"});
    EXPECT_EQ(CouponLoans(), QStringList{"1002"});
    EXPECT_FALSE(dm().taLOANS.Filtered());
}

// Three ways lead to a picker: a shared social security number opens fmBORROWERGRID, while the
// name prefix "jon" and a search with all fields empty open fmSEARCHGRID. Cancelling has to end
// the command in each.
TEST_F(OneLoanLetters, ACancelledPickerRunsNothing) {
    struct Case { const char* item; const char* dialog; QString ssn, name; const char* picker; };
    for (const Case& c : {Case{"PaymentCoupons1", "fmBILLING03DIALOG", "123456789", "", "fmBORROWERGRID"},
                          Case{"PaymentCoupons1", "fmBILLING03DIALOG", "", "jon", "fmSEARCHGRID"},
                          Case{"WelcomeLetter", "fmBILLING04DIALOG", "", "", "fmSEARCHGRID"}}) {
        SCOPED_TRACE(std::string(c.item) + " " + c.picker);
        Reset();
        Search(c.dialog, "", c.ssn, c.name);
        Then(c.picker, [](forms::Form& f) { Press(f, "BitBtn2"); });
        Choose(c.item);
        EXPECT_TRUE(script.empty());
        EXPECT_TRUE(procedures.isEmpty());
        EXPECT_EQ(PageCount(), 0);
        // Looks at the table itself, so coupon rows built by some way other than the recorded
        // procedure would be noticed too.
        EXPECT_EQ(fresh.Count("COUPONS"), 0);
    }
}

TEST_F(OneLoanLetters, TheWelcomeLetterPrintsForTheLoanPicked) {
    Search("fmBILLING04DIALOG", "", "", "jones");
    // The name "jones" fits 1001 and 1002, so the picker comes up, and row 0 is 1001. The letter
    // is printed straight from the loan, without any stored procedure.
    Then("fmSEARCHGRID", [](forms::Form& f) {
        forms::Find<forms::DBGrid>(f, "DBGrid")->SelectRow(0);
        Press(f, "BitBtn1");
    });
    Choose("WelcomeLetter");
    EXPECT_TRUE(script.empty());
    ASSERT_EQ(PageCount(), 1);
    EXPECT_EQ(Texts(0, "qtLoan"), QStringList{"1001"});
    EXPECT_EQ(Texts(0, "qtLetterDate"), QStringList{"February 24, 2024"});
    EXPECT_TRUE(procedures.isEmpty());
}

// The loans are added out of order and 1003 has a payoff date. The labels must come out as Adams,
// then Baker, with Cole left out, and without a dialog being asked for.
TEST_F(BillingCommands, MailingLabelsRunAtOnceForTheOpenLoans) {
    AddLoan({.loan = "1002", .lastName = "Baker"});
    AddLoan({.loan = "1001", .lastName = "Adams"});
    AddLoan({.loan = "1003", .payoff = QDate(2024, 1, 2), .lastName = "Cole"});
    Choose("MailingLabels1");
    EXPECT_TRUE(script.empty());
    ASSERT_EQ(PageCount(), 1);
    EXPECT_EQ(Texts(0, "qtCustomerName"), (QStringList{"Ann Q Adams", "Ann Q Baker"}));
    EXPECT_TRUE(dm().taLOANS.Active());
    EXPECT_TRUE(procedures.isEmpty());
}

} // namespace
