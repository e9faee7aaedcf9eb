// Lumetra's start: the title after the maker's name, the help file in
// Lumetra's own folder, the creation order with the hidden main window that
// already shows the year's grid; the login with Lumetra's options (the
// employee found in any letter case, no system parameters, no catch-up, no
// transaction, Cancel and the close box ending the program through the
// disconnection); the menus, buttons, help, About and Exit System.
#include "LumetraFixture.h"

#include "lumetra/StartUp.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Panel.h"
#include "server/Passwords.h"
#include "shared/ABOUTBOXFORM.h"
#include "shared/LOGIN.h"
#include "shared/ProgramStart.h"

#include <QDir>
#include <QLabel>
#include <QSettings>

namespace {

// Starts the whole program through StartProgram instead of opening only the window, so that the
// login, the data module and the hidden main window can be checked together.
class LumetraStart : public LumetraFixture {
protected:
    void SetUp() override {
        LumetraFixture::SetUp();
        if (IsSkipped()) return;
        // The id is stored in mixed case so that logins typed as CLERK or clerk test the search in
        // any letter case. The password is stored as a hash, while the tests type the plain text.
        Insert("EMPLOYEES", {{"EMPLOYEEID", "Clerk"}, {"SECURITYCODE", "1"}, {"BRANCHCODE", "NORTH"},
                             {"EMPLOYEEPASSWORD", server::HashPassword("pw1")}});
        Investor("INV1", "Able");
        Balance("INV1", 2024, 1, 100.0, 0.0);
        Balance("INV1", 2023, 12, 100.0, 0.0);
    }
    void SetMaker(const QString& maker) {
        // QSettings writes its changes at the latest when it is destroyed, so the file is complete
        // once this function returns and before Start reads it.
        QSettings ini(QDir(fresh.folder.path()).filePath("loans.ini"), QSettings::IniFormat);
        ini.setValue("Product/maker", maker);
    }
    void Start() { Start(app); }
    void Start(forms::Application& a) {
        // A null result means the start was refused, and the message boxes then give the reason.
        // The assertions leave only this function, not the calling test.
        started = shared::StartProgram(a, fresh.folder.path(), "LUMETRA.HLP", lumetra::CreateLumetra,
                                       lumetra::LumetraSettings);
        ASSERT_NE(started, nullptr) << boxes.Texts().join("; ").toStdString();
        // The raw pointers taken from here on are borrowed from the parts that started owns. They
        // dangle after started.reset() until Start is called again.
        parts = dynamic_cast<lumetra::LumetraParts*>(started.get());
        ASSERT_NE(parts, nullptr);
        login = parts->login.get();
        main = parts->window.get();
        // Messages from the start itself are dropped, so a test sees only what its own steps bring
        // up.
        boxes.Clear();
    }
    // Goes through the OK button as a user would. It returns nothing, so callers judge the outcome
    // by which window is visible and by the boxes.
    void LogIn(const QString& id, const QString& password) {
        login->deEmployeeID->setText(id);
        login->deEmployeePassword->setText(password);
        login->OKBtn->Click();
    }
    // Both halves must hold: the database is disconnected and the application has been told to
    // end. It reads through parts, so it has to be called before started is reset.
    bool EndedByTheDisconnection(const forms::Application& a) {
        return !parts->dm->dbLOANS.Connected() && a.Terminated();
    }

