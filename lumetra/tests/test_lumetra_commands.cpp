// The commands of the main window as a user runs them: the refusal without
// a selected investor (and the refresh that follows a record or processing
// command all the same), the chooser left, the add and modify forms bound
// to the selected investor and what they store, the refresh that shows every
// row again with the year's grid, the investor view.
#include "LumetraFixture.h"

#include "platform/forms/DBNavigator.h"
#include "platform/forms/Label.h"

namespace {

// The year's grid has three rows: 0 and 1 are INV1's for January and February, 2 is INV2's. INV2's
// December 2023 row must stay out of the grid, yet it counts where a form shows all balances of
// the investor.
class LumetraCommands : public LumetraFixture {
protected:
    void SetUp() override {
        LumetraFixture::SetUp();
        if (IsSkipped()) return;
        Investor("INV1", "Able");
        Investor("INV2", "Baker");
        Loan("1001");
        Balance("INV1", 2024, 1);
        Balance("INV1", 2024, 2);
        Balance("INV2", 2024, 1);
        Balance("INV2", 2023, 12);
        Open();
    }
    // The grid moved off its first row without a click: a refresh brings it back.
    void MoveGridOffTheFirstRow() {
        // Row 2 is INV2's only row of the year. Moving there does not select INV2, so tests can
        // use this with no investor selected.
        window->dbLumetraGrid->SelectRow(2);
        ASSERT_EQ(GridInvestor(), "INV2");
    }
    // The values of FIELD in every row TABLE shows.
    static QStringList Shown(db::Table& table, const char* field) {
        // Reads through the table's present filter, so the list holds just the rows a form bound
        // to the table would show.
        QStringList values;
        for (int r = 0; r < table.RowCount(); ++r) values << table.RowValue(r, field).toString().trimmed();
        return values;
    }
    // The grid shows the year's rows again, on the first, in a new waiting transaction.
    bool Refreshed() {
        // The grid back on INV1 shows that the refresh ran, after MoveGridOffTheFirstRow had left
        // it on INV2. Exactly three values of 2024 show that the year's filter is on and no
        // investor's filter remains.
        return GridInvestor() == "INV1" && Shown(dm().taINVESTORBALANCES, "YEARNUMBER") ==
                                               QStringList({"2024", "2024", "2024"}) &&
               Db().InTransaction();
    }
    static QString LabelOf(forms::Form& f, const char* label) { return f.FindChild<forms::Label>(label)->text(); }
};

TEST_F(LumetraCommands, WithNoInvestorSelectedTheCommandsThatNeedOneRefuseAndTheRefreshStillRuns) {
    struct Case {
        const char* command;
        const char* chooser;  // none: no chooser
        const char* choice;
        bool refreshes;
    } const cases[] = {
        {"InvestorInformation", "fmLUSF0100", "M", true},
        {"InvestorAccountTransactions", "fmLUSF0200", "A", true},
        {"InvestorAccountTransactions", "fmLUSF0200", "M", true},
        {"InvestorAccountBalances", "fmLUSF0300", "A", true},
        {"InvestorAccountBalances", "fmLUSF0300", "M", true},
        {"InvestorLoans", "fmLUSF0400", "A", true},
        {"InvestorLoans", "fmLUSF0400", "M", true},
        {"ViewInvestorInformation", nullptr, "", false},
        {"InvestorHistoryProcessing", nullptr, "", true},
    };
    // No investor is clicked in the whole loop, so every case meets the same missing selection,
    // whatever the case before it did.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.choice);
        boxes.Clear();
        MoveGridOffTheFirstRow();
        // The chooser is answered before the refusal comes: the command checks for an investor
        // only after the add or modify choice. A command without a chooser has no step queued.
        if (c.chooser) Choose(c.chooser, c.choice);
        Run(c.command);
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(Refusals(), QStringList{"Please Select an Investor"});
        EXPECT_EQ(vars.RetryEntry, 1);
        // Compared with the case's flag, not just expected true: ViewInvestorInformation must
        // leave the grid on INV2, while the others bring it back to INV1 although they were
        // refused.
        EXPECT_EQ(Refreshed(), c.refreshes);
        EXPECT_TRUE(shown.empty());
    }
}

