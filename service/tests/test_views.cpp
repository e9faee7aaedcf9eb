// The View menu's inquiry views as a user meets them: the view dialogs and
// the kind each entry gives, the report families' members over one fixture
// (a number shared by two loans, names matched whole in any case, the
// coborrowers' own numbers, an investor without loans), the notes browse
// family and its printed notes, and level "1" refused by every view.
#include "LoanRecordTest.h"

#include "platform/forms/DBEdit.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Label.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/SpeedButton.h"
#include "service/VIEW01DIALOG.h"
#include "service/VIEW02DIALOG.h"
#include "service/VIEW03DIALOG.h"
#include "service/VIEW04DIALOG.h"
#include "service/VIEW05DIALOG.h"
#include "service/VIEW06DIALOG.h"
#include "service/reports/COLLECTION08DIALOG.h"
#include "service/reports/COLLECTION09DIALOG.h"
#include "testsupport/RowInsert.h"

namespace {

// The fixture seeds three loans: 1001 and 1002 share one tax number and the surname SMITH, while
// 2001 has its own number and JONES. The expected lists and page counts below depend on exactly
// these rows. A test adds its own rows on top and works through Then, Run and Pages.
class Views : public LoanRecordTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because AddLoan writes through Db() straight away.
        LoanRecordTest::SetUp();
        AddLoan("1001", "123-45-6789", "ANN", "SMITH");
        AddLoan("1002", "123-45-6789", "BOB", "SMITH");
        AddLoan("2001", "987-65-4321", "CAROL", "JONES");
        CapturePreviews();
    }
    // The number is stored with its dashes, whereas the dialogs take bare digits, so a search by
    // number succeeds only if the command puts the dashes back. The address fields are the same
    // for every loan and tell no two of them apart.
    void AddLoan(const QString& loan, const QString& ssn, const QString& first, const QString& last) {
        testsupport::InsertRow(Db(), "LOANS",
                               {{"LOAN", loan}, {"SOCIALSECURITY", ssn}, {"FIRSTNAME", first}, {"LASTNAME", last},
                                {"ADDRESSLINE1", "12 MAIN ST"}, {"CITY", "SPRINGFIELD"}, {"STATE", "IL"},
                                {"ZIPCODE", "62701"}, {"NOTEAMOUNT$", 10000.0}});
    }
    // The view dialog of COMMAND with the three boxes as typed, then SEARCH.
    void View(const QString& command, const QString& dialog, const QString& loan, const QString& ssn = {},
              const QString& name = {}) {
        // The answer is registered before Run, because the dialog opens while the command is
        // running. Boxes a test leaves out are typed as empty text.
        Then(dialog, [=](forms::Form& f) {
            Type(f, "deLoan", loan);
            Type(f, "deSocialSecurity", ssn);
            Type(f, "deLastName", name);
            Press(f, "OKBtn");
        });
        // Run gives true for a command that was let through, even when its selection turns out
        // empty; the level "1" test shows the false case.
        EXPECT_TRUE(Run(command));
    }
    // Each page of the last preview, as one text.
    QStringList Pages() const {
        // With no preview captured the list stays empty, so a caller can count pages without first
        // asking whether there was a preview; back() on an empty container would be undefined.
        QStringList pages;
        if (previews.empty()) return pages;
        for (int i = 0; i < previews.back().PageCount(); ++i) pages << previews.back().PageText(i);
        return pages;
    }
    // The loans named on the last preview's pages, in order.
    QStringList LoansShown(const QStringList& among) const {
        // A loan is added once for each page that contains its number, so the result follows page
        // order and repeats a loan that is printed on two pages. The match is by substring: any
        // text on the page holding the four digits counts.
        QStringList found;
        for (const QString& page : Pages())
            for (const QString& loan : among)
                if (page.contains(loan)) found << loan;
        return found;
    }
};