    std::unique_ptr<shared::ProgramParts> started;
    lumetra::LumetraParts* parts = nullptr;
    TfmLogin* login = nullptr;
    lumetra::TfmLUMETRADISPLAY* main = nullptr;
};

TEST_F(LumetraStart, TheTitleIsTheMakersNameThenLumetraAndTheHelpFileLivesInLumetrasFolder) {
    struct Case {
        const char* maker;
        const char* helpFolder;
        const char* title;
        const char* helpFile;
    } const cases[] = {
        {"", "", "Lumetra", "Lumetra/LUMETRA.HLP"},
        {"Northwind Finance", "desk/help", "Northwind Finance Lumetra", "desk/help/LUMETRA.HLP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SetMaker(c.maker);
        {
            // The inner block destroys this QSettings before Start, so the help folder is in the
            // file by the time the program reads it.
            QSettings ini(QDir(fresh.folder.path()).filePath("loans.ini"), QSettings::IniFormat);
            ini.setValue("Lumetra/helpfolder", c.helpFolder);
        }
        Start();
        EXPECT_EQ(app.Title, c.title);
        EXPECT_EQ(app.HelpFile, QDir(fresh.folder.path()).filePath(c.helpFile));
        EXPECT_EQ(login->Caption(), QString(c.title) + " Login");
        EXPECT_EQ(main->Caption(), c.title);
        // Takes down this case's windows and data module before the next case starts the program
        // again on the same application object.
        started.reset();
    }
}

TEST_F(LumetraStart, TheLoginIsShownAndTheHiddenWindowAlreadyHoldsTheYearsGridInItsTransaction) {
    Start();
    EXPECT_EQ(app.MainForm(), login);
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(main->isVisible());
    // SetUp stored one balance for 2024 and one for 2023, so a count of 1 shows that the year was
    // already applied before anyone logged in.
    EXPECT_EQ(main->dbLumetraGrid->RowCount(), 1);  // 2024 only
    EXPECT_TRUE(parts->dm->dbLOANS.InTransaction());
    EXPECT_EQ(parts->vars.CurrentYear.Value(), "2024");
    EXPECT_EQ(parts->vars.CurrentYearNumber, 2024);
    EXPECT_EQ(parts->vars.InvestorAction.Value(), " ");
    EXPECT_TRUE(parts->vars.SelectedLoan.Value().trimmed().isEmpty());
}

TEST_F(LumetraStart, AnotherCaseLogsInAsTheStoredEmployeeWithoutAnyTransactionOfItsOwn) {
    // These values would show if the login used them: the interest basis must still be 365 below
    // although the row says 360, and the log must stay empty although automatic processing is set
    // to Y.
    Db().ExecSQL("update SYSTEMPARAMETERS set AUTOMATICPROCESSING = ?, INTERESTDAYS = ? where SYSTEMID = 'QVX'",
                 {"Y", 360});
    Start();
    lumetra::LumetraVariables& v = parts->vars;
    // The window's own transaction stays as the login found it: neither
    // ended nor begun by the login.
    EXPECT_TRUE(parts->dm->dbLOANS.InTransaction());
    LogIn("CLERK", "pw1");
    EXPECT_TRUE(main->isVisible()) << boxes.Texts().join("; ").toStdString();
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(parts->dm->dbLOANS.InTransaction());
    EXPECT_EQ(v.CurrentEmployeeID.Value(), "CLERK");
    EXPECT_EQ(v.CurrentSecurityCode.Value(), "1");
    EXPECT_EQ(v.CurrentBranchCode.Value().trimmed(), "NORTH");
    // The password typed must not remain in the variables once the login has succeeded.
    EXPECT_TRUE(v.CurrentEmployeePassword.Value().isEmpty());
    // No system parameters, no catch-up.
    EXPECT_EQ(v.InterestDayBasis, 365);
    EXPECT_EQ(Count("PROCESSINGLOG"), 0);

    // Without the window's transaction the login begins none.
    main->hide();
    // Ends the window's transaction but keeps the connection. If the login began one of its own,
    // the final check would find it open.
    parts->dm->dbLOANS.Commit();
    login->Show();
    LogIn("clerk", "pw1");
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(parts->dm->dbLOANS.InTransaction());
}

TEST_F(LumetraStart, ARefusedLoginKeepsTheLoginWindowOpen) {
    Start();
    struct Case {
        const char* id;
        const char* password;
        const char* message;
    } const cases[] = {
        {"CLERK", "wrong", "Invalid Employee Password"},
        {"NOBODY", "pw1", "Invalid Employee ID"},
    };
    // Both cases run against the same login window, so the second is entered after a refusal. A
    // known id with a wrong password and an unknown id with a valid password each bring their own
    // message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.Clear();
        LogIn(c.id, c.password);
        EXPECT_EQ(boxes.Last().text, c.message);
        EXPECT_EQ(boxes.Last().caption, "Invalid");
        EXPECT_EQ(parts->vars.RetryEntry, 1);
        EXPECT_TRUE(login->isVisible());
        EXPECT_FALSE(main->isVisible());
        EXPECT_FALSE(app.Terminated());
    }
}

TEST_F(LumetraStart, CancelTheCloseBoxAndExitSystemEndTheProgramThroughTheDisconnection) {
    for (const char* how : {"Cancel", "close box", "Exit System", "main close box"}) {
        SCOPED_TRACE(how);
        // Each way ends its application, so each gets a new one and the fixture's own is left
        // running. The folder and the clock are copied so that it finds the same settings and the
        // same day.
        forms::Application local{"Lumetra"};
        local.InstallationFolder = fresh.folder.path();
        local.Clock.Set(app.Clock.Today());
        Start(local);
        const QString way = how;
        if (way == "Cancel") {
            login->CancelBtn->Click();
            EXPECT_EQ(parts->vars.EntryCancelled, 1);
        } else if (way == "close box") {
            login->Close();
        } else {
            // The main window stays hidden until a login succeeds, so the last two ways have to
            // log in before they can leave through it.
            LogIn("CLERK", "pw1");
            if (way == "Exit System")
                main->Item("ExitSystem")->Click();
            else
                main->Close();
        }
        EXPECT_TRUE(EndedByTheDisconnection(local));
        // started is a member and outlives local. The windows were built on local, so they must be
        // destroyed before it goes out of scope at the end of this pass.
        started.reset();
    }
}

// Works on the window the fixture opens, so the menus are tested without the login or the employee
// row.
class LumetraMenus : public LumetraFixture {};

TEST_F(LumetraMenus, MenusCarryTheirCaptionsShortCutsAndHelpContextsAndTheButtonsRunThem) {
    Open();
    struct Case {
        const char* name;
        const char* caption;
        const char* shortCut;
        int help;
    } const cases[] = {
        {"PrinterSetup", "&Printer Setup", "Ctrl+P", 10300},
        {"RefreshDisplay", "&Refresh Display", "Ctrl+R", 10600},
        {"Search", "&Search ", "Ctrl+S", 0},
        {"ExitSystem", "E&xit System", "Ctrl+X", 10900},
        {"InvestorInformation", "Investor Information", "Ctrl+F1", 20100},
        {"InvestorAccountTransactions", "Investor Account Transactions", "Ctrl+F2", 20200},
        {"InvestorAccountBalances", "Investor Account Balances", "Ctrl+F3", 20300},
        {"InvestorLoans", "Investor Loans", "Ctrl+F4", 20400},
        {"ViewInvestorInformation", "View Investor Information", "Ctrl+F5", 20500},
        {"InvestorSummaryReport", "Investor Summary Report", "Ctrl+F6", 20600},
        {"DistributionSummaryReport", "Distribution Summary Report", "Ctrl+F7", 20700},
        {"DistributionStatements", "Distribution Statements", "Ctrl+F8", 20800},
        {"DistributionChecks", "Distribution Checks", "Ctrl+F9", 20900},
        {"DistributionCheckRegister", "Distribution Check Register", "Ctrl+F10", 21000},
        {"InvestorDistributions", "Investor Distributions Processing", "", 30100},
        {"InvestorHistoryProcessing", "Investor History Processing", "", 30200},
        {"HelpTopics", "Help &Topics", "Ctrl+H", 0},
        {"About", "&About", "Ctrl+A", 90000},
    };
    // Captions are compared whole, with their ampersands and the blank that ends the Search
    // caption. An empty text gives an empty key sequence, which stands for an entry without a
    // short cut.
    for (const Case& c : cases) {
        forms::MenuItem* item = window->Item(c.name);
        EXPECT_EQ(item->text(), c.caption) << c.name;
        EXPECT_EQ(item->shortcut(), QKeySequence(c.shortCut)) << c.name;
        EXPECT_EQ(item->HelpContext, c.help) << c.name;
        EXPECT_TRUE(item->Enabled()) << c.name;
    }
    EXPECT_EQ(window->Item("SystemFunctions")->HelpContext, 20000);
    EXPECT_EQ(window->Item("ProcessingOperations")->HelpContext, 30000);

    const QStringList captions = {"Investor Information", "Investor Transactions", "Investor Balances",
                                  "Investor Loans",       "View Investor Info",    "Investor Summary",
                                  "Distribuiton Summary", "Distribution Statements", "Distribution Checks",
                                  "Check Register"};
    // An assertion, because the loop below indexes captions by button and would run past its end
    // if there were more buttons than captions.
    ASSERT_EQ(window->Buttons.size(), size_t(captions.size()));
    for (size_t i = 0; i < window->Buttons.size(); ++i) EXPECT_EQ(window->Buttons[i]->text(), captions[qsizetype(i)]);

    // A button runs its menu command: View Investor Info refuses without an investor.
    window->Buttons[4]->Click();
    EXPECT_EQ(Refusals(), QStringList{"Please Select an Investor"});
}

TEST_F(LumetraMenus, HelpTopicsOpensTheContentsAndAboutNamesTheVersion) {
    app.HelpFile = "/somewhere/LUMETRA.HLP";
    Open();
    window->Item("HelpTopics")->Click();
    ASSERT_EQ(help.Calls().size(), 1);
    EXPECT_EQ(help.Calls().front(), (help::RecordingHelpViewer::Call{"/somewhere/LUMETRA.HLP", 0}));

    QString version;
    // Capturing version by reference works because the handler runs during the click on About,
    // while the variable is still alive. If the box never appeared, version would stay empty and
    // the last check would fail.
    Then("AboutBox", [&](forms::Form& f) {
        version = static_cast<TAboutBox&>(f).Version->text();
        Press(f, "OKButton");
    });
    window->Item("About")->Click();
    EXPECT_EQ(version, "Version 1.5.0.0");
}

} // namespace
