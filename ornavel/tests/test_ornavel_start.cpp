// Ornavel's start as a user meets it: the login with its options, the main
// window's caption, status bar, menus and About box, and the gates of every
// command over the four security levels.
#include "OrnavelFixture.h"

#include "ornavel/KavuMenuTable.h"
#include "ornavel/StartUp.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MenuItem.h"
#include "platform/text/Dates.h"
#include "platform/text/tests/QStringPrinter.h"
#include "shared/ABOUTBOXFORM.h"
#include "shared/LOGIN.h"

#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <set>

namespace {

class OrnavelStart : public OrnavelFixture {};

// Every command and the levels that may run it.
struct GateCase {
    // The entry's name in the menu tree, which is also the name the command is run by.
    const char* item;
    std::set<QString> levels;
};
// Levels are compared as text, so a level is the string "1" and not the number.
const std::set<QString> kAll{"1", "2", "3", "4"};
const std::set<QString> kAboveOne{"2", "3", "4"};
const std::set<QString> kFourOnly{"4"};
// Written out by hand, apart from the menu tree, so that a gate changed there fails here until
// this table is changed as well.
const GateCase kGates[] = {
    {"PaymentCalculator", kAboveOne},
    {"PrinterSetup", kAll},
    {"ExitSystem", kAll},
    {"AddNewLoanInformation", kAboveOne},
    {"ModifyExistingLoanInformation", kAboveOne},
    {"AddNewCoborrowerInformation", kAboveOne},
    {"ModifyExistingCoborrowerInformation", kAboveOne},
    {"AddNewPropertyInformation", kAboveOne},
    {"ModifyExistingPropertyInformation", kAboveOne},
    {"AddNewVehicleInformation", kAboveOne},
    {"ModifyExistingVehicleInformation", kAboveOne},
    {"AddNewBrokerDealerInformation", kFourOnly},
    {"ModifyExistingBrokerDealerInformation", kFourOnly},
    {"PrintLoanDocuments", kAll},
    {"PrintCheckToBorrower", kAll},
    {"PrintCheckToBrokerDealer", kAll},
    {"About", kAll},
};

TEST_F(OrnavelStart, EachCommandsGateOverTheFourLevels) {
    int commands = 0;
    // Submenu entries only hold other entries and are left out of the count. An equal count,
    // together with the search by name below, makes a command added to the menu without a row here
    // fail.
    for (const shared::MenuEntry& entry : ornavel::MenuTree())
        if (entry.gate != shared::Gate::Submenu) ++commands;
    EXPECT_EQ(commands, int(std::size(kGates)));
    for (const GateCase& c : kGates) {
        const shared::MenuEntry* entry = shared::FindMenuEntry(ornavel::MenuTree(), c.item);
        // Stops the test before the null entry would be read in the lines below.
        ASSERT_NE(entry, nullptr) << c.item;
        EXPECT_NE(entry->handler, nullptr) << c.item;
        // Each pair is checked both ways, allowed and refused: PaymentCalculator must be refused
        // at "1" and allowed at "2", "3" and "4".
        for (const QString level : {"1", "2", "3", "4"})
            EXPECT_EQ(shared::GateAllows(entry->gate, level), c.levels.count(level) == 1)
                << c.item << " at level " << level.toStdString();
    }
}

TEST_F(OrnavelStart, ARefusalSaysAccessDeniedAndOpensNoTableNorTransaction) {
    for (const GateCase& c : kGates) {
        // Level 4 is left out because every row of the table allows it, so it has no refusal to
        // look at. The remaining levels give fifteen refusals: nine commands at level 1, and the
        // two broker commands at levels 1 to 3.
        for (const QString level : {"1", "2", "3"}) {
            if (c.levels.count(level)) continue;
            SCOPED_TRACE(std::string(c.item) + " at level " + level.toStdString());
            // Emptied for every pair, so that the count of one below belongs to this refusal
            // alone.
            boxes.Clear();
            vars.CurrentSecurityCode = level;
            // Closed beforehand, so a table found active afterwards can only have been opened by
            // the refused command.
            for (db::Table* table : {&dm().taLOANS, &dm().taBROKERS, &dm().taPROPERTY, &dm().taCOBORROWERS})
                table->Close();
            EXPECT_FALSE(Run(c.item));
            // An ASSERT, since the next two lines index the first message.
            ASSERT_EQ(boxes.Messages().size(), 1u);
            EXPECT_EQ(boxes.Messages()[0].text, "Access Denied");
            EXPECT_EQ(boxes.Messages()[0].caption, "Invalid Security Level");
            EXPECT_FALSE(Db().InTransaction());
            for (db::Table* table : {&dm().taLOANS, &dm().taBROKERS, &dm().taPROPERTY, &dm().taCOBORROWERS})
                EXPECT_FALSE(table->Active()) << table->TableName().toStdString();
        }
    }
}

TEST_F(OrnavelStart, LevelOneKeepsTheDocumentsPrinterSetupAndAbout) {
    vars.CurrentSecurityCode = "1";
    Then("fmPRINTKAVUDIALOG", [](forms::Form& f) { Press(f, "CancelBtn"); });
    EXPECT_TRUE(Run("PrintLoanDocuments"));
    Then("AboutBox", [](forms::Form& f) {
        EXPECT_EQ(forms::Find<QLabel>(f, "Version")->text(), "Version 1.0.0.0");
    });
    EXPECT_TRUE(Run("About"));
    // No message at all means neither command met the refusal at level 1.
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(outputs, 0);
}

TEST_F(OrnavelStart, TheMainWindowsCaptionStatusBarAndMenus) {
    // The maker's name is the installation's, before the title.
    QSettings(fresh.folder.filePath("loans.ini"), QSettings::IniFormat).setValue("Product/maker", "Acme Lending");
    // The temporary QSettings above writes its change to loans.ini when it is destroyed at the end
    // of its statement, so the file already holds the maker when the window is built.
    window = std::make_unique<ornavel::TfmKAVUMENU>(app, dm(), vars);
    EXPECT_EQ(window->Caption(), "Acme Lending Ornavel");
    // Only the start is compared, which leaves open what follows the date.
    EXPECT_TRUE(window->StatusPanel(0).startsWith("Status:  " + text::DateToStr(QDate::currentDate())))
        << window->StatusPanel(0).toStdString();
    EXPECT_EQ(window->StatusPanel(2), "Version: 1.0.0.0");
    // The user panel is checked after this call, while the caption, date and version are already
    // right without it.
    window->FormShow();
    EXPECT_EQ(window->StatusPanel(1), "User: ADMIN");

    QStringList tops;
    for (QAction* action : window->menuBar()->actions()) tops << action->text();
    ASSERT_EQ(tops.size(), 4);
    // The two conditions together ask for at least one blank after the word: "File" alone fails
    // the first, and "File x" fails the second. Help, below, must have none.
    EXPECT_TRUE(tops[0].startsWith("File ") && tops[0].trimmed() == "File");
    EXPECT_TRUE(tops[1].startsWith("Data Entry ") && tops[1].trimmed() == "Data Entry");
    EXPECT_TRUE(tops[2].startsWith("Documents ") && tops[2].trimmed() == "Documents");
    EXPECT_EQ(tops[3], "Help");
    for (const shared::MenuEntry& entry : ornavel::MenuTree()) {
        if (entry.gate == shared::Gate::Submenu) continue;
        forms::MenuItem* item = window->MenuItem(entry.name);
        ASSERT_NE(item, nullptr) << entry.name;
        // No command may have a keyboard shortcut, so one added to an item fails here under its
        // name.
        EXPECT_TRUE(item->shortcut().isEmpty()) << entry.name;
    }
    EXPECT_EQ(window->MenuItem("PrintCheckToBrokerDealer")->text(), "Print Check To Broker/Dealer");
}

class OrnavelLogin : public OrnavelFixture {
protected:
    void SetUp() override {
        OrnavelFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it uses what the base did not set up.
        if (::testing::Test::IsSkipped()) return;
        login = forms::CreateForm<TfmLogin>(app, dm(), vars, nullptr, ornavel::OrnavelLogin());
        // Counts the openings of the main window instead of opening one, so a test can tell a
        // login that succeeded from one that was refused.
        login->ShowMainWindow = [this] { ++shownMain; };
        // Blanked so that a level found after the login can only have come from the login.
        vars.CurrentSecurityCode = "";
    }
    // Fills both fields and calls the button's handler directly, so the login has run to its end
    // when this returns.
    void LogIn(const QString& id, const QString& password) {
        login->deEmployeeID->setText(id);
        login->deEmployeePassword->setText(password);
        login->OKBtnClick();
    }
    std::unique_ptr<TfmLogin> login;
    int shownMain = 0;
};

TEST_F(OrnavelLogin, AnIdentifierInAnotherCaseLogsInAsTheStoredEmployeeWithoutProcessing) {
    // Automatic processing asked for: Ornavel runs none.
    Exec("update SYSTEMPARAMETERS set AUTOMATICPROCESSING = 'Y', INTERESTDAYS = 360 where SYSTEMID = 'QVX'");
    // Taken before the login and compared after it, so rows already in the log do not matter.
    const int logged = Count("PROCESSINGLOG");
    EXPECT_EQ(login->Caption(), "Ornavel Login");
    LogIn("admin", "Secret9");
    EXPECT_EQ(shownMain, 1);
    EXPECT_EQ(vars.CurrentSecurityCode.Value(), "4");
    // The identifier stays as it was typed, while the level comes from the stored employee it
    // matched.
    EXPECT_EQ(vars.CurrentEmployeeID.Value(), "admin");
    EXPECT_EQ(vars.CurrentEmployeePassword.Value(), "");
    // The value set in SYSTEMPARAMETERS above, which shows that the login reads the parameters
    // even though it starts no processing.
    EXPECT_EQ(vars.InterestDayBasis, 360);
    EXPECT_EQ(Count("PROCESSINGLOG"), logged);
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(OrnavelLogin, ARefusedLoginKeepsTheWindowAndLeavesNoTransaction) {
    struct Case {
        const char* id;
        const char* password;
        const char* message;
    };
    // One case for each of the two messages: a known identifier with a wrong password, and an
    // unknown identifier with a password that works for ADMIN.
    for (const Case& c : {Case{"ADMIN", "wrong", "Invalid Employee Password"},
                          Case{"NOBODY", "Secret9", "Invalid Employee ID"}}) {
        SCOPED_TRACE(c.message);
        boxes.Clear();
        LogIn(c.id, c.password);
        EXPECT_EQ(shownMain, 0);
        EXPECT_EQ(Refusals(), QStringList{c.message});
        EXPECT_EQ(vars.RetryEntry, 1);
        EXPECT_FALSE(Db().InTransaction());
    }
}

TEST_F(OrnavelLogin, CancelAndTheCloseBoxEndTheProgramThroughTheDisconnection) {
    int ended = 0;
    // A data module of its own, with a counter in place of ending the program, so that the
    // disconnection does not touch the module the fixture uses.
    TdmLOANS module(db::LoadAlias("LOANS", fresh.folder.path()), [&ended] { ++ended; });
    auto own = forms::CreateForm<TfmLogin>(app, module, vars, nullptr, ornavel::OrnavelLogin());
    own->CancelBtnClick();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(module.dbLOANS.Connected());
}

} // namespace
