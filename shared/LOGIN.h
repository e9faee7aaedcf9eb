#pragma once
// The login window of the programs that carry the loan data module: it reads
// the system parameters, identifies the employee, checks the password and
// hands over to the program's main window.
#include "platform/db/Query.h"
#include "platform/forms/Form.h"
#include "shared/LoginVariables.h"

#include <QString>
#include <QTimer>
#include <functional>

class TdmLOANS;
namespace forms { class Application; class Button; class Edit; class Label; }

// Where the programs' logins differ; the defaults are service's.
struct LoginOptions {
    // Cancel and the close box close dbLOANS, whose disconnection ends the
    // program (the desk programs), instead of ending the application.
    bool cancelDisconnects = false;
    // The employee is located ignoring case and read from the row found.
    bool employeeIgnoringCase = false;
    // The system parameters are read at every attempt.
    bool readSystemParameters = true;
};

class TfmLogin : public forms::Form {
    Q_OBJECT
public:
    TfmLogin(forms::Application& app, TdmLOANS& dm, LoginVariables& vars, QWidget* parent = nullptr,
             LoginOptions options = {});

    // Brings the database up to date; run after a successful check when the
    // parameters ask for automatic processing. Empty: nothing to run.
    std::function<void()> CatchUp;
    // Shows the program's main window; the login window then hides.
    std::function<void()> ShowMainWindow;

    forms::Edit* deEmployeeID = nullptr;
    forms::Edit* deEmployeePassword = nullptr;
    forms::Button* OKBtn = nullptr;
    forms::Button* CancelBtn = nullptr;
    // The wait after refused attempts, shown beside OK.
    forms::Label* laWait = nullptr;
    db::Query quSystemParameters;
    db::Query quEmployeeQuery;

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

    // Milliseconds of a steady clock; the wait after refused attempts is
    // measured on it. Tests set their own.
    std::function<qint64()> Clock;
    // While the wait lasts OK (and so Enter) does nothing and the boxes keep
    // what was typed. Ticks show what is left and end the wait.
    bool Waiting() const;
    void WaitTick();

private:
    // False (with the refusal shown) when the employee or the password is refused.
    bool CheckEmployee(const QString& employeeID, const QString& password);
    void Refuse(const QString& message);
    // After the third refusal in a row, each refusal makes the next attempt
    // wait: 1 s, doubling up to 30 s. Attempts stay unlimited.
    void StartWait();
    // Cancel's and the close box's end of the program.
    void EndProgram();

    LoginOptions options_;
    forms::Application& app_;
    TdmLOANS& dm_;
    LoginVariables& vars_;
    int refusalsInARow_ = 0;
    qint64 waitEnds_ = 0;
    QTimer waitTimer_;
};