TEST_F(LumetraCommands, ANewInvestorNeedsNoSelectionAndAnUnreadableRateIsAnInvalidInterestRate) {
    Choose("fmLUSF0100", "A");
    // Two steps are queued for the same form, because the rejected entry brings it up a second
    // time. The steps are used in order, so the first sees the fresh form and the second the one
    // that came back.
    Then("fmLUSF0111", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Add New Investor Information");
        Enter(f, "deInvestorID", "INV9");
        Enter(f, "deLastName", "Nine");
        PickCode(f, "dcStateName", 0);
        // The percent sign makes the text unreadable as a number. The message arrives as an error
        // under the application's title, not as a refusal under "Invalid", which is why both lists
        // are checked.
        Enter(f, "deDistributionInterestRate", "5%");
        Press(f, "BitBtn1");
    });
    Then("fmLUSF0111", [](forms::Form& f) {
        EXPECT_EQ(TextOf(f, "deInvestorID"), "INV9");  // the entries kept
        Enter(f, "deDistributionInterestRate", "5.25");
        Press(f, "BitBtn1");
    });
    Run("InvestorInformation");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(Errors(), QStringList{"Invalid Interest Rate."});
    EXPECT_TRUE(Refusals().isEmpty());
    // 5.25 has an exact binary form, so comparing the doubles for equality is sound here; a rate
    // such as 5.1 would call for a tolerance.
    EXPECT_EQ(Value("select DISTRIBUTIONINTERESTRATE from INVESTORS where INVESTORID = 'INV9'").toDouble(), 5.25);
    EXPECT_FALSE(dm().taINVESTORS.Filtered());
    EXPECT_TRUE(Refreshed());
}

TEST_F(LumetraCommands, ACancelledChooserOnlyRefreshes) {
    // With an investor selected, the missing-selection refusal cannot arise, so an empty message
    // list speaks for the cancel alone.
    ClickInvestor("INV2");
    const std::map<QString, QString> choosers = {{"InvestorInformation", "fmLUSF0100"},
                                                 {"InvestorAccountTransactions", "fmLUSF0200"},
                                                 {"InvestorAccountBalances", "fmLUSF0300"},
                                                 {"InvestorLoans", "fmLUSF0400"}};
    for (const auto& [command, chooser] : choosers) {
        SCOPED_TRACE(command.toStdString());
        MoveGridOffTheFirstRow();
        Choose(chooser, "");
        Run(command);
        EXPECT_TRUE(script.empty());
        EXPECT_TRUE(boxes.Texts().isEmpty());
        // After a cancel InvestorAction holds a single blank, not an empty string.
        EXPECT_EQ(vars.InvestorAction.Value(), " ");
        EXPECT_TRUE(Refreshed());
    }
}

TEST_F(LumetraCommands, TheChoosersCarryTheirCaptionsAndChoices) {
    struct Case {
        const char* command;
        const char* chooser;
        const char* caption;
        const char* add;
        const char* modify;
    } const cases[] = {
        {"InvestorInformation", "fmLUSF0100", "Investor Information", "Add New Investor Information",
         "Modify Existing Investor Information"},
        {"InvestorAccountTransactions", "fmLUSF0200", "Investor Account Transactions",
         "Add New Investor Account Transaction", "Modify Existing Account Transactions"},
        {"InvestorAccountBalances", "fmLUSF0300", "Investor Account Balances", "Add New Account Balances",
         "Modify Existing Account Balances"},
        {"InvestorLoans", "fmLUSF0400", "Investor Loans", "Add New Investor Loan Information",
         "Modify Existing Investor Loan Information"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chooser);
        // No investor is selected here: cancelling ends the command before one is needed. The add
        // text must come first and the modify text second, because Choose relies on those
        // positions.
        Then(c.chooser, [c](forms::Form& f) {
            EXPECT_EQ(f.Caption(), c.caption);
            EXPECT_EQ(f.FindChild<forms::RadioGroup>("rgChoice")->Items(), (QStringList{c.add, c.modify}));
            Press(f, "CancelBtn");
        });
        Run(c.command);
    }
}

