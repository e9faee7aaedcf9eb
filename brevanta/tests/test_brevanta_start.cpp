// Brevanta's start: its settings, the creation order, the login with its
// Cancel and close box ending the program through the disconnection, the
// shared catch-up, the menus with their short-cuts and what is disabled,
// help and About.
#include "BrevantaFixture.h"

#include "brevanta/StartUp.h"
#include "platform/help/DesktopHelpViewer.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Panel.h"
#include "platform/forms/ScreenFit.h"
#include "server/Passwords.h"
#include "shared/ABOUTBOXFORM.h"
#include "shared/LOGIN.h"
#include "shared/ProgramStart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFile>
#include <QLabel>
#include <QSettings>

namespace {

// Runs the whole program start against a fresh database and checks what the user meets before and
// after the login. Start fixes the clock, lets shared::StartProgram create the parts, and keeps
// plain pointers to the login and the main window, which the parts own; LogIn then works the login
// form as a user would. Start is called by each test and not by SetUp, so that a test can first
// change the settings file or the processing log that the program will read. The test looks at the
// database through its own connection, apart from the one the program opens.
class BrevantaStart : public ::testing::Test {
protected:
    // A test already marked as skipped must not touch the database. The others get one employee
    // and one loan; the password is stored as a hash, while the tests type the plain pw1.
    void SetUp() override {
        if (::testing::Test::IsSkipped()) return;
        fresh.dm->dbLOANS.ExecSQL(
            "insert into EMPLOYEES (EMPLOYEEID, SECURITYCODE, BRANCHCODE, EMPLOYEEPASSWORD) values (?, ?, ?, ?)",
            {"CLERK", "1", "NORTH", server::HashPassword("pw1")});
        fresh.dm->dbLOANS.ExecSQL("insert into LOANS (LOAN, LASTNAME, SOCIALSECURITY) values (?, ?, ?)",
                                  {"5001", "LEE", "555-55-5555"});
    }
    void Start() {
        // The date is set before the program starts, because the catch-up counts its days from it:
        // yesterday is February 19, 2024 in these tests.
        app.Clock.Set(QDate(2024, 2, 20));
        started = shared::StartProgram(app, fresh.folder.path(), "BREVANTA.HLP", brevanta::CreateBrevanta,
                                       brevanta::BrevantaSettings);
        // If the start fails, the texts of its message boxes are put into the failure, which
        // otherwise would show just a null pointer.
        ASSERT_NE(started, nullptr) << boxes.Texts().join("; ").toStdString();
        // StartProgram returns the base type common to the programs; the login, window and
        // settings looked at here belong to Brevanta's own type.
        parts = dynamic_cast<brevanta::BrevantaParts*>(started.get());
        ASSERT_NE(parts, nullptr);
        login = parts->login.get();
        window = parts->window.get();
        EXPECT_EQ(app.MainForm(), login);
        // Boxes shown during the start are dropped, so Last() in a test speaks of what the test
        // itself did.
        boxes.Clear();
    }
    void LogIn(const QString& id, const QString& password) {
        login->deEmployeeID->setText(id);
        login->deEmployeePassword->setText(password);
        login->OKBtn->Click();
    }
    // The program's own connection closed, and the program told to end by it.
    bool EndedByTheDisconnection() { return !parts->dm->dbLOANS.Connected() && app.Terminated(); }
    // For queries that give one row with a whole number, such as count(*); it reads the first
    // field without looking for an end of data.
    int Scalar(const QString& sql) {
        db::Query q(fresh.dm->dbLOANS);
        q.SetSQL(sql);
        q.Open();
        return q.Fields(0).AsInteger();
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // started program goes before the message recorder, the application and the database it uses.
    FreshLoanDatabase fresh;
    forms::Application app;
    forms::MessageBoxRecorder boxes;
    std::unique_ptr<shared::ProgramParts> started;
    // These three point into what started owns; they are null until Start and must not be deleted
    // here.
    brevanta::BrevantaParts* parts = nullptr;
    TfmLogin* login = nullptr;
    brevanta::TfmBREVANTA* window = nullptr;
};

TEST_F(BrevantaStart, StartsWithItsTitleHelpFolderLoginAndTheHiddenLoadedWindow) {
    Start();
    EXPECT_EQ(app.Title, "Brevanta Loan Servicing System");
    // The help file is the installation folder, the help folder "Brevanta" when the settings name
    // no other, and the file name handed to StartProgram.
    EXPECT_EQ(app.HelpFile, QDir(fresh.folder.path()).filePath("Brevanta/BREVANTA.HLP"));
    EXPECT_EQ(login->Caption(), "Brevanta Loan Servicing System Login");
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Caption(), "Brevanta Loan Servicing Display");
    // Its own size where the screen's available area holds it.
    EXPECT_EQ(window->size(), QSize(1532, 847).boundedTo(forms::AvailableArea(window).size()));
    EXPECT_EQ(window->dbBrevantaGrid->RowCount(), 1);  // read before anyone logged in

