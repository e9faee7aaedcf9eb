/*
 * Runs the login from the typed identifier and password to the program's main window. Each OK
 * first fills the shared login variables with defaults, overlays them with the system parameters,
 * then has the employee checked. A refusal is shown and counted, and from the third in a row OK is
 * disabled for a growing time that a timer ends. Success resets the count, runs the optional
 * catch-up, shows the main window and hides this one. Cancel and the close box end the program
 * instead.
 */
#include "shared/LOGIN.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/LabelledRows.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Strings.h"
#include "server/Passwords.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"

#include <QPalette>
#include <algorithm>
#include <chrono>

namespace {
// Refusals in a row before the wait begins, its first and its longest length.
constexpr int kFreeAttempts = 3;
constexpr qint64 kFirstWaitMs = 1000;
constexpr qint64 kLongestWaitMs = 30000;
} // namespace

// The data module, the application and the login variables are held by reference, so all three
// must outlive the window.
TfmLogin::TfmLogin(forms::Application& app, TdmLOANS& dm, LoginVariables& vars, QWidget* parent,
                   LoginOptions options)
    : forms::Form(app, parent, QStringLiteral("fmLogin")),
      quSystemParameters(dm.dbLOANS),
      quEmployeeQuery(dm.dbLOANS),
      options_(options),
      app_(app),
      dm_(dm),
      vars_(vars) {
    SetCaption(app.Title + " Login");

    deEmployeeID = new forms::Edit(this, "deEmployeeID", 10);
    deEmployeePassword = new forms::Edit(this, "deEmployeePassword", 9);
    // Nothing of what is typed shows, not even as dots.
    deEmployeePassword->SetPasswordChar(true);
    // Typed text is painted in the box's own background colour.
    QPalette hidden = deEmployeePassword->palette();
    hidden.setColor(QPalette::Text, hidden.color(QPalette::Base));
    deEmployeePassword->setPalette(hidden);

    OKBtn = new forms::Button(this, "OKBtn", "OK");
    OKBtn->SetDefault(true);
    CancelBtn = new forms::Button(this, "CancelBtn", "Cancel");
    CancelBtn->SetCancel(true);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    // The close box ends the program too, which is why a successful login hides the window instead
    // of closing it.
    OnClose = [this](forms::CloseAction&) { EndProgram(); };
    laWait = new forms::Label(this, "laWait");
    // A steady clock is unaffected by changes to the system time, so setting the computer's clock
    // neither shortens nor prolongs a wait.
    Clock = [] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    };
    // Four ticks a second: the countdown stays current, and OK comes back about a quarter second
    // after the wait ends at the latest.
    waitTimer_.setInterval(250);
    QObject::connect(&waitTimer_, &QTimer::timeout, this, [this] { WaitTick(); });

    forms::LabelledRows rows(this);
    rows.Add({}, "Employee ID:", {deEmployeeID});
    rows.Add({}, "Password:", {deEmployeePassword});
    rows.AddButtons({laWait, OKBtn, CancelBtn});
    rows.Finish();
    setTabOrder(deEmployeeID, deEmployeePassword);
    setTabOrder(deEmployeePassword, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    deEmployeeID->setFocus();

    quSystemParameters.SetSQL("select *\nfrom SystemParameters\nwhere SystemID  =  'QVX'");
    quEmployeeQuery.SetSQL(
        "select  employeepassword,\nsecuritycode,\nbranchcode\nfrom    employees\n"
        "where employeeid    =    :employeeid");

    OnCreate = [this] { FormCreate(); };
    // No field is read from this first opening; OKBtnClick closes the query and opens it again
    // before using it.
    if (options_.readSystemParameters) quSystemParameters.Open();
}

void TfmLogin::EndProgram() {
    if (!options_.cancelDisconnects) {
        app_.Terminate();
        return;
    }
    // The data module's after-disconnect ends the program.
    if (dm_.dbLOANS.Connected())
        dm_.dbLOANS.Close();
    else
        app_.Terminate();
}

// The login counts as cancelled until an OK gets past the wait.
void TfmLogin::FormCreate() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    deEmployeeID->clear();
    deEmployeePassword->clear();
}

void TfmLogin::CancelBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    EndProgram();
}

// Unknown employees and wrong passwords go into the same count, which only a successful login
// resets. The wait is timed from the return of RefuseEntry.
void TfmLogin::Refuse(const QString& message) {
    RefuseEntry(this, vars_.RetryEntry, message);
    if (++refusalsInARow_ >= kFreeAttempts) StartWait();
}

void TfmLogin::StartWait() {
    // The third refusal gives 0 doublings and 1000 ms, the fourth 2000, the seventh 16000. From
    // the eighth on, 1000 << 5 = 32000 is cut to 30000. Capping the doublings at 5 also keeps the
    // shift from overflowing however many refusals follow.
    const int doublings = std::min(refusalsInARow_ - kFreeAttempts, 5);
    waitEnds_ = Clock() + std::min(kFirstWaitMs << doublings, kLongestWaitMs);
    OKBtn->setEnabled(false);
    // Shows the remaining time at once instead of after the first timer interval.
    WaitTick();
    waitTimer_.start();
}

