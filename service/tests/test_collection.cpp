// The Collection menu's four letters as the clerk runs them: the menu item,
// the dialog, the letters printed and the requests handed to the e-mail
// program, in that order.
#include "service/MENU.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/MenuItem.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/shell/RecordingLauncher.h"
#include "service/reports/tests/ReportsFixture.h"
#include "service/tests/FormScript.h"

namespace {

// Works by the same pattern: the steps for each dialog are queued, the menu item is chosen, and
// the pages, boxes and requests are compared afterwards. A script that is empty at the end shows
// that every queued dialog was opened.
class CollectionCommands : public ::testing::Test, public ReportsFixture, public FormScript {
protected:
    CollectionCommands() {
        vars.CurrentSecurityCode = "4";
        menu = std::make_unique<TfmMENU>(app, dm(), vars, help);
        menu->SetLauncher(launcher);
        menu->SetRequestWait(wait);
        PreviewLetters();
        // What the e-mail program had been handed when the letters printed.
        onPreview = [this] { requestsAtPrint = launcher.Calls().size(); };
    }
    void Choose(const char* item) { menu->MenuItem(item)->Click(); }
    static void Tick(forms::Form& f, const char* box, bool on) { forms::Find<forms::CheckBox>(f, box)->SetChecked(on); }
    // The range dialog: both dates, the two boxes, then a button.
    void RangeDialog(const char* name, const QString& begin, const QString& end, bool email, bool print,
                     const char* button = "OKBtn") {
        // Captured by copy, since the step runs only when the dialog opens and RangeDialog has
        // long returned by then.
        Then(name, [=](forms::Form& f) {
            Type(f, "deBeginDate", begin);
            Type(f, "deEndDate", end);
            Tick(f, "EmailCheckBox", email);
            Tick(f, "PrintCheckBox", print);
            Press(f, button);
        });
    }
    // The requests handed over: loan and type digit.
    QStringList Requests() const {
        QStringList requests;
        // Ten characters of padded loan, then the type digit: a line starting "1002      3" is
        // listed as "1002:3".
        for (const QString& line : wait.taken) requests << line.left(10).trimmed() + ":" + line.mid(10, 1);
        return requests;
    }

    help::RecordingHelpViewer help;
    shell::RecordingLauncher launcher;
    ScriptedWait wait{app.InstallationFolder};
    // Declared after the help viewer, launcher and wait so that it is destroyed before them.
    std::unique_ptr<TfmMENU> menu;
    // The number of program starts at the moment of the last preview. The value -1 means that
    // nothing was previewed, which keeps it apart from a genuine 0, a preview before any start.
    qsizetype requestsAtPrint = -1;
};

TEST_F(CollectionCommands, LevelOneIsRefusedBeforeAnyTableOpens) {
    // Set after the menu was built, so the refusal depends on the level being read at the moment
    // of the choice.
    vars.CurrentSecurityCode = "1";
    for (const char* item : {"DelinquentPayment10DayNotice1", "DelinquentPaymentCollectionLetter1",
                             "DelinquentPaymentDemandLetter1", "ReturnedCheckNotificationLetter1"}) {
        SCOPED_TRACE(item);
        boxes.Clear();
        Choose(item);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, "Access Denied");
        EXPECT_EQ(boxes.Last().caption, "Invalid Security Level");
        EXPECT_FALSE(dm().taDAILY.Active());
    }
}