    LogIn("CLERK", "pw1");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(window->Caption(), "Brevanta Loan Servicing Display");
}

// On a real screen (run under Xvfb at 1280 x 1024 and at 1920 x 1080; the
// suite skips on the offscreen platform): 1532 x 847, centred, where the
// screen holds it; else inside the screen, with all eleven buttons shown.
class BrevantaOnScreen : public BrevantaStart {
protected:
    // The platform is checked before the base SetUp, and GTEST_SKIP returns at once, so a skipped
    // run adds no rows.
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real screen (Xvfb)";
        BrevantaStart::SetUp();
    }
};

TEST_F(BrevantaOnScreen, TheWindowFitsTheScreenWithItsElevenButtons) {
    Start();
    LogIn("CLERK", "pw1");
    // A real display shows the window some time after it is asked to, so events are processed
    // until it is visible, for five seconds at most.
    QElapsedTimer wait;
    wait.start();
    while (!window->isVisible() && wait.elapsed() < 5000) QCoreApplication::processEvents();
    // One more round lets moves and resizes that are still waiting take effect before the geometry
    // is read.
    QCoreApplication::processEvents();
    const QRect screen = forms::AvailableArea(window);
    ASSERT_FALSE(screen.isEmpty());
    // The frame counts the title bar and borders where a window manager draws them, so these have
    // to fit on the screen too.
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.width() << "x" << frame.height() << " on " << screen.width() << "x"
                                        << screen.height();
    // 1920 x 1080 normally has room for the full size and is checked for size and centring; at
    // 1280 x 1024 the width falls short of 1532, and only the fit above applies.
    if (screen.width() >= 1532 && screen.height() >= 847) {
        EXPECT_EQ(window->size(), QSize(1532, 847));
        // Centres are whole pixels, so an odd difference in widths can leave them one pixel apart.
        EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
    }
    ASSERT_EQ(window->Buttons.size(), 11u);
    const QRect client = window->rect();
    for (forms::Button* button : window->Buttons) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(button->isVisible());
        // The button's position is relative to its parent, so it is mapped to the window before
        // being compared with the window's own rectangle.
        const QRect at(button->mapTo(window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(client.contains(at)) << at.x() << "," << at.y() << " " << at.width();
        // A button squeezed to fit must still be at least as wide as its caption.
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()));
    }
}

TEST_F(BrevantaStart, TitleAndHelpFolderAreSettingsOfTheInstallation) {
    {
        // The settings object lives in a block of its own: its destructor writes the file, and
        // that has to happen before Start reads it.
        QSettings ini(QDir(fresh.folder.path()).filePath("loans.ini"), QSettings::IniFormat);
        ini.setValue("Brevanta/title", "North Bank Loan System");
        ini.setValue("Brevanta/helpfolder", "desk/help");
    }
    Start();
    EXPECT_EQ(app.Title, "North Bank Loan System");
    // The window's caption is the title with the word System replaced by Display, for a title from
    // the settings as for the built-in one.
    EXPECT_EQ(window->Caption(), "North Bank Loan Display");
    EXPECT_EQ(app.HelpFile, QDir(fresh.folder.path()).filePath("desk/help/BREVANTA.HLP"));
}