// Every dialog of the family: its texts, and the kind each entry gives.
template <class Dialog>
void CheckViewDialog(forms::Application& app, MainVariables& vars, const char* caption, const char* loanLabel,
                     const char* heading, const char* note) {
    // The caption labels every failure in here, since the same checks run for eight dialogs.
    SCOPED_TRACE(caption);
    auto dialog = forms::CreateForm<Dialog>(app, vars);
    EXPECT_EQ(dialog->windowTitle(), caption);
    EXPECT_EQ(dialog->laLoan->Caption(), loanLabel);
    EXPECT_EQ(dialog->laHeading->Caption(), heading);
    EXPECT_EQ(dialog->laNote->Caption(), note);
    EXPECT_EQ(dialog->laSocialSecurityHint->Caption(), "exclude dashes");
    EXPECT_EQ(dialog->deLoan->MaxLength(), 10);
    // Twelve characters leave room for a number typed with its two dashes, which takes eleven, in
    // spite of the hint to exclude them.
    EXPECT_EQ(dialog->deSocialSecurity->MaxLength(), 12);
    EXPECT_EQ(dialog->deLastName->MaxLength(), 20);
    EXPECT_EQ(dialog->OKBtn->text(), "SEARCH");
    EXPECT_EQ(dialog->CancelBtn->text(), "EXIT");
    // A new dialog already counts as cancelled, with kind "0"; only a press of SEARCH sets
    // EntryCancelled to 0.
    EXPECT_EQ(QString(vars.SelectionKind), "0");
    EXPECT_EQ(vars.EntryCancelled, 1);

    struct Case { const char* loan; const char* ssn; const char* name; const char* kind; };
    // The rows fix the precedence of the boxes. Exactly "ALL" gives "0" even with the others
    // filled; any other loan text gives "1", "all" in small letters included; then a number gives
    // "2", ahead of a name, which gives "3". Three empty boxes give "0", the same as ALL.
    const Case cases[] = {{"ALL", "123456789", "SMITH", "0"}, {"all", "", "", "1"}, {"1001", "123456789", "", "1"},
                          {"", "123456789", "SMITH", "2"},    {"", "", "smith", "3"}, {"", "", "", "0"}};
    for (const Case& c : cases) {
        // One dialog serves all the cases, so each box is set every time. Left over from the third
        // case, "1001" would turn the fourth from kind "2" into "1".
        dialog->deLoan->setText(c.loan);
        dialog->deSocialSecurity->setText(c.ssn);
        dialog->deLastName->setText(c.name);
        dialog->OKBtnClick();
        EXPECT_EQ(QString(vars.SelectionKind), c.kind) << c.loan << "/" << c.ssn << "/" << c.name;
        EXPECT_EQ(vars.EntryCancelled, 0);
        EXPECT_EQ(QString(vars.SelectedLoan), c.loan);
        // The dialog records the number just as typed. The dashes come later, in the command, as
        // the borrower test shows with SelectedTaxID.
        EXPECT_EQ(QString(vars.SelectedTaxID), c.ssn);
        EXPECT_EQ(QString(vars.SelectedLastName), c.name);
    }
    // EXIT must overwrite the kind and the flag of the last search, or the caller would go on with
    // the old selection.
    dialog->CancelBtnClick();
    EXPECT_EQ(QString(vars.SelectionKind), "9");
    EXPECT_EQ(vars.EntryCancelled, 1);
}

// The same template runs over every dialog, so their rules for the kind cannot drift apart. The
// investor dialog differs in its labels and note, and the two collection dialogs say "report"
// where the others say "view".
TEST_F(Views, EachDialogHasItsTextsAndRecordsTheKindOfWhatWasTyped) {
    const char* loans = "Note:  set the loan number to ALL to view information for all loans.";
    const char* report = "Note:  set the loan number to ALL to report information for all loans.";
    CheckViewDialog<TvfVIEW01DIALOG>(app, vars, "Borrower Information", "Loan Number:", "Loan Search Options:", loans);
    CheckViewDialog<TvfVIEW02DIALOG>(app, vars, "Coborrower Information", "Loan Number:", "Loan Search Options:", loans);
    CheckViewDialog<TvfVIEW03DIALOG>(app, vars, "Vehicle Information", "Loan Number:", "Loan Search Options:", loans);
    CheckViewDialog<TvfVIEW04DIALOG>(app, vars, "Payment Schedule Information", "Loan Number:",
                                     "Loan Search Options:", loans);
    CheckViewDialog<TvfVIEW05DIALOG>(app, vars, "Loan Notes/Comments", "Loan Number:", "Loan Search Options:", loans);
    CheckViewDialog<TvfVIEW06DIALOG>(app, vars, "Investor Information", "Investor ID", "Investor Search Options:",
                                     "Note:  set the investor ID to ALL to view information for all investors.");
    CheckViewDialog<TfmCOLLECTION08DIALOG>(app, vars, "Ledger Cards", "Loan Number:", "Loan Search Options:", report);
    CheckViewDialog<TfmCOLLECTION09DIALOG>(app, vars, "Loan Notes/Comments", "Loan Number:", "Loan Search Options:",
                                           report);
}

