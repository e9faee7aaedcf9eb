// The main window: the menu built from its table, the security gate behind
// every menu item and speed button, the status bar, and the ends of the program.
#include "service/MENU.h"

#include "testsupport/FreshLoanDatabase.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/SpeedButton.h"
#include "platform/help/RecordingHelpViewer.h"

#include <QMenuBar>
#include <gtest/gtest.h>


namespace {

// Builds the main window on a fresh database and drives it by command name, menu item and speed
// button, with nobody there to answer. Message boxes and help calls are recorded, and modal forms
// are closed at once, so a command that is let through returns to the test. The window reads vars
// while it runs, not just when built: tests set the security code or employee afterwards and
// expect the next command or refresh to follow it.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder and help file are set before the window is built, and the help test later
        // compares the recorded call with this path.
        app.InstallationFolder = fresh.folder.path();
        app.HelpFile = fresh.folder.filePath("SERVICE.HLP");
        menu = std::make_unique<TfmMENU>(app, *fresh.dm, vars, help);
    }
    // Counts refusals by text and caption together, so other boxes that a permitted command may
    // show do not count as one.
    int Refusals() const {
        int n = 0;
        for (const auto& box : boxes.Messages())
            if (box.text == "Access Denied" && box.caption == "Invalid Security Level") ++n;
        return n;
    }

    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    // Any form a command shows (the About box) is closed by its OK button.
    forms::ModalHookScope closeForms{[](forms::Form&) { return forms::mrOk; }};
    MainVariables vars;
    help::RecordingHelpViewer help;
    // Declared last and so destroyed first, while the objects handed to its constructor still
    // exist.
    std::unique_ptr<TfmMENU> menu;
};

TEST_F(MainWindow, CarriesTheTitleTheMenuItemsAndTheirHelpContexts) {
    EXPECT_EQ(menu->windowTitle(), "Loan Servicing");
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->findChild<QMenuBar*>("mmMainMenu"), menu->menuBar());
    // The menu is compared with the table it is built from, so a new row is covered without a
    // change here.
    for (const auto& e : service::MenuTree()) {
        forms::MenuItem* item = menu->MenuItem(e.name);
        ASSERT_NE(item, nullptr) << e.name;
        EXPECT_EQ(item->objectName(), e.name);
        EXPECT_EQ(item->text(), e.caption);
        EXPECT_EQ(item->HelpContext, service::EffectiveHelpContext(e));
        // A command without a handler must be greyed out. Submenus have no such rule in this test
        // and are left out.
        if (e.gate != service::Gate::Submenu) {
            EXPECT_EQ(item->isEnabled(), e.handler != nullptr) << e.name;
        }
    }
    // Named one by one because the loop compares with the table alone: a handler lost from the
    // table would pass there unnoticed.
    EXPECT_TRUE(menu->MenuItem("About1")->isEnabled());
    EXPECT_TRUE(menu->MenuItem("Printersetup1")->isEnabled());
    EXPECT_TRUE(menu->MenuItem("AddNewCoborrowerInformation1")->isEnabled());
    for (int i = 1; i <= 8; ++i) {
        forms::SpeedButton* b = menu->SpeedButton(i);
        EXPECT_EQ(b->objectName(), QString("SpeedButton%1").arg(i));
        // Buttons are 90 wide with a gap of 10, so the third starts at 10 + 100 * 2 = 210.
        EXPECT_EQ(b->geometry(), QRect(10 + 100 * (i - 1), 10, 90, 40));
    }
    EXPECT_EQ(menu->SpeedButton(3)->text(), "Post Payment");
}

// Three patterns appear: closed to level 1, open to all, and open to level 4 alone. An empty code,
// as before a login, gets the same answers as level 2 in all rows.
TEST_F(MainWindow, GateRefusesByLevelBeforeAnythingElse) {
    struct Case { const char* command; bool level1, level2, level4, none; };
    const Case cases[] = {
        {"AddNewBorrowerInformation1", false, true, true, true},
        {"Daily1", false, true, true, true},
        {"TransactionHistory1", false, true, true, true},
        {"ACH", false, true, true, true},
        {"ReportWriter1", false, true, true, true},
        {"LoanTrialBalanceByBranch", false, true, true, true},
        {"CustomerPayments1", true, true, true, true},
        {"LoanPayoffs2", true, true, true, true},
        {"ModifyExistingNotesComments", true, true, true, true},
        {"ViewLedgerCard", true, true, true, true},
        {"DailyTransactionsBatchReportByBranch", true, true, true, true},
        {"DailyTransactionsByEmployeeAllBranches", true, true, true, true},
        {"GLTransactionSummaryAllBranches", true, true, true, true},
        {"Printersetup1", true, true, true, true},
        {"About1", true, true, true, true},
        {"Contents1", true, true, true, true},
        {"AddNewAccounts1", false, false, true, false},
        {"ModifyExistingTransactions1", false, false, true, false},
    };
    for (const Case& c : cases) {
        const std::pair<const char*, bool> levels[] = {
            {"1", c.level1}, {"2", c.level2}, {"4", c.level4}, {"", c.none}};
        for (const auto& [level, allowed] : levels) {
            vars.CurrentSecurityCode = level;
            boxes.Clear();
            // The return value tells whether the gate let the command through; the count below
            // checks that the user was told exactly once when it did not.
            EXPECT_EQ(menu->RunCommand(c.command), allowed) << c.command << " level '" << level << "'";
            EXPECT_EQ(Refusals(), allowed ? 0 : 1) << c.command << " level '" << level << "'";
        }
    }
}