TEST_F(BrevantaStart, CancelEndsTheProgramThroughTheDisconnection) {
    Start();
    login->CancelBtn->Click();
    EXPECT_TRUE(EndedByTheDisconnection());
    // Cancel is recorded as a cancelled entry besides ending the program.
    EXPECT_EQ(parts->vars.EntryCancelled, 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BrevantaStart, TheCloseBoxEndsTheProgramThroughTheDisconnection) {
    Start();
    // Closing the form without pressing any button must take the same way out as Cancel; otherwise
    // the program would stay alive with no window shown.
    login->Close();
    EXPECT_TRUE(EndedByTheDisconnection());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BrevantaStart, ARefusedLoginKeepsTheMainWindowHidden) {
    Start();
    // A known employee with a wrong password and an unknown employee get different messages, so
    // both are tried. Neither attempt may close the login or end the program.
    LogIn("CLERK", "wrong");
    EXPECT_EQ(boxes.Last().text, "Invalid Employee Password");
    EXPECT_EQ(boxes.Last().caption, "Invalid");
    LogIn("NOBODY", "pw1");
    EXPECT_EQ(boxes.Last().text, "Invalid Employee ID");
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(app.Terminated());
}

TEST_F(BrevantaStart, DaysAlreadyRunByEitherProgramAreNotRunAgain) {
    // Automatic processing is switched on and the log emptied, so that the entries written next
    // are all the catch-up has to go by.
    fresh.dm->dbLOANS.ExecSQL("update SYSTEMPARAMETERS set AUTOMATICPROCESSING = ? where SYSTEMID = 'QVX'", {"Y"});
    fresh.dm->dbLOANS.ExecSQL("delete from PROCESSINGLOG");
    // What service's catch-up logged this morning: the year, the month, yesterday.
    for (const auto& [type, date] : {std::pair{"Y", QDate(2024, 1, 1)}, {"M", QDate(2024, 2, 1)},
                                     {"D", QDate(2024, 2, 19)}})
        fresh.dm->dbLOANS.ExecSQL(
            "insert into PROCESSINGLOG (PROCESSINGTYPECODE, PROCESSINGDATE, LOAN, BEGINDATE, ENDDATE) "
            "values (?, ?, ?, ?, ?)",
            {type, date, "          ", date, date});
    Start();
    LogIn("CLERK", "pw1");
    EXPECT_TRUE(window->isVisible()) << boxes.Texts().join("; ").toStdString();
    // With today at February 20, the year from January 1, the month from February 1 and the day
    // February 19 are all logged. Nothing is due, and the three rows stay three.
    EXPECT_EQ(Scalar("select count(*) from PROCESSINGLOG"), 3);

    // A day missing since is run, and logged for both programs.
    fresh.dm->dbLOANS.ExecSQL("delete from PROCESSINGLOG where PROCESSINGTYPECODE = 'D'");
    // The last logged day is now February 18, which leaves February 19 as the one day to run.
    fresh.dm->dbLOANS.ExecSQL(
        "insert into PROCESSINGLOG (PROCESSINGTYPECODE, PROCESSINGDATE, LOAN, BEGINDATE, ENDDATE) "
        "values (?, ?, ?, ?, ?)",
        {"D", QDate(2024, 2, 18), "          ", QDate(2024, 2, 18), QDate(2024, 2, 18)});
    // The login is brought back by hand, since the catch-up runs as part of logging in and the
    // program is still the one started above.
    window->hide();
    login->Show();
    LogIn("CLERK", "pw1");
    // One row for the 18th written by the test and one for the 19th written by the catch-up.
    EXPECT_EQ(Scalar("select count(*) from PROCESSINGLOG where PROCESSINGTYPECODE = 'D'"), 2);
}

// These tests take the main window from Open() of the shared fixture, without the login and the
// catch-up.
class BrevantaMenus : public BrevantaFixture {};

TEST_F(BrevantaMenus, MenusCarryTheirCaptionsShortCutsAndHelpAndUnbuiltFormsAreDisabled) {
    Open();
    // What one menu item must show: its caption with the & before the underlined letter, its
    // short-cut, where an empty text means none, its help number, and whether it can be chosen.
    struct Case {
        const char* name;
        const char* caption;
        const char* shortCut;
        int help;
        bool enabled;
    };
    // Captions are compared to the letter, including the blank at the end of "&Search ". The loan
    // commands are expected to be disabled because Open() is called here without any forms.
    const Case cases[] = {
        {"PrintDisplay1", "Print &Display", "Ctrl+D", 0, false},
        {"PrinterSetup", "&Printer Setup", "Ctrl+P", 10300, true},
        {"RefreshDisplay", "&Refresh Display", "Ctrl+R", 10600, true},
        {"Search", "&Search ", "Ctrl+S", 0, false},
        {"ExitSystem", "E&xit System", "Ctrl+E", 10900, true},
        {"AddNewLoan", "Add New Loan", "Ctrl+F1", 20100, false},
        {"PostPayoff", "Post Payoff", "Ctrl+F11", 21100, false},
        {"ModifyLoanBalances", "Modify Loan Balances", "", 21200, false},
        {"LedgerCard", "Ledger Card", "Ctrl+F9", 20900, false},
        {"LoanHistoryProcessing", "Loan History Processing", "", 30400, false},
        {"HelpTopics", "Help &Topics", "", 0, true},
        {"About", "&About", "", 90000, true},
    };
    for (const Case& c : cases) {
        forms::MenuItem* item = window->Item(c.name);
        EXPECT_EQ(item->text(), c.caption) << c.name;
        EXPECT_EQ(item->shortcut(), QKeySequence(c.shortCut)) << c.name;
        EXPECT_EQ(item->HelpContext, c.help) << c.name;
        EXPECT_EQ(item->Enabled(), c.enabled) << c.name;
    }
    EXPECT_EQ(window->Item("SystemFunctions")->HelpContext, 20000);
    EXPECT_EQ(window->Item("ProcessingOperations")->HelpContext, 30000);

    // The count is asserted before the first, fourth and last buttons are picked out by position.
    ASSERT_EQ(window->Buttons.size(), 11u);
    EXPECT_EQ(window->Buttons.front()->text(), "Add New Loan");
    EXPECT_EQ(window->Buttons[3]->text(), "View Borrower Info");
    EXPECT_EQ(window->Buttons.back()->text(), "Post Payoff");
    for (forms::Button* button : window->Buttons) EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_EQ(window->paButtons->height(), 39);
    EXPECT_FALSE(window->DBNavigator1->isVisible());

    // With its form given, a command and its button are enabled.
    window.reset();
    brevanta::BrevantaForms forms;
    // Only this one form is given, and a stub will do: a command is enabled by its form being
    // there. The button must follow the menu item.
    forms.TfmBVSF0101 = Stub("fmBVSF0101");
    Open(forms);
    EXPECT_TRUE(window->Item("AddNewLoan")->Enabled());
    EXPECT_TRUE(window->Buttons.front()->isEnabled());
}

TEST_F(BrevantaMenus, HelpTopicsAboutAndExit) {
    Open();
    window->RunCommand("HelpTopics");
    // One call must be there before front() is read; its context 0 is the help number the Help
    // Topics item carries.
    ASSERT_EQ(help.Calls().size(), 1);
    EXPECT_EQ(help.Calls().front().context, 0);

    // The About box is modal and would wait for a user, so the hook has to be in place before the
    // command runs; it checks the box and closes it with OK.
    forms::ModalHookScope about([](forms::Form& form) {
        EXPECT_EQ(form.objectName(), "AboutBox");
        EXPECT_EQ(form.findChild<QLabel*>("Version")->text(), "Version 1.5.0.0");
        return forms::mrOk;
    });
    window->RunCommand("About");

    // Exit closes the connection, whose end ends the program.
    window->RunCommand("ExitSystem");
    EXPECT_FALSE(fresh.dm->dbLOANS.Connected());
    // Exactly one termination: the end of the connection stops the program, and Exit must not ask
    // for it a second time.
    EXPECT_EQ(fresh.terminations, 1);
}

TEST_F(BrevantaMenus, AMissingHelpBookGivesTheViewersMessageUnderTheTitle) {
    // The viewer gets a function that opens nothing and merely reports success, so no real help
    // window can appear during the test.
    help::DesktopHelpViewer desktop([](const QUrl&) { return true; });
    // The viewer is replaced before Open(), so that the window is opened with this one in place.
    viewer = &desktop;
    app.HelpFile = QDir(fresh.folder.path()).filePath("Brevanta/BREVANTA.HLP");
    Open();
    window->RunCommand("HelpTopics");
    ASSERT_EQ(boxes.Count(), 1);
    // The text is compared with the viewer's own error text, so it must first be shown not to be
    // empty; two empty texts would agree as well.
    EXPECT_FALSE(boxes.Last().text.isEmpty());
    EXPECT_EQ(boxes.Last().text, desktop.ErrorText());
    EXPECT_EQ(boxes.Last().caption, "Brevanta Loan Servicing System");
    // The viewer is a local of this test and goes at its end, before the fixture's members do; the
    // window is destroyed first so that it does not outlive the viewer.
    window.reset();
}

} // namespace