TEST_F(LumetraCommands, TheAddAndModifyFormsAreBoundToTheSelectedInvestorAndTheRefreshUnbindsThem) {
    // Stored by another desk: the window's own transaction is the first command's to end.
    InsertElsewhere("INVESTORLOANS", {{"INVESTORID", "INV1"}, {"LOAN", "1001"}, {"PERCENTOFLOAN", 10.0}});
    // Both investors get a loan share and an activity. A form that failed to bind its table to
    // INV2 would show INV1's row as well, and the row count would give it away.
    InsertElsewhere("INVESTORLOANS", {{"INVESTORID", "INV2"}, {"LOAN", "1001"}, {"PERCENTOFLOAN", 20.0}});
    for (const auto& [investor, day] : {std::pair{"INV1", 5}, {"INV2", 6}})
        InsertElsewhere("INVESTORACTIVITY", {{"INVESTORID", investor}, {"TRANSACTIONDATE", QDate(2024, 1, day)},
                                             {"ACTIVITYCODE", "IR"}, {"LOAN", "1001"}, {"TRANSACTIONAMOUNT", 10.0}});
    struct Case {
        const char* command;
        const char* chooser;
        const char* choice;
        const char* form;
        const char* caption;
        // A pointer to member lets each case name the table its form binds; it is resolved against
        // the data module inside the loop.
        db::Table TdmLOANS::*table;
        const char* loanLabel;      // none: no such label
        const char* investorLabel;  // none: no investor box of the add form
        bool investorReadOnly;
        // Balances count 2, January 2024 and December 2023: the form is bound to the investor and
        // not to the grid's year. The other tables hold one row of INV2.
        int rows;  // of INV2 in the bound table
    } const cases[] = {
        {"InvestorInformation", "fmLUSF0100", "M", "fmLUSF0121", "Modify Existing Investor Information",
         &TdmLOANS::taINVESTORS, nullptr, nullptr, false, 1},
        {"InvestorAccountTransactions", "fmLUSF0200", "A", "fmLUSF0211", "Add New Investor Account Activity",
         &TdmLOANS::taINVESTORACTIVITY, "Loan Number", "Investor ID", false, 1},
        {"InvestorAccountBalances", "fmLUSF0300", "A", "fmLUSF0311", "Add New Investor Account Balances",
         &TdmLOANS::taINVESTORBALANCES, nullptr, "Investor ID", false, 2},
        {"InvestorLoans", "fmLUSF0400", "A", "fmLUSF0411", "Add New Investor Loan Information",
         &TdmLOANS::taINVESTORLOANS, "Loan Number", "Investor ID", true, 1},
        // The editors are service's own: they bind their tables as they always do.
        {"InvestorAccountTransactions", "fmLUSF0200", "M", "fmLUSF0221", "Investor Account Activity",
         &TdmLOANS::taINVESTORACTIVITY, nullptr, nullptr, false, 1},
        {"InvestorAccountBalances", "fmLUSF0300", "M", "fmLUSF0321", "Investor Account Balances",
         &TdmLOANS::taINVESTORBALANCES, nullptr, nullptr, false, 2},
        {"InvestorLoans", "fmLUSF0400", "M", "fmLUSF0421", "Investor Information", &TdmLOANS::taINVESTORLOANS,
         nullptr, nullptr, false, 1},
    };
    // One click serves every case. The selection has to outlive each command and its refresh,
    // which the last expectation of the loop checks.
    ClickInvestor("INV2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        db::Table& table = dm().*c.table;
        Choose(c.chooser, c.choice);
        // Capturing by reference works because Run below uses up the step while this case and its
        // table are still in scope.
        Then(c.form, [&](forms::Form& f) {
            EXPECT_EQ(f.Caption(), c.caption);
            EXPECT_TRUE(table.Filtered());
            // The whole list is compared, so a row too many or too few fails as surely as a row of
            // another investor.
            EXPECT_EQ(Shown(table, "INVESTORID"), QStringList(c.rows, "INV2"));
            EXPECT_EQ(table.FieldByName("INVESTORID").AsString().trimmed(), "INV2");
            if (c.loanLabel) { EXPECT_EQ(LabelOf(f, "lbdeLoan"), c.loanLabel); }
            if (c.investorLabel) {
                EXPECT_EQ(LabelOf(f, "lbdeInvestor"), c.investorLabel);
                EXPECT_EQ(TextOf(f, "deInvestor"), "INV2");
                EXPECT_EQ(forms::Find<QLineEdit>(f, "deInvestor")->isReadOnly(), c.investorReadOnly);
            }
            // Leaves without storing, so the row counts still hold for the later case that binds
            // the same table.
            Press(f, "BitBtn2");
        });
        Run(c.command);
        EXPECT_TRUE(script.empty());
        EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("; ").toStdString();
        // The refresh: every row again, the grid on the year.
        if (c.table != &TdmLOANS::taINVESTORBALANCES) { EXPECT_FALSE(table.Filtered()); }
        // The balance table is excused from the unfiltered check above because it is the grid's
        // own table, cut to the year; its state is judged here instead.
        EXPECT_TRUE(Refreshed());
        // SelectedLoan carries the selected investor's id in these commands.
        EXPECT_EQ(vars.SelectedLoan.Value(), "INV2");
    }
}

