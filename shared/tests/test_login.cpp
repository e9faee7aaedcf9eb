// The login: the system parameters, the employee, the password and the
// hand-over to the main window, on a fresh loan database.
#include "shared/LOGIN.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "server/Installation.h"
#include "server/Passwords.h"
#include "shared/LoanData.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>

namespace {

// The program's QApplication is testsupport/TestApplication.cpp's.

class Login : public ::testing::Test {
protected:
    // The steps depend on each other: the database must exist in the folder before its alias is
    // loaded, and the login window needs the open data module. The callbacks only count, so no
    // main window or daily run is started.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        server::InitialiseDatabase(folder.path(), "ADMIN", "Secret9");
        dm = std::make_unique<TdmLOANS>(db::LoadAlias("LOANS", folder.path()));
        login = forms::CreateForm<TfmLogin>(app, *dm, vars);
        login->ShowMainWindow = [this] { ++mainWindowShown; };
        login->CatchUp = [this] { ++catchUps; };
        // Time comes from the fixture's counter, so the waits are tested by adding milliseconds
        // and not by sleeping.
        login->Clock = [this] { return now; };
    }

    // The window's clock past any wait of refused attempts.
    void PassTheWait() {
        // 60 s is past the longest wait of 30 s. Moving the clock is not enough by itself:
        // WaitTick makes the window look at it and enable OK again.
        now += 60000;
        login->WaitTick();
    }

    // The password is stored just as given, so callers pass a hash, or an empty text for an
    // employee without a password.
    void AddEmployee(const QString& id, const QString& storedPassword, const QString& level,
                     const QString& branch = "BR01") {
        dm->dbLOANS.ExecSQL(
            "insert into EMPLOYEES (EMPLOYEEID, SECURITYCODE, BRANCHCODE, EMPLOYEEPASSWORD) "
            "values (?, ?, ?, ?)",
            {id, level, branch, storedPassword});
    }

    // A column name cannot be bound as a parameter and is joined into the text, while the value is
    // bound. A null QVariant stores NULL.
    void SetParameter(const QString& column, const QVariant& value) {
        // Column names come from the tests' own fixed list, never from input.
        dm->dbLOANS.ExecSQL("update SYSTEMPARAMETERS set " + column + " = ? where SYSTEMID = 'QVX'",
                            {value});
    }

    // Goes through the button as a user would, so while a wait has it disabled this attempts
    // nothing.
    void TryLogin(const QString& id, const QString& password) {
        login->deEmployeeID->setText(id);
        login->deEmployeePassword->setText(password);
        login->OKBtn->Click();
    }

    // Members are destroyed in reverse order, so the login window goes first, then the variables,
    // the data module and the application it was created with, and the folder with the database
    // last.
    QTemporaryDir folder;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    std::unique_ptr<TdmLOANS> dm;
    LoginVariables vars;
    std::unique_ptr<TfmLogin> login;
    int mainWindowShown = 0;
    int catchUps = 0;
    qint64 now = 1000000;  // the login window's clock, in milliseconds
};

