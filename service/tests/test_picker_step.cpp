// The select-and-edit shape of the main window with the real selection dialog
// and the real loan pickers: several loans for one social security number
// bring up the borrower picker over the filtered loans table, a last-name
// prefix the search picker, and what is picked reaches the editor.
#include "service/MENU.h"

#include "FormScript.h"
#include "testsupport/FreshLoanDatabase.h"
#include "platform/db/Table.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/RecordingHelpViewer.h"
#include "shared/SelectDialogs.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Drives the select-and-edit command from the search dialog to the editor over a fresh database. A
// test first queues with Then the forms it expects and what is pressed on each, and Modify then
// runs the command through that queue. The three seeded loans decide the route: two share a number
// and a name beginning "smi", the third matches alone. The editor made in Modify stores what it
// sees when confirmed, so a test can compare the state inside the command with the state after it.
// An empty script at the end shows that the expected forms came up.
class PickerStep : public ::testing::Test, protected FormScript {
protected:
    void SetUp() override {
        app.InstallationFolder = fresh.folder.path();
        const char* loans[][4] = {{"1001", "123-45-6789", "SMITH", "ANN"},
                                  {"1002", "123-45-6789", "Smithers", "BOB"},
                                  {"2001", "987-65-4321", "JONES", "CAROL"}};
        for (auto& l : loans)
            dm().dbLOANS.ExecSQL(
                "insert into LOANS (LOAN, SOCIALSECURITY, LASTNAME, FIRSTNAME) values (?, ?, ?, ?)",
                {l[0], l[1], l[2], l[3]});
        menu = std::make_unique<TfmMENU>(app, dm(), vars, help);
    }
    TdmLOANS& dm() { return *fresh.dm; }

    // The command as the borrower-information command runs it, with a
    // stand-in editor that confirms and records the loan it was opened for.
    void Modify() {
        // The loans table is opened by the command through openTables and not by SetUp, so finding
        // it closed and unfiltered afterwards says something about the command.
        menu->Shapes().SelectAndEdit(
            {.openTables = [this] { dm().taLOANS.Open(); },
             .create = [this] { return forms::CreateForm<TfmSETUPDIALOG>(app, dm(), vars); }},
            {.create = [this] {
                auto editor = std::make_unique<forms::Form>(app, nullptr, "fmEditor");
                auto* ok = new forms::Button(editor.get(), "BitBtn1", "OK", forms::mrOk);
                ok->OnClick = [this] {
                    editedLoan = vars.SelectedLoan;
                    // Has to be read while the editor is up: once Modify has returned, the
                    // transaction is over and the answer is false.
                    inTransaction = dm().dbLOANS.InTransaction();
                    vars.EntryCancelled = 0;
                };
                return editor;
            }});
    }

    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    help::RecordingHelpViewer help;
    std::unique_ptr<TfmMENU> menu;
    QString editedLoan;
    bool inTransaction = false;
};

TEST_F(PickerStep, SeveralLoansForOneSsnShowTheBorrowerPickerOverTheFilteredTable) {
    Then("fmSETUPDIALOG", [](forms::Form& f) {
        Type(f, "deSocialSecurity", "123456789");
        Press(f, "OKBtn");
    });
    Then("fmBORROWERGRID", [this](forms::Form& f) {
        EXPECT_EQ(vars.SeveralByTaxID, 1);
        EXPECT_TRUE(dm().taLOANS.Filtered());
        EXPECT_EQ(dm().taLOANS.RecordCount(), 2);
        auto* grid = forms::Find<forms::DBGrid>(f, "DBGrid");
        ASSERT_EQ(grid->RowCount(), 2);
        EXPECT_EQ(grid->CellText(0, 0).trimmed(), "1001");
        EXPECT_EQ(grid->CellText(1, 0).trimmed(), "1002");
        // Takes the second row, because an editor opened for the first could also come from a
        // picker whose choice was ignored.
        grid->SelectRow(1);
        Press(f, "BitBtn1");
    });
    Then("fmEditor", [](forms::Form& f) { Press(f, "BitBtn1"); });
    Modify();
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(editedLoan, "1002");
    EXPECT_TRUE(inTransaction);
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
    EXPECT_FALSE(dm().taLOANS.Active());
    EXPECT_FALSE(dm().taLOANS.Filtered());
    // The nine digits were typed without dashes; the variable holds the number as the table stores
    // it.
    EXPECT_EQ(QString(vars.SelectedTaxID), "123-45-6789");
}

TEST_F(PickerStep, ANamePrefixShowsTheSearchPickerAndLeavingItEndsTheCommand) {
    Then("fmSETUPDIALOG", [](forms::Form& f) {
        Type(f, "deLastName", "smi");
        Press(f, "OKBtn");
    });
    Then("fmSEARCHGRID", [](forms::Form& f) {
        // "smi" finds both SMITH and Smithers, so the prefix is compared without regard to case,
        // and JONES stays out.
        EXPECT_EQ(forms::Find<forms::DBGrid>(f, "DBGrid")->RowCount(), 2);
        Press(f, "BitBtn2");
    });
    Modify();
    EXPECT_TRUE(script.empty());  // no editor
    EXPECT_EQ(vars.EntryCancelled, 1);
    // Null, not just empty: the editor's OnClick never assigned it.
    EXPECT_TRUE(editedLoan.isNull());
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
}

TEST_F(PickerStep, OneMatchGoesStraightToTheEditorWithTheStoredNumber) {
    Then("fmSETUPDIALOG", [](forms::Form& f) {
        // Just JONES begins with "jo", so no picker step is queued between the dialog and the
        // editor.
        Type(f, "deLastName", "jo");
        Press(f, "OKBtn");
    });
    Then("fmEditor", [](forms::Form& f) { Press(f, "BitBtn1"); });
    Modify();
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(editedLoan, "2001");
}

} // namespace