TEST_F(MainWindow, SpeedButtonsFollowTheGatesOfTheirMenuCommands) {
    // Level 1 is the one that separates the buttons: 1, 2, 6 and 7 are refused, the other four
    // pass.
    vars.CurrentSecurityCode = "1";
    struct Case { int button; bool refused; };
    const Case cases[] = {{1, true}, {2, true}, {3, false}, {4, false},
                          {5, false}, {6, true}, {7, true}, {8, false}};
    for (const Case& c : cases) {
        boxes.Clear();
        forms::SpeedButton* b = menu->SpeedButton(c.button);
        b->setEnabled(true);  // as when its form is built
        b->Click();
        EXPECT_EQ(Refusals(), c.refused ? 1 : 0) << "SpeedButton" << c.button;
    }
}

TEST_F(MainWindow, MenuItemsRunTheirHandlers) {
    vars.CurrentSecurityCode = "1";
    menu->MenuItem("Contents1")->Click();
    ASSERT_EQ(help.Calls().size(), 1);
    EXPECT_EQ(help.Calls()[0].helpFile, app.HelpFile);
    EXPECT_EQ(help.Calls()[0].context, 0);

    int aboutShown = 0;
    // While this hook is in scope it answers for the fixture's own, so it must return mrOk itself
    // to close the form. Counting by caption ignores any other form.
    forms::ModalHookScope about([&](forms::Form& f) {
        if (f.Caption() == "About Loan Servicing") ++aboutShown;
        return forms::mrOk;
    });
    menu->MenuItem("About1")->Click();
    EXPECT_EQ(aboutShown, 1);
    // Neither command may raise a box, so level 1 was not refused.
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(MainWindow, StatusBarShowsTimeOfRefreshUserAndVersion) {
    // Twelve-hour clock: 13:02:03 becomes 1:02:03 PM. The hour has no leading zero, while month,
    // day, minutes and seconds do.
    EXPECT_EQ(service::StatusPanelText(QDateTime(QDate(2005, 1, 5), QTime(13, 2, 3))),
              "Status:  01/05/2005 1:02:03 PM");
    EXPECT_EQ(service::StatusPanelText(QDateTime(QDate(2024, 12, 31), QTime(9, 30, 0))),
              "Status:  12/31/2024 9:30:00 AM");
    EXPECT_EQ(menu->StatusPanel(1), "User: ");  // before the login
    EXPECT_EQ(menu->StatusPanel(2), "Version: 2.9.0.0");
    EXPECT_TRUE(menu->StatusPanel(0).startsWith("Status:  "));

    vars.CurrentEmployeeID = "Teller1";
    // The employee was set after the window was built; showing it is what brings the name into the
    // panel.
    menu->show();
    EXPECT_EQ(menu->StatusPanel(1), "User: Teller1");
    menu->hide();
}

// Two signs of the end are checked: the termination counted by the database fixture when the
// connection closes, and the application's own flag when the window closes. The second must not
// depend on the first, so the window is closed with the connection already gone.
TEST_F(MainWindow, ExitAndClosingTheWindowEndTheProgramThroughTheConnection) {
    menu->RunCommand("Exitsystem1");
    EXPECT_FALSE(fresh.dm->dbLOANS.Connected());
    EXPECT_EQ(fresh.terminations, 1);
    menu->RunCommand("Exitsystem1");  // already closed: nothing more
    EXPECT_EQ(fresh.terminations, 1);

    // Closing the window ends the program even when the connection is gone.
    menu->show();
    menu->close();
    EXPECT_TRUE(app.Terminated());
}

} // namespace