TEST_F(CollectionCommands, TheLetterRunPrintsFirstThenHandsOverAsTicked) {
    AddLoan({.loan = "1001"});
    AddLoan({.loan = "1002"});
    struct Case {
        const char* what;
        bool email, print;
        const char* button;
        QStringList pages;
        QStringList requests;
    };
    const Case cases[] = {
        {"print only", false, true, "OKBtn", {"1001", "1002"}, {}},
        {"e-mail only", true, false, "OKBtn", {}, {"1001:3", "1002:3"}},
        {"both", true, true, "OKBtn", {"1001", "1002"}, {"1001:3", "1002:3"}},
        {"neither", false, false, "OKBtn", {}, {}},
        {"cancel with print ticked", false, true, "CancelBtn", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        wait.taken.clear();
        requestsAtPrint = -1;
        // The launcher's list is not cleared between cases, so starts from earlier ones remain in
        // it. A letter printed before the hand-off must therefore find this count and not 0.
        const qsizetype startsBefore = launcher.Calls().size();
        RangeDialog("fmCOLLECTION01DIALOG", "03/01/2024", "03/31/2024", c.email, c.print, c.button);
        Choose("DelinquentPayment10DayNotice1");
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(PageLoans(), c.pages);
        EXPECT_EQ(Requests(), c.requests);
        if (!c.pages.isEmpty()) {
            EXPECT_EQ(requestsAtPrint, startsBefore);  // printed before any hand-off
        }
        EXPECT_EQ(vars.EmailRequested, 0);
        EXPECT_EQ(boxes.Count(), 0);
    }
    EXPECT_TRUE(dm().taLOANS.Active());
    EXPECT_TRUE(dm().taDAILY.Active());
}

// The three items differ in dialog, caption and the digit in the request, 3 to 5. Begin and end
// are the same day, which has to count as a valid range.
TEST_F(CollectionCommands, EachLetterHasItsDialogRunnerAndRequestType) {
    AddLoan({.loan = "1001"});
    struct Case {
        const char* item;
        const char* dialog;
        QString caption;
        char type;
    };
    const Case cases[] = {
        {"DelinquentPayment10DayNotice1", "fmCOLLECTION01DIALOG", "Delinquent Payment Notice ", '3'},
        {"DelinquentPaymentCollectionLetter1", "fmCOLLECTION02DIALOG", "Delinquent Payment Collection Letter", '4'},
        {"DelinquentPaymentDemandLetter1", "fmCOLLECTION03DIALOG", "Delinquent Payment Demand Letter", '5'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        shown.clear();
        wait.taken.clear();
        // Copied out of the dialog so that it can be compared after the command. If the expected
        // dialog did not open, it stays empty and the comparison fails.
        QString caption;
        Then(c.dialog, [&](forms::Form& f) {
            caption = f.Caption();
            Type(f, "deBeginDate", "03/01/2024");
            Type(f, "deEndDate", "03/01/2024");
            // Printing is left at its default, and since a page is expected as well, that default
            // has to be ticked.
            Tick(f, "EmailCheckBox", true);
            Press(f, "OKBtn");
        });
        Choose(c.item);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(PageLoans(), QStringList{"1001"});
        EXPECT_EQ(Requests(), QStringList{QString("1001:") + c.type});
        EXPECT_EQ(wait.taken.value(0).mid(11), "03/01/202403/01/2024\r\n");
        EXPECT_EQ(vars.RangeBeginDate, QDate(2024, 3, 1));
    }
}

// The dialog is expected three times: with a date that does not exist, with the typed text kept
// and then two valid dates in reverse order, and a last time to be cancelled. Unlike the
// statements dialog, it comes back after each failed check.
TEST_F(CollectionCommands, ABadRangeBringsTheDialogBackWithItsText) {
    AddLoan({.loan = "1001"});
    QString kept;
    RangeDialog("fmCOLLECTION02DIALOG", "13/45/2024", "03/31/2024", false, true);
    Then("fmCOLLECTION02DIALOG", [&](forms::Form& f) {
        kept = forms::Find<forms::Edit>(f, "deBeginDate")->Text();
        Type(f, "deBeginDate", "03/31/2024");
        Type(f, "deEndDate", "03/01/2024");
        Press(f, "OKBtn");
    });
    Then("fmCOLLECTION02DIALOG", [&](forms::Form& f) { Press(f, "CancelBtn"); });
    Choose("DelinquentPaymentCollectionLetter1");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(kept, "13/45/2024");
    EXPECT_EQ(boxes.Texts(), (QStringList{"Invalid Begin Date.", "End Date Prior To Begin Date"}));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(launcher.Calls().isEmpty());
}

// Each search must end in one loan or bring the dialog back. With "1001" typed beside the social
// security number of 1002, the loan number decides. "Smith" must not reach Smithers, and "Smi" or
// "SMITH" finds nothing, so the name is compared whole and by case, while "ab77" still finds AB77.
TEST_F(CollectionCommands, TheReturnedCheckDialogFindsOneLoan) {
    AddLoan({.loan = "1001", .lastName = "Smith", .socialSecurity = "111-11-1111"});
    AddLoan({.loan = "1002", .lastName = "Smithers", .socialSecurity = "123-45-6789"});
    AddLoan({.loan = "AB77", .lastName = "Jones", .socialSecurity = "999-99-9999"});
    struct Case {
        const char* what;
        QString loan, ssn, name;
        QString letter;  // the loan of the letter; empty: the dialog came back
        QStringList messages;
    };
    const Case cases[] = {
        {"the loan number wins", "1001", "123456789", "", "1001", {}},
        {"nine digits searched with dashes", "", "123456789", "", "1002", {}},
        {"the whole name, exactly", "", "", "Smith", "1001", {}},
        {"part of a name finds nothing", "", "", "Smi", "", {"Invalid Loan Number"}},
        {"another case finds nothing", "", "", "SMITH", "", {"Invalid Loan Number"}},
        {"an unknown number", "9999", "", "", "", {"Invalid Loan Number"}},
        {"a short number matches no loan", "", "12345", "", "", {"Invalid Loan Number"}},
        {"all three empty", "", "", "", "", {}},
        {"a lower-case number: the stored key", "ab77", "", "", "AB77", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        boxes.Clear();
        wait.taken.clear();
        Then("fmCOLLECTION04DIALOG", [&](forms::Form& f) {
            Type(f, "deLoan", c.loan);
            Type(f, "deSocialSecurity", c.ssn);
            Type(f, "deLastName", c.name);
            Tick(f, "EmailCheckBox", true);
            Press(f, "OKBtn");
        });
        // Without a loan the dialog opens again, even when all fields were empty and no message
        // was shown, so a second step is needed to leave it.
        if (c.letter.isEmpty()) Then("fmCOLLECTION04DIALOG", [](forms::Form& f) { Press(f, "CancelBtn"); });
        Choose("ReturnedCheckNotificationLetter1");
        EXPECT_TRUE(script.empty());
        // If a case fails, its unused steps must not answer the dialogs of the next one.
        script.clear();
        EXPECT_EQ(boxes.Texts(), c.messages);
        EXPECT_EQ(PageLoans(), c.letter.isEmpty() ? QStringList{} : QStringList{c.letter});
        // The single request is written and left for the program.
        const QString request = QString::fromLatin1(Read(RequestFile()));
        EXPECT_EQ(request.left(11), c.letter.isEmpty() ? QString() : c.letter.leftJustified(10) + "6");
        // The request stays in the folder after the command. Left there, it would be read again by
        // the next case, and one that expects no request would fail.
        QFile::remove(RequestFile());
        // Both markers have to be back at 0 after the search, whichever field was used.
        EXPECT_EQ(vars.SeveralByTaxID + vars.SeveralByLastName, 0);
    }
}

TEST_F(CollectionCommands, TheReturnedCheckLetterIsDatedTodayAndLeavesAnOpenTransactionOpen) {
    AddLoan({.loan = "1001"});
    // The transaction is opened before the command runs, which may then neither commit it nor roll
    // it back. The test ends it itself once this has been checked.
    dm().dbLOANS.StartTransaction();
    Then("fmCOLLECTION04DIALOG", [](forms::Form& f) {
        EXPECT_EQ(forms::Find<forms::CheckBox>(f, "PrintCheckBox")->Checked(), true);
        EXPECT_EQ(forms::Find<forms::CheckBox>(f, "EmailCheckBox")->Checked(), false);
        Type(f, "deLoan", "1001");
        Tick(f, "EmailCheckBox", true);
        // With printing off, the request is the only output. The dialog asks for no dates, so both
        // in the request are today's.
        Tick(f, "PrintCheckBox", false);
        Press(f, "OKBtn");
    });
    Choose("ReturnedCheckNotificationLetter1");
    EXPECT_TRUE(dm().dbLOANS.InTransaction());
    dm().dbLOANS.Rollback();
    EXPECT_TRUE(shown.empty());
    // A single request: written, started, not waited for.
    EXPECT_EQ(Read(RequestFile()), QByteArray("1001      603/20/202403/20/2024\r\n"));
    EXPECT_EQ(launcher.Calls().size(), 1);
    EXPECT_EQ(wait.pauses, 0);
}

} // namespace