TEST_F(LumetraCommands, TheInvestorMaintenanceOffersItsNavigatorAndPrintsEveryInvestorThenEditsTheOneAgain) {
    ClickInvestor("INV2");
    Choose("fmLUSF0100", "M");
    Then("fmLUSF0121", [&](forms::Form& f) {
        auto* navigator = f.FindChild<forms::DBNavigator>("DBNavigator1");
        using B = forms::NavigateBtn;
        // The buttons that change to another record, or insert one, are hidden, so the user stays
        // on the investor that was selected. Those that work on the record at hand remain.
        for (B b : {B::Delete, B::Edit, B::Post, B::Cancel, B::Refresh}) EXPECT_TRUE(navigator->IsButtonVisible(b));
        for (B b : {B::First, B::Prior, B::Next, B::Last, B::Insert}) EXPECT_FALSE(navigator->IsButtonVisible(b));
        EXPECT_EQ(TextOf(f, "deInvestorID").trimmed(), "INV2");
        // Typed before printing and not yet stored by hand: the listing goes through the whole
        // table, and this change must survive it.
        Enter(f, "deLastName", "Brown");
        Press(f, "PrintBtn");
        // The listing walked every investor; the form is back on the one, in edit.
        EXPECT_EQ(Shown(dm().taINVESTORS, "INVESTORID"), QStringList{"INV2"});
        EXPECT_EQ(dm().taINVESTORS.State(), db::DataSetState::Edit);
        // A second change, made after the listing, shows that the form can still be edited. Both
        // must be in the database once the form is accepted.
        Enter(f, "deCity", "Ely");
        Press(f, "BitBtn1");
    });
    Run("InvestorInformation");
    EXPECT_TRUE(script.empty());
    ASSERT_EQ(shown.size(), 1u);
    const QString listing = shown.front().Text();
    EXPECT_TRUE(listing.contains("INV1")) << listing.toStdString();
    EXPECT_TRUE(listing.contains("INV2")) << listing.toStdString();
    EXPECT_EQ(Value("select LASTNAME from INVESTORS where INVESTORID = 'INV2'").toString().trimmed(), "Brown");
    EXPECT_EQ(Value("select CITY from INVESTORS where INVESTORID = 'INV2'").toString().trimmed(), "Ely");
    EXPECT_FALSE(dm().taINVESTORS.Filtered());
}

TEST_F(LumetraCommands, AnActivityAddedForTheSelectedInvestorIsCommittedAndAFailedAddComesBack) {
    ClickInvestor("INV2");
    // Fills all entries but the investor, which the form already carries from the selection.
    auto fill = [](forms::Form& f) {
        Enter(f, "deLoan", "1001");
        Enter(f, "deTransactionDate", "03/01/2024");
        PickDescription(f, "dcActivityDescription", "Interest Received");
        Enter(f, "deTransactionAmount", "12.50");
        Enter(f, "deReference", "WIRE 7");
    };
    // The database refuses the first write: the error shown, the form back
    // with what was typed, nothing stored until the second try.
    FreshLoanDatabase::RefuseWrites(Db(), "NO_WIRE7", "insert", "INVESTORACTIVITY", "NEW.REFERENCE = 'WIRE 7'",
                                    "no activity today");
    // Committed so that the rule outlasts the transaction it was made in; a rollback of that
    // transaction would take it away.
    Db().Commit();
    Choose("fmLUSF0200", "A");
    Then("fmLUSF0211", [&](forms::Form& f) {
        fill(f);
        Press(f, "BitBtn1");
    });
    // The form comes back after the refused write. Only the reference is changed, so the loan,
    // date, activity and amount stored are those typed the first time.
    Then("fmLUSF0211", [&](forms::Form& f) {
        EXPECT_EQ(TextOf(f, "deReference"), "WIRE 7");
        EXPECT_EQ(TextOf(f, "deInvestor"), "INV2");
        Enter(f, "deReference", "WIRE 8");
        Press(f, "BitBtn1");
    });
    Run("InvestorAccountTransactions");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(Errors().size(), 1) << boxes.Texts().join("; ").toStdString();
    // One row in all: the refused try left nothing behind and the second was not stored twice.
    EXPECT_EQ(Value("select count(*) from INVESTORACTIVITY where INVESTORID = 'INV2'").toInt(), 1);
    EXPECT_EQ(Value("select REFERENCE from INVESTORACTIVITY where INVESTORID = 'INV2'").toString().trimmed(), "WIRE 8");
    EXPECT_TRUE(Refreshed());

    // A new share's print shows the investor's sheet and leaves the selection.
    Choose("fmLUSF0400", "A");
    Then("fmLUSF0411", [&](forms::Form& f) {
        // Prints while the form is open, then leaves it without storing a share.
        Press(f, "BitBtn3");
        Press(f, "BitBtn2");
    });
    Run("InvestorLoans");
    // Nothing earlier in this test prints, so the single document is the sheet of the form just
    // used.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown.front().Text().contains("INV2")) << shown.front().Text().toStdString();
    EXPECT_EQ(vars.SelectedLoan.Value(), "INV2");
}

