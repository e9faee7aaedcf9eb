// The investor search as the user runs it from the File menu: by identifier
// in any letter case (the investor then as stored), by tax id typed as nine
// digits, by the whole last name exactly as the server compares it, the
// first of several, nothing entered, nothing found; then the grid on the
// investor's first row of the year and the three variables set.
#include "LumetraFixture.h"

#include "lumetra/LUFS0101.h"
#include "platform/forms/Label.h"

namespace {

class LumetraSearch : public LumetraFixture {
protected:
    void SetUp() override {
        LumetraFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped()) return;
        Investor("INV001", "Carter", {{"TAXID", "123-45-6789"}});
        Investor("INV002", "Baker", {{"TAXID", "222-33-4444"}});
        Investor("INV003", "Baker", {{"TAXID", "333-44-5555"}});
        // NOBAL has a balance in 2023 only, so it can be found by the search but has no row in the
        // grid. The rows are INV001, INV002 and INV003, at 0, 1 and 2.
        Investor("NOBAL", "Lone", {{"TAXID", "999-88-7777"}});
        Balance("INV001", 2024, 1);
        Balance("INV002", 2024, 1);
        Balance("INV003", 2024, 1);
        Balance("NOBAL", 2023, 1);
        Open();
    }
    // Only queues the answers for the dialog, so it must come before Run("Search"). The strings
    // are captured by value because the handler runs after this function has returned.
    void Search(const QString& id, const QString& taxId, const QString& lastName) {
        Then("fmLUFS0101", [=](forms::Form& f) {
            Enter(f, "deLoan", id);
            Enter(f, "deSocialSecurity", taxId);
            Enter(f, "deLastName", lastName);
            Press(f, "OKBtn");
        });
    }
};

TEST_F(LumetraSearch, TheDialogIsTheInvestorSearchWithItsOwnTexts) {
    Then("fmLUFS0101", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Search");
        EXPECT_EQ(f.FindChild<forms::Label>("laHeading")->text(), "Investor Search Options:");
        EXPECT_EQ(f.FindChild<forms::Label>("laLoan")->text(), "Investor ID");
        EXPECT_EQ(f.FindChild<forms::Label>("laSocialSecurity")->text(), "Investor Tax ID");
        EXPECT_EQ(f.FindChild<forms::Label>("laSocialSecurityHint")->text(), "exclude dashes");
        EXPECT_EQ(f.FindChild<forms::Label>("laLastName")->text(), "Investor Last Name");
        // Twelve characters leave room for a tax id with its dashes, which is eleven long. Such an
        // entry can be typed and is then refused, as a later test shows.
        EXPECT_EQ(forms::Find<QLineEdit>(f, "deSocialSecurity")->maxLength(), 12);
        auto& search = static_cast<lumetra::TfmLUFS0101&>(f);
        // Equal addresses mean that both names refer to one and the same query object, not to two
        // alike.
        EXPECT_EQ(&search.quTAXID, &search.quSSN);
        Press(f, "CancelBtn");
    });
    Run("Search");
    // An empty script proves that the dialog came up and its handler ran. Without this the
    // expectations inside the handler could be passed over unnoticed.
    EXPECT_TRUE(script.empty());
}