// An end time of 0 means that no wait is running.
bool TfmLogin::Waiting() const { return waitEnds_ != 0; }

void TfmLogin::WaitTick() {
    if (!Waiting()) return;
    const qint64 left = waitEnds_ - Clock();
    if (left <= 0) {
        waitEnds_ = 0;
        waitTimer_.stop();
        laWait->SetCaption({});
        OKBtn->setEnabled(true);
        return;
    }
    // Rounded up to whole seconds: 1001 ms left shows 2 and 1 ms shows 1, so the label does not
    // reach 0 while OK is still disabled.
    laWait->SetCaption(QStringLiteral("Wait %1 s").arg((left + 999) / 1000));
}

void TfmLogin::OKBtnClick() {
    // OK is disabled meanwhile; a call from elsewhere is refused all the same.
    if (Waiting()) WaitTick();
    if (Waiting()) return;
    vars_.AutomaticLoanNumbers = false;
    vars_.InterestDayBasis = 365;
    vars_.NextLoanNumber = 100000;
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;

    // Read anew on every attempt. A missing row or an empty field keeps the
    // defaults: a day basis of 0 would divide every interest calculation by zero.
    bool automaticProcessing = false;
    quSystemParameters.Close();
    if (options_.readSystemParameters) quSystemParameters.Open();
    // With the reading of parameters switched off the query stays closed, and the defaults above
    // hold: 365 days, next number 100000, nothing automatic.
    if (quSystemParameters.Active() && !quSystemParameters.IsEmpty()) {
        const db::Field& days = quSystemParameters.FieldByName("INTERESTDAYS");
        if (!days.IsNull()) vars_.InterestDayBasis = days.AsInteger();
        const db::Field& next = quSystemParameters.FieldByName("NEXTNUMBER");
        if (!next.IsNull()) vars_.NextLoanNumber = next.AsInteger();
        automaticProcessing = quSystemParameters.FieldByName("AUTOMATICPROCESSING").AsString() == "Y";
        vars_.AutomaticLoanNumbers =
            quSystemParameters.FieldByName("AUTOMATICNUMBERS").AsString() == "Y";
    }
    quSystemParameters.Close();

    const QString employeeID = deEmployeeID->text();
    // Set before the check, so after a refusal it holds the identifier that was typed.
    vars_.CurrentEmployeeID = employeeID;
    if (!CheckEmployee(employeeID, deEmployeePassword->text())) return;
    refusalsInARow_ = 0;

    // Runs before the main window is shown, so that window starts on data already brought up to
    // date.
    if (automaticProcessing && CatchUp) CatchUp();

    // Once checked, the password is kept nowhere, not even in its box.
    deEmployeePassword->clear();
    if (ShowMainWindow) ShowMainWindow();
    Hide();
}

bool TfmLogin::CheckEmployee(const QString& employeeID, const QString& password) {
    dm_.taEMPLOYEES.Open();
    // This search ignores case in both modes. With "ab1" typed for a stored "AB1" it succeeds, and
    // employeeIgnoringCase then decides whether the row found is used or the exact query has the
    // last word.
    if (!dm_.taEMPLOYEES.Locate("EMPLOYEEID", {employeeID}, db::LocateOption::CaseInsensitive)) {
        Refuse("Invalid Employee ID");
        return false;
    }

    QString stored, securityCode, branchCode;
    if (options_.employeeIgnoringCase) {
        // The row found, whatever the case of the identifier typed.
        stored = text::TrimRight(dm_.taEMPLOYEES.FieldByName("EMPLOYEEPASSWORD").AsString());
        securityCode = dm_.taEMPLOYEES.FieldByName("SECURITYCODE").AsString();
        branchCode = dm_.taEMPLOYEES.FieldByName("BRANCHCODE").AsString();
    } else {
        // The exact identifier: one that matched only when case was ignored is refused here.
        quEmployeeQuery.Close();
        // The parameter is set while the query is closed, so that Open selects with the new
        // identifier.
        quEmployeeQuery.ParamByName("EMPLOYEEID").SetAsString(employeeID);
        quEmployeeQuery.Open();
        if (quEmployeeQuery.IsEmpty()) {
            quEmployeeQuery.Close();
            Refuse("Invalid Employee ID");
            return false;
        }
        stored = text::TrimRight(quEmployeeQuery.FieldByName("EMPLOYEEPASSWORD").AsString());
        securityCode = quEmployeeQuery.FieldByName("SECURITYCODE").AsString();
        branchCode = quEmployeeQuery.FieldByName("BRANCHCODE").AsString();
        quEmployeeQuery.Close();
    }

    // An employee without a stored password never logs in: anyone at the desk
    // could otherwise work with that employee's level.
    if (!server::VerifyPassword(password, stored)) {
        Refuse("Invalid Employee Password");
        return false;
    }
    // Written only once the password is accepted; a refused attempt leaves both codes as they
    // were.
    vars_.CurrentSecurityCode = securityCode;
    vars_.CurrentBranchCode = branchCode;
    return true;
}