TEST_F(LumetraCommands, ViewInvestorInformationPreviewsTheSelectedInvestorWithNoRefresh) {
    ClickInvestor("INV2");
    MoveGridOffTheFirstRow();
    // The grid now stands on INV1 while INV2 was the last one clicked. A preview that followed the
    // grid's row instead of the selection would show Able, not Baker.
    window->dbLumetraGrid->SelectRow(0);  // moved, not clicked: the selection stays
    Run("ViewInvestorInformation");
    ASSERT_EQ(shown.size(), 1u);
    const QString sheet = shown.front().Text();
    EXPECT_TRUE(sheet.contains("INV2")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("Baker")) << sheet.toStdString();
    EXPECT_EQ(vars.SelectedLoan.Value(), "INV2");
    EXPECT_TRUE(Db().InTransaction());
}

} // namespace

namespace {

// An investor added, here or at another desk, is found by the search and
// chosen for an investor loan without a restart; the share is stored under it.
TEST_F(LumetraCommands, AnInvestorAddedIsChosenForAnInvestorLoanWithoutARestart) {
    struct Case {
        const char* how;
        const char* investor;
        // Held as a function so that the investor is added when its case runs, and not while the
        // table of cases is being built.
        std::function<void()> add;
    };
    const Case cases[] = {
        {"by Investor Information", "INV7",
         [this] {
             Choose("fmLUSF0100", "A");
             Then("fmLUSF0111", [](forms::Form& f) {
                 Enter(f, "deInvestorID", "INV7");
                 Enter(f, "deLastName", "Seven");
                 PickCode(f, "dcStateName", 0);
                 Enter(f, "deDistributionInterestRate", "5.25");
                 Press(f, "BitBtn1");
             });
             Run("InvestorInformation");
         }},
        {"at another desk", "INV8",
         [this] {
             // The row is committed elsewhere while the window is open, so the search has to read
             // the database afresh to find it.
             InsertElsewhere("INVESTORS", {{"INVESTORID", "INV8"}, {"LASTNAME", "Eight"}, {"STATE", "MN"},
                                             {"TAXID", "41-7654321"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        boxes.Clear();
        c.add();
        // The search stands in for a click: neither new investor has a balance row, so the grid
        // offers nothing to click. The investor's id is typed into the loan box.
        Then("fmLUFS0101", [&](forms::Form& f) {
            Enter(f, "deLoan", c.investor);
            Press(f, "OKBtn");
        });
        Run("Search");
        EXPECT_EQ(vars.SelectedLoan.Value(), c.investor);
        Choose("fmLUSF0400", "A");
        Then("fmLUSF0411", [&](forms::Form& f) {
            // The investor box is already filled from the selection made by the search. The step
            // never types the id, so the stored share can only have it from there.
            EXPECT_EQ(TextOf(f, "deInvestor").trimmed(), c.investor);
            Enter(f, "deLoan", "1001");
            Enter(f, "deInvestmentAmount", "1000.00");
            Enter(f, "dePercentOfLoan", "10.00");
            Press(f, "BitBtn1");
        });
        Run("InvestorLoans");
        EXPECT_TRUE(script.empty());
        EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("; ").toStdString();
        // Each case has its own investor, so one share is expected both times, although both cases
        // use loan 1001.
        EXPECT_EQ(Value("select count(*) from INVESTORLOANS where INVESTORID = :INVESTOR and LOAN = '1001'", {c.investor}).toInt(),
                  1);
    }
}

} // namespace