// The borrower family: which loans each entry shows; EXIT opens nothing.
TEST_F(Views, TheBorrowerMembersShowTheLoansOfTheirSelection) {
    struct Case {
        const char* what;
        const char* loan;
        const char* ssn;
        const char* name;
        // Listed in ascending order, because the loans found are sorted before the comparison.
        QStringList loans;
        const char* taxId;  // SelectedTaxID after the command
    };
    // The tax number is cut by position into three, two and four characters with dashes between,
    // whatever was typed. "123456789" becomes "123-45-6789" and matches two loans. Typed with
    // dashes, the pieces are "123", "-4" and "5-67", giving "123--4-5-67"; "12345" gives
    // "123-45-". Neither of these matches a stored number, so no page is laid out.
    const Case cases[] = {
        {"ALL, by loan", "ALL", "", "", {"1001", "1002", "2001"}, ""},
        {"nothing typed", "", "", "", {"1001", "1002", "2001"}, ""},
        {"one loan", "2001", "", "", {"2001"}, ""},
        {"all in small letters is a loan number", "all", "", "", {}, ""},
        {"one number, two loans", "", "123456789", "", {"1001", "1002"}, "123-45-6789"},
        {"typed with dashes", "", "123-45-6789", "", {}, "123--4-5-67"},
        {"fewer than nine digits", "", "12345", "", {}, "123-45-"},
        {"a name in any case", "", "", "smith", {"1001", "1002"}, ""},
        {"part of a name", "", "", "smi", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty selection adds no preview, so without this the pages of the case before would
        // be read as its result.
        previews.clear();
        View("BorrowerInformation", "vfVIEW01DIALOG", c.loan, c.ssn, c.name);
        // An empty selection lays out no page and shows no preview.
        EXPECT_EQ(previews.size(), c.loans.isEmpty() ? 0u : 1u);
        QStringList shown = LoansShown({"1001", "1002", "2001"});
        // This test asks which loans are shown, not in what order they print.
        shown.sort();
        EXPECT_EQ(shown, c.loans);
        EXPECT_EQ(Pages().size(), c.loans.size());  // a page per loan, none for nothing
        // An empty taxId means that the case makes no claim about SelectedTaxID, not that it must
        // be empty.
        if (*c.taxId) {
            EXPECT_EQ(QString(vars.SelectedTaxID), c.taxId);
        }
    }
    previews.clear();
    // EXIT is pressed with nothing typed. The command still counts as run, but it must show
    // nothing and leave no transaction open.
    Then("vfVIEW01DIALOG", [](forms::Form& f) { Press(f, "CancelBtn"); });
    EXPECT_TRUE(Run("BorrowerInformation"));
    EXPECT_TRUE(previews.empty());
    EXPECT_FALSE(Db().InTransaction());
}

// The coborrower view searches the COBORROWERS row's own number and name, while the vehicle and
// schedule views search those of the loan's borrower. Each record sits on a different loan, so a
// hit prints one page and a search by the wrong person prints none.
TEST_F(Views, TheCoborrowerMembersSearchTheCoborrowersOwnNumberAndNameTheVehiclesTheBorrowers) {
    testsupport::InsertRow(Db(), "COBORROWERS",
                           {{"LOAN", "1001"}, {"COBORROWER", 1}, {"SOCIALSECURITY", "555-55-5555"},
                            {"FIRSTNAME", "DAN"}, {"LASTNAME", "MILLER"}});
    testsupport::InsertRow(Db(), "PROPERTY",
                           {{"LOAN", "1002"}, {"PROPERTY", 1}, {"PROPERTYDESCRIPTION", "BLUE SEDAN"}});
    testsupport::InsertRow(Db(), "SCHEDULE",
                           {{"LOAN", "2001"}, {"PHASE", 1}, {"PAYMENTAMOUNT$", 250.0}, {"INTERESTRATE", 7.5},
                            {"BEGINDATE", QDate(2024, 2, 15)}, {"ENDDATE", QDate(2025, 1, 15)}});
    struct Case {
        const char* command;
        const char* dialog;
        const char* ssn;
        const char* name;
        const char* loan;
        const char* shows;  // a text of the record, or nothing: no page
    };
    // The pairs matter: 555555555 and "miller" find the coborrower but no vehicle, and 123456789
    // finds the vehicle but no coborrower, although loan 1001 belongs to that borrower. The last
    // row finds two SMITH loans, neither with a schedule, so there is no page; JONES has the only
    // one.
    const Case cases[] = {
        {"CoborrowerInformation", "vfVIEW02DIALOG", "555555555", "", "", "MILLER"},
        {"CoborrowerInformation", "vfVIEW02DIALOG", "123456789", "", "", nullptr},
        {"CoborrowerInformation", "vfVIEW02DIALOG", "", "miller", "", "MILLER"},
        {"CoborrowerInformation", "vfVIEW02DIALOG", "", "smith", "", nullptr},
        {"CoborrowerInformation", "vfVIEW02DIALOG", "", "", "ALL", "MILLER"},
        {"PropertyInformation", "vfVIEW03DIALOG", "123456789", "", "", "BLUE SEDAN"},
        {"PropertyInformation", "vfVIEW03DIALOG", "555555555", "", "", nullptr},
        {"PropertyInformation", "vfVIEW03DIALOG", "", "Smith", "", "BLUE SEDAN"},
        {"PropertyInformation", "vfVIEW03DIALOG", "", "", "ALL", "BLUE SEDAN"},
        {"PaymentScheduleInformation", "vfVIEW04DIALOG", "987654321", "", "", "250.00"},
        {"PaymentScheduleInformation", "vfVIEW04DIALOG", "", "JONES", "", "250.00"},
        {"PaymentScheduleInformation", "vfVIEW04DIALOG", "", "", "", "250.00"},
        {"PaymentScheduleInformation", "vfVIEW04DIALOG", "", "SMITH", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.ssn + c.name + c.loan);
        // Cleared for each case, so that the count below is 0 or 1 for this command alone.
        previews.clear();
        View(c.command, c.dialog, c.loan, c.ssn, c.name);
        EXPECT_EQ(previews.size(), c.shows ? 1u : 0u);
        if (c.shows) {
            // ASSERT rather than EXPECT, because the next line indexes page 0.
            ASSERT_EQ(Pages().size(), 1);
            EXPECT_TRUE(Pages()[0].contains(c.shows)) << Pages()[0].toStdString();
        } else {
            EXPECT_TRUE(Pages().isEmpty());
        }
    }
}

// INV1 has a tax number and a share in loan 1001, while INV2 has neither. ALL must still give INV2
// a page, which a plain inner join of investors to their loans would drop.
TEST_F(Views, InvestorsAllPrintsAnInvestorWithoutLoansAndTheOthersFindByTaxIdAndName) {
    testsupport::InsertRow(Db(), "INVESTORS",
                           {{"INVESTORID", "INV1"}, {"FIRSTNAME", "IVY"}, {"LASTNAME", "STONE"},
                            {"TAXID", "111-22-3333"}, {"CITY", "AUSTIN"}, {"STATE", "TX"}, {"ZIPCODE", "78701"}});
    testsupport::InsertRow(Db(), "INVESTORS", {{"INVESTORID", "INV2"}, {"FIRSTNAME", "OTTO"}, {"LASTNAME", "LONE"}});
    testsupport::InsertRow(Db(), "INVESTORLOANS",
                           {{"INVESTORID", "INV1"}, {"LOAN", "1001"}, {"INVESTMENTAMOUNT", 5000.0},
                            {"PERCENTOFLOAN", 50.0}});
    // The previews are not cleared between these searches; Pages reads only the newest one.
    View("InvestorInformation2", "vfVIEW06DIALOG", "ALL");
    ASSERT_EQ(Pages().size(), 2);
    // The two blanks stand around a missing middle initial.
    EXPECT_TRUE(Pages()[0].contains("IVY  STONE")) << Pages()[0].toStdString();
    EXPECT_TRUE(Pages()[0].contains("AUSTIN, TX 78701"));
    EXPECT_TRUE(Pages()[0].contains("ANN  SMITH")) << "the share's borrower";
    EXPECT_TRUE(Pages()[1].contains("LONE"));
    EXPECT_TRUE(Pages()[1].contains("Percent of Loan")) << "the headings of an empty share list";
    // The share of INV1 must not carry over to the page of the next investor.
    EXPECT_FALSE(Pages()[1].contains("1001"));

    View("InvestorInformation2", "vfVIEW06DIALOG", "", "111223333");
    ASSERT_EQ(Pages().size(), 1);
    EXPECT_TRUE(Pages()[0].contains("INV1"));
    // The name is stored as "LONE", so this also checks that case is ignored.
    View("InvestorInformation2", "vfVIEW06DIALOG", "", "", "lone");
    ASSERT_EQ(Pages().size(), 1);
    EXPECT_TRUE(Pages()[0].contains("INV2"));
    View("InvestorInformation2", "vfVIEW06DIALOG", "INV2");
    ASSERT_EQ(Pages().size(), 1);
    EXPECT_TRUE(Pages()[0].contains("OTTO"));
}

// The kind recorded by the dialog decides which browse form opens: vfVIEW05SSN for a number,
// vfVIEW05 for ALL, vfVIEW05BN for a name and vfVIEW05LN for a loan. Each form's print button must
// report the same selection that it browses.
TEST_F(Views, TheNotesBrowseFormStepsThroughTheNotesAndPrintsTheMatchingReport) {
    // The older note of 1001 goes in first, so finding the newer one on top proves a sort by date
    // rather than the order of insertion.
    for (const auto& [loan, day, text] : std::vector<std::tuple<QString, QDate, QString>>{
             {"1001", QDate(2026, 3, 1), "first note"},
             {"1001", QDate(2026, 3, 5), "latest note"},
             {"1002", QDate(2026, 3, 2), "other loan"},
             {"2001", QDate(2026, 3, 3), "not this number"}}) {
        testsupport::InsertRow(Db(), "COMMENTS",
                               {{"LOAN", loan}, {"COMMENTDATE", day}, {"EMPLOYEEID", "ADMIN"}, {"COMMENT01", text}});
        // Each note is stored in both tables under the same loan and date, with the same text, so
        // the browse boxes and the printed report can be checked against one set of words.
        testsupport::InsertRow(Db(), "COMMENTSDETAIL",
                               {{"LOAN", loan}, {"COMMENTDATE", day}, {"COMMENTNUMBER", 1}, {"COMMENT", text}});
    }
    auto box = [](forms::Form& f, const char* name) { return forms::Find<forms::DBEdit>(f, name)->text().trimmed(); };
    Then("vfVIEW05DIALOG", [](forms::Form& f) {
        Type(f, "deSocialSecurity", "123456789");
        Press(f, "OKBtn");
    });
    // Capturing by reference is sound here, because the handler runs inside the Run below, while
    // box and the test's members still exist.
    Then("vfVIEW05SSN", [&](forms::Form& f) {
        EXPECT_EQ(f.windowTitle(), "Loan Notes/Comments");
        EXPECT_EQ(box(f, "deLOAN"), "1001");
        EXPECT_EQ(box(f, "deBORROWER"), "ANN  SMITH");  // no middle initial: both blanks
        EXPECT_EQ(box(f, "deCOMMENT01"), "latest note");
        EXPECT_TRUE(forms::Find<forms::DBEdit>(f, "deCOMMENT01")->ReadOnly());
        auto* navigator = forms::Find<forms::DBNavigator>(f, "DBNavigator1");
        EXPECT_FALSE(navigator->IsButtonVisible(forms::NavigateBtn::Delete));
        // The rows run by loan, newest note first: 1001 of 5 March, 1001 of 1 March, then 1002. A
        // third Next stays on 1002, since loan 2001 has another number.
        navigator->Click(forms::NavigateBtn::Next);
        EXPECT_EQ(box(f, "deCOMMENT01"), "first note");
        navigator->Click(forms::NavigateBtn::Next);
        EXPECT_EQ(box(f, "deLOAN"), "1002");
        navigator->Click(forms::NavigateBtn::Next);
        EXPECT_EQ(box(f, "deLOAN"), "1002") << "only the loans of the number";
        Press(f, "PrintBtn");
        // Counted while the form is still open, so the preview comes from PrintBtn and not from
        // closing. A failed ASSERT leaves only this handler, hence the second check after Run.
        ASSERT_EQ(previews.size(), 1u);
        Ok(f);
    });
    EXPECT_TRUE(Run("LoanNotesComments1"));
    ASSERT_EQ(previews.size(), 1u);
    // Each loan of the number on its own page, the newest note first.
    ASSERT_EQ(Pages().size(), 2);
    EXPECT_TRUE(Pages()[0].contains("1001"));
    EXPECT_LT(Pages()[0].indexOf("latest note"), Pages()[0].indexOf("first note"));
    EXPECT_TRUE(Pages()[1].contains("other loan"));
    // The pages are joined so that the note of loan 2001 is looked for on all of them at once.
    EXPECT_FALSE(Pages().join("").contains("not this number"));

    // Every note: the all member and its report.
    previews.clear();
    Then("vfVIEW05DIALOG", [](forms::Form& f) {
        Type(f, "deLoan", "ALL");
        Press(f, "OKBtn");
    });
    Then("vfVIEW05", [&](forms::Form& f) {
        EXPECT_EQ(box(f, "deLOAN"), "1001");
        EXPECT_EQ(box(f, "deBORROWER"), "ANN  SMITH");
        // Last jumps to the end of the set, which shows that this form reaches loan 2001, left out
        // by the search by number.
        forms::Find<forms::DBNavigator>(f, "DBNavigator1")->Click(forms::NavigateBtn::Last);
        EXPECT_EQ(box(f, "deLOAN"), "2001");
        Press(f, "PrintBtn");
        Cancel(f);
    });
    EXPECT_TRUE(Run("LoanNotesComments1"));
    // Four notes make three pages, because the two notes of 1001 share one.
    ASSERT_EQ(Pages().size(), 3);
    EXPECT_TRUE(Pages()[2].contains("not this number"));

    // By name and by loan.
    for (const auto& [loanBox, nameBox, form, pages] :
         std::vector<std::tuple<QString, QString, QString, int>>{{"", "jones", "vfVIEW05BN", 1}, {"1002", "", "vfVIEW05LN", 1}}) {
        previews.clear();
        // The bindings are copied into new captures, because C++17 does not let a lambda capture a
        // structured binding by name.
        Then("vfVIEW05DIALOG", [loanBox = loanBox, nameBox = nameBox](forms::Form& f) {
            Type(f, "deLoan", loanBox);
            Type(f, "deLastName", nameBox);
            Press(f, "OKBtn");
        });
        Then(form, [](forms::Form& f) {
            Press(f, "PrintBtn");
            Cancel(f);
        });
        EXPECT_TRUE(Run("LoanNotesComments1"));
        EXPECT_EQ(Pages().size(), pages) << form.toStdString();
    }
}

// The refusal is tested by running the commands themselves. The ledger card button is the
// exception and must still open its dialog.
TEST_F(Views, AnEmployeeOfLevelOneIsRefusedEveryViewButNotTheLedgerCard) {
    // Checked before the level is lowered, so a later refusal cannot be put down to an item that
    // was disabled from the start.
    for (const char* item : {"BorrowerInformation", "CoborrowerInformation", "PropertyInformation",
                             "PaymentScheduleInformation", "InvestorInformation2", "LoanNotesComments1",
                             "ViewLedgerCard"})
        EXPECT_TRUE(menu->MenuItem(item)->isEnabled()) << item;
    ASSERT_TRUE(menu->SpeedButton(5)->isEnabled());
    EXPECT_EQ(menu->SpeedButton(5)->text(), "Ledger Card");
    vars.CurrentSecurityCode = "1";
    Then("fmVIEW045DIALOG", [](forms::Form& f) { Press(f, "CancelBtn"); });
    menu->SpeedButton(5)->Click();
    // An empty script means that the registered answer was used, so the dialog really opened.
    EXPECT_TRUE(script.empty()) << "the speed button runs the ledger card at level 1";
    for (const char* command : {"BorrowerInformation", "CoborrowerInformation", "PropertyInformation",
                                "PaymentScheduleInformation", "InvestorInformation2", "LoanNotesComments1"}) {
        // Cleared each time, so that exactly one message belongs to this command.
        boxes.Clear();
        EXPECT_FALSE(Run(command)) << command;
        ASSERT_EQ(boxes.Messages().size(), 1u) << command;
        EXPECT_EQ(boxes.Messages()[0].text, "Access Denied");
        EXPECT_EQ(boxes.Messages()[0].caption, "Invalid Security Level");
    }
    // Covers the whole test: neither the cancelled ledger card nor a refused view may show a
    // preview.
    EXPECT_TRUE(previews.empty());
}

} // namespace