// In IdBeforeTheOthers the tax id and last name both belong to INV001, yet INV003 is found, so a
// given id decides alone. In NoBalancesThisYear the variables take NOBAL while the grid, having no
// row for it, stays on INV001.
TEST_F(LumetraSearch, FindsTheInvestorAndMovesTheGridToItsFirstRowOfTheYear) {
    struct Case {
        const char* name;
        const char* id;
        const char* taxId;
        const char* lastName;
        const char* found;   // SelectedLoan afterwards
        const char* taxIdAfter;
        const char* lastNameAfter;
        const char* gridOn;  // the grid's investor afterwards
    } const cases[] = {
        {"IdInOtherCase", "inv001", "", "", "INV001", "123-45-6789", "Carter", "INV001"},
        {"NineTaxIdDigits", "", "222334444", "", "INV002", "222-33-4444", "Baker", "INV002"},
        {"OfTwoLastNamesTheFirst", "", "", "Baker", "INV002", "222-33-4444", "Baker", "INV002"},
        {"IdBeforeTheOthers", "INV003", "123456789", "Carter", "INV003", "333-44-5555", "Baker", "INV003"},
        {"NoBalancesThisYear", "NOBAL", "", "", "NOBAL", "999-88-7777", "Lone", "INV001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from INV001's row. The last case relies on it, since its expected grid
        // position is simply the starting one.
        window->dbLumetraGrid->SelectRow(0);
        boxes.Clear();
        Search(c.id, c.taxId, c.lastName);
        Run("Search");
        EXPECT_TRUE(script.empty());
        EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("; ").toStdString();
        EXPECT_EQ(vars.SelectedLoan.Value(), c.found);
        EXPECT_EQ(vars.SelectedTaxID.Value(), c.taxIdAfter);
        EXPECT_EQ(vars.SelectedLastName.Value(), c.lastNameAfter);
        EXPECT_EQ(GridInvestor(), c.gridOn);
        EXPECT_TRUE(Db().InTransaction());  // the window waits in a transaction again
    }
}

TEST_F(LumetraSearch, WhatFindsNoInvestorIsAskedAgainAndNothingEnteredClosesQuietly) {
    struct Case {
        const char* name;
        const char* id;
        const char* taxId;
        const char* lastName;
    } const cases[] = {
        {"UnknownId", "NOPE", "", ""},
        {"TaxIdWithDashes", "", "123-45-6789", ""},
        {"LastNameInOtherCase", "", "", "CARTER"},
        {"LastNamePrefix", "", "", "Bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        Search(c.id, c.taxId, c.lastName);
        // A refused entry brings the dialog up a second time, so a second handler is queued to
        // cancel it. The single refusal expected below also shows that cancelling adds no message.
        Then("fmLUFS0101", [](forms::Form& f) {
            EXPECT_EQ(TextOf(f, "deLoan"), "");  // shown again, blank
            Press(f, "CancelBtn");
        });
        Run("Search");
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(Refusals(), QStringList{"Invalid Investor ID"});
    }

    // All boxes empty: no message, no investor, the grid where it was.
    ClickInvestor("INV002");
    // Row 2 is INV003, the place the grid must keep. The click before it has put an investor into
    // SelectedLoan, so the empty value expected afterwards shows that a search with nothing
    // entered clears the selection.
    window->dbLumetraGrid->SelectRow(2);
    boxes.Clear();
    Search("", "", "");
    Run("Search");
    EXPECT_TRUE(script.empty());
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_EQ(vars.SelectedLoan.Value(), "");
    EXPECT_EQ(GridInvestor(), "INV003");
    EXPECT_TRUE(Db().InTransaction());

    // Then a command that needs an investor refuses.
    Run("ViewInvestorInformation");
    EXPECT_EQ(Refusals(), QStringList{"Please Select an Investor"});
}

// The id is typed in small letters, but the add form must show INV001 and store under it. This
// holds only if the search puts the stored spelling into the selection and not the typed one.
TEST_F(LumetraSearch, TheInvestorFoundIsTheOneTheAddFormsStoreUnder) {
    Search("inv001", "", "");
    Run("Search");
    Choose("fmLUSF0300", "A");
    Then("fmLUSF0311", [](forms::Form& f) {
        EXPECT_EQ(TextOf(f, "deInvestor"), "INV001");
        Enter(f, "deYearNumber", "2024");
        Enter(f, "deMonthNumber", "3");
        Press(f, "BitBtn1");
    });
    Run("InvestorAccountBalances");
    EXPECT_TRUE(script.empty());
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("; ").toStdString();
    // SetUp gave INV001 a balance for month 1 only, so the one row counted for month 3 is the row
    // just added.
    EXPECT_EQ(Value("select count(*) from INVESTORBALANCES where INVESTORID = 'INV001' and MONTHNUMBER = 3").toInt(),
              1);
    // INV001 now appears twice, so the grid has taken in the new row without a separate refresh
    // command.
    EXPECT_EQ(GridInvestors(), (QStringList{"INV001", "INV001", "INV002", "INV003"}));
}

} // namespace