TEST_F(Login, WindowIsNamedAfterTheProductAndStartsEmpty) {
    EXPECT_EQ(login->Caption(), "Loan Servicing Login");
    EXPECT_EQ(login->deEmployeeID->MaxLength(), 10);
    EXPECT_EQ(login->deEmployeePassword->MaxLength(), 9);
    EXPECT_EQ(login->deEmployeePassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(login->OKBtn->Default());
    EXPECT_TRUE(login->CancelBtn->Cancel());
    // Entry counts as cancelled from the start, and only a successful login sets this to 0.
    // Leaving the window in another way needs no extra step.
    EXPECT_EQ(vars.EntryCancelled, 1);
    EXPECT_EQ(vars.RetryEntry, 0);
}

TEST_F(Login, RefusalsNameTheFieldAndKeepTheWindowOpen) {
    struct Case { const char* id; const char* password; const char* message; };
    const Case cases[] = {
        {"NOBODY", "Secret9", "Invalid Employee ID"},
        {"admin", "Secret9", "Invalid Employee ID"},         // the ID in another case
        {"ADMIN", "secret9", "Invalid Employee Password"},   // the password in another case
        {"ADMIN", "", "Invalid Employee Password"},
        {"ADMIN", "Secret", "Invalid Employee Password"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a count of 1 means exactly one message for this attempt.
        boxes.Clear();
        PassTheWait();  // more than three refusals in a row make the next wait
        TryLogin(c.id, c.password);
        ASSERT_EQ(boxes.Count(), 1) << c.id << "/" << c.password;
        EXPECT_EQ(boxes.Last().text, c.message);
        EXPECT_EQ(boxes.Last().caption, "Invalid");
        EXPECT_EQ(boxes.Last().buttons, forms::Buttons::Ok);
        EXPECT_EQ(vars.RetryEntry, 1);
        EXPECT_EQ(mainWindowShown, 0);
        EXPECT_EQ(catchUps, 0);
        // The typed texts stay for the next attempt.
        EXPECT_EQ(login->deEmployeeID->text(), c.id);
        EXPECT_EQ(login->deEmployeePassword->text(), c.password);
    }
    // Several cases named an existing employee with a wrong password, and still no security level
    // was handed over.
    EXPECT_TRUE(vars.CurrentSecurityCode.IsEmpty());
}

TEST_F(Login, SuccessFillsTheEmployeeAndParametersAndKeepsNoPassword) {
    AddEmployee("Teller1", server::HashPassword("pw1"), "1", "NORTH");
    // 360 and 123456 differ from the defaults 365 and 100000, so finding them later proves that
    // the row was read.
    SetParameter("INTERESTDAYS", 360);
    SetParameter("NEXTNUMBER", 123456);
    SetParameter("AUTOMATICNUMBERS", "N");
    TryLogin("Teller1", "pw1");

    // The text after the comparison is evaluated only when it fails, so Last() is not asked of an
    // empty recorder.
    EXPECT_EQ(boxes.Count(), 0) << boxes.Last().text.toStdString();
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(QString(vars.CurrentEmployeeID), "Teller1");
    EXPECT_EQ(QString(vars.CurrentSecurityCode), "1");
    EXPECT_EQ(QString(vars.CurrentBranchCode), "NORTH");
    EXPECT_EQ(vars.InterestDayBasis, 360);
    EXPECT_EQ(vars.NextLoanNumber, 123456);
    EXPECT_FALSE(vars.AutomaticLoanNumbers);
    EXPECT_EQ(vars.RetryEntry, 0);
    EXPECT_EQ(vars.EntryCancelled, 0);
    // The typed password must be gone from both places that held it, the shared variables and the
    // edit box.
    EXPECT_TRUE(vars.CurrentEmployeePassword.IsEmpty());
    EXPECT_TRUE(login->deEmployeePassword->text().isEmpty());
}

// An employee stored without a password never logs in, not even with an
// empty box: anyone at the desk could work with that employee's level.
TEST_F(Login, OnlyTheStoredPasswordLogsIn) {
    struct Case { const char* stored; const char* typed; bool in; };
    const Case cases[] = {
        {"", "", false},
        {"", "x", false},
        {"pw1", "pw1", true},
        {"pw1", "pw2", false},
        {"pw1", "", false},
    };
    int id = 0;
    for (const Case& c : cases) {
        // A new ID for each case, CLERK1 to CLERK5, keeps the inserted employees from clashing.
        const QString employee = QStringLiteral("CLERK%1").arg(++id);
        // The empty text is stored unhashed, because its hash would be a stored password like any
        // other.
        AddEmployee(employee, *c.stored ? server::HashPassword(c.stored) : QString(), "2");
        boxes.Clear();
        mainWindowShown = 0;
        PassTheWait();
        TryLogin(employee, c.typed);
        EXPECT_EQ(mainWindowShown, c.in ? 1 : 0) << c.stored << "/" << c.typed;
        if (c.in) {
            EXPECT_EQ(boxes.Count(), 0);
            EXPECT_EQ(QString(vars.CurrentSecurityCode), "2");
        } else {
            ASSERT_EQ(boxes.Count(), 1) << c.stored << "/" << c.typed;
            EXPECT_EQ(boxes.Last().text, "Invalid Employee Password");
            EXPECT_EQ(boxes.Last().caption, "Invalid");
        }
    }
}

// Three refusals in a row make the next attempt wait 1 s, then 2, 4, ... up
// to 30 s; meanwhile OK and Enter do nothing and the boxes keep the text.
TEST_F(Login, RefusalsInARowMakeTheNextAttemptWait) {
    login->Show();
    for (int i = 0; i < 3; ++i) {
        // OK is still enabled before the first, second and third attempt; the third refusal is the
        // one that starts the wait.
        EXPECT_TRUE(login->OKBtn->isEnabled()) << i;
        TryLogin("ADMIN", "wrong");
    }
    EXPECT_EQ(boxes.Count(), 3);
    EXPECT_FALSE(login->OKBtn->isEnabled());
    EXPECT_EQ(login->laWait->Caption(), "Wait 1 s");

    // During the wait neither OK nor Enter tries anything, and the boxes stay.
    login->deEmployeePassword->setText("Secret9");
    login->OKBtn->Click();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(login->deEmployeePassword, &enter);
    // A direct call gets past the disabled button, so the handler must check the wait itself.
    login->OKBtnClick();
    EXPECT_EQ(boxes.Count(), 3);
    EXPECT_EQ(mainWindowShown, 0);
    EXPECT_EQ(login->deEmployeeID->text(), "ADMIN");
    EXPECT_EQ(login->deEmployeePassword->text(), "Secret9");

    // One millisecond short of the 1000 ms wait, then exactly at it: the wait ends when the full
    // time is reached, not after it.
    now += 999;
    login->WaitTick();
    EXPECT_FALSE(login->OKBtn->isEnabled());
    now += 1;
    login->WaitTick();
    EXPECT_TRUE(login->OKBtn->isEnabled());
    EXPECT_TRUE(login->laWait->Caption().isEmpty());

    // Each further refusal doubles the wait, up to 30 s.
    const qint64 waits[] = {2000, 4000, 8000, 16000, 30000, 30000};
    for (const qint64 wait : waits) {
        TryLogin("NOBODY", "wrong");
        // An unknown ID counts towards the same run as a wrong password, so changing the kind of
        // mistake does not shorten the wait.
        EXPECT_EQ(boxes.Last().text, "Invalid Employee ID");
        EXPECT_FALSE(login->OKBtn->isEnabled()) << wait;
        EXPECT_EQ(login->laWait->Caption(), QStringLiteral("Wait %1 s").arg(wait / 1000));
        // Each wait is tested on both sides of its end. After 16 s doubling would give 32 s, so
        // the limit makes it 30 s, and it stays there.
        now += wait - 1;
        login->WaitTick();
        EXPECT_FALSE(login->OKBtn->isEnabled()) << wait;
        now += 1;
        login->WaitTick();
        EXPECT_TRUE(login->OKBtn->isEnabled()) << wait;
    }

    // A good login starts the count again.
    TryLogin("ADMIN", "Secret9");
    EXPECT_EQ(mainWindowShown, 1);
    // Two refusals leave OK enabled and the third brings 1 s again, not 30 s, which shows that
    // both the count and the length of the wait were reset.
    for (int i = 0; i < 2; ++i) {
        TryLogin("ADMIN", "wrong");
        EXPECT_TRUE(login->OKBtn->isEnabled()) << i;
    }
    TryLogin("ADMIN", "wrong");
    EXPECT_EQ(login->laWait->Caption(), "Wait 1 s");

    // A new window (a new start of the program) begins at zero.
    auto again = forms::CreateForm<TfmLogin>(app, *dm, vars);
    // The first window is in the middle of a wait at this moment. The second still accepts an
    // attempt, so the count belongs to the window and not to the shared variables or the database.
    again->Clock = [this] { return now; };
    again->deEmployeeID->setText("ADMIN");
    again->deEmployeePassword->setText("wrong");
    again->OKBtn->Click();
    EXPECT_TRUE(again->OKBtn->isEnabled());
}

TEST_F(Login, MissingParameterRowKeepsTheDefaultsAndGoesOn) {
    dm->dbLOANS.ExecSQL("delete from SYSTEMPARAMETERS");
    // Set to values other than the defaults, so the login has to write 365, 100000 and false
    // itself and cannot pass by leaving the variables alone.
    vars.InterestDayBasis = 0;
    vars.NextLoanNumber = 0;
    vars.AutomaticLoanNumbers = true;
    TryLogin("ADMIN", "Secret9");
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_EQ(vars.InterestDayBasis, 365);
    EXPECT_EQ(vars.NextLoanNumber, 100000);
    EXPECT_FALSE(vars.AutomaticLoanNumbers);
    EXPECT_EQ(catchUps, 0);
}

TEST_F(Login, EmptyParameterFieldsKeepTheDefaults) {
    // NULL must give the default, not the 0 that a plain conversion to a number would yield.
    SetParameter("INTERESTDAYS", QVariant());
    SetParameter("NEXTNUMBER", QVariant());
    TryLogin("ADMIN", "Secret9");
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_EQ(vars.InterestDayBasis, 365);
    EXPECT_EQ(vars.NextLoanNumber, 100000);
}

TEST_F(Login, CatchUpRunsOnlyWhenAutomaticProcessingIsOn) {
    struct Case { QVariant flag; int catchUps; };
    // NULL counts as off, like N.
    const Case cases[] = {{"N", 0}, {QVariant(), 0}, {"Y", 1}};
    for (const Case& c : cases) {
        catchUps = 0;
        mainWindowShown = 0;
        // The same window logs in three times, so the flag has to be read at each attempt for the
        // last case to run the catch-up.
        SetParameter("AUTOMATICPROCESSING", c.flag);
        TryLogin("ADMIN", "Secret9");
        EXPECT_EQ(catchUps, c.catchUps) << c.flag.toString().toStdString();
        EXPECT_EQ(mainWindowShown, 1);
    }
}

TEST_F(Login, CatchUpFailureKeepsTheLoginWindowAndTheMainWindowHidden) {
    // Replaces the counting callback from SetUp. The exception has to be caught within the click,
    // because it is expected as a message and not in the test.
    login->CatchUp = [] { throw text::Exception("Daily run failed"); };
    login->Show();
    TryLogin("ADMIN", "Secret9");
    EXPECT_EQ(mainWindowShown, 0);
    EXPECT_TRUE(login->isVisible());
    ASSERT_EQ(boxes.Count(), 1);
    // The message is shown with a full stop added, under the application's title and not under the
    // caption "Invalid" of a refused entry.
    EXPECT_EQ(boxes.Last().text, "Daily run failed.");
    EXPECT_EQ(boxes.Last().caption, "Loan Servicing");
}

TEST_F(Login, SecondAttemptRereadsTheParameters) {
    TryLogin("ADMIN", "wrong");
    EXPECT_EQ(vars.InterestDayBasis, 365);
    // Changed between two attempts in one window. Values kept from the first attempt would still
    // give 365 below.
    SetParameter("INTERESTDAYS", 360);
    SetParameter("AUTOMATICNUMBERS", "N");
    TryLogin("ADMIN", "Secret9");
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_EQ(vars.InterestDayBasis, 360);
    EXPECT_FALSE(vars.AutomaticLoanNumbers);
    EXPECT_EQ(vars.RetryEntry, 0);
}

TEST_F(Login, EnterInEitherBoxIsOkAndEscIsCancel) {
    // sendEvent delivers the key at once and returns after it is handled, so the result can be
    // checked on the next line and the event may live on the stack. The box needs no focus.
    auto press = [](QWidget* box, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &down);
    };
    login->Show();
    login->deEmployeeID->setText("ADMIN");
    login->deEmployeePassword->setText("wrong");
    press(login->deEmployeeID, Qt::Key_Return);
    EXPECT_EQ(boxes.Last().text, "Invalid Employee Password");
    login->deEmployeePassword->setText("Secret9");
    press(login->deEmployeePassword, Qt::Key_Return);
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_FALSE(app.Terminated());

    // The successful login hid the window, so it is shown again before Esc is tried.
    login->Show();
    press(login->deEmployeeID, Qt::Key_Escape);
    EXPECT_TRUE(app.Terminated());
}

TEST_F(Login, CancelAndClosingEndTheProgram) {
    login->CancelBtn->Click();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(vars.EntryCancelled, 1);

    // The first application has already ended, so closing the window is tried with another one
    // whose Terminated() still starts out false.
    forms::Application other("Loan Servicing");
    LoginVariables otherVars;
    auto second = forms::CreateForm<TfmLogin>(other, *dm, otherVars);
    second->Show();
    second->Close();
    EXPECT_TRUE(other.Terminated());
}

// The desk programs' options: Cancel and the close box close the connection
// (whose end ends the program) instead of ending the application.
TEST_F(Login, WithTheDisconnectOptionCancelAndTheCloseBoxCloseTheConnection) {
    // Both ways out get a connection, an application and a window of their own, since the first
    // round leaves its connection closed.
    for (const bool closeBox : {false, true}) {
        int terminations = 0;
        // The second argument is called when the connection ends. The counter is declared before
        // the data module, so the reference stays valid until the module is destroyed.
        TdmLOANS own(db::LoadAlias("LOANS", folder.path()), [&] { ++terminations; });
        forms::Application desk("Brevanta");
        LoginVariables deskVars;
        auto deskLogin = forms::CreateForm<TfmLogin>(desk, own, deskVars, nullptr,
                                                     LoginOptions{.cancelDisconnects = true});
        deskLogin->Show();
        if (closeBox)
            deskLogin->Close();
        else
            deskLogin->CancelBtn->Click();
        EXPECT_FALSE(own.dbLOANS.Connected()) << closeBox;
        EXPECT_EQ(terminations, 1) << closeBox;
        EXPECT_FALSE(desk.Terminated()) << closeBox;  // the data module's end decides
    }
}

TEST_F(Login, TheEmployeeCanBeFoundIgnoringCaseAndReadFromTheRowFound) {
    AddEmployee("Teller1", server::HashPassword("pw1"), "2", "SOUTH");
    // Assigning the new window destroys the one from SetUp together with its callbacks, so those
    // the test needs are set again.
    login = forms::CreateForm<TfmLogin>(app, *dm, vars, nullptr, LoginOptions{.employeeIgnoringCase = true});
    login->ShowMainWindow = [this] { ++mainWindowShown; };
    // The option covers the ID alone: TELLER1 is found, but the password must still match in case.
    TryLogin("TELLER1", "PW1");
    EXPECT_EQ(boxes.Last().text, "Invalid Employee Password");
    TryLogin("teller1", "pw1");
    EXPECT_EQ(mainWindowShown, 1);
    // The level and branch come from the row stored as Teller1, although teller1 was typed.
    EXPECT_EQ(QString(vars.CurrentSecurityCode), "2");
    EXPECT_EQ(QString(vars.CurrentBranchCode), "SOUTH");
}

TEST_F(Login, TheSystemParametersCanBeLeftUnread) {
    SetParameter("INTERESTDAYS", 360);
    SetParameter("NEXTNUMBER", 555555);
    login = forms::CreateForm<TfmLogin>(app, *dm, vars, nullptr, LoginOptions{.readSystemParameters = false});
    login->ShowMainWindow = [this] { ++mainWindowShown; };
    login->CatchUp = [this] { ++catchUps; };
    // This flag sits in the same row as the other parameters. Left unread, it starts no catch-up
    // even when it is Y.
    SetParameter("AUTOMATICPROCESSING", "Y");
    TryLogin("ADMIN", "Secret9");
    EXPECT_EQ(mainWindowShown, 1);
    // 360 and 555555 are stored, so the defaults here show that the row was passed over while the
    // login itself still went through.
    EXPECT_EQ(vars.InterestDayBasis, 365);
    EXPECT_EQ(vars.NextLoanNumber, 100000);
    EXPECT_EQ(catchUps, 0);
}

} // namespace
