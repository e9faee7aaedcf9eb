#pragma once
// The login window of the programs that carry the loan data module: it reads
// the system parameters, identifies the employee, checks the password and
// hands over to the program's main window.
#include "platform/db/Query.h"
#include "platform/forms/Form.h"

#include <QString>
#include <functional>

class TdmLOANS;
namespace forms { class Application; class Button; class Edit; }

// A text variable of at most N characters; a longer value is cut when stored.
template <int N>
class ShortString {
public:
    ShortString() = default;
    ShortString(const QString& value) : value_(value.left(N)) {}
    ShortString(const char* value) : ShortString(QString::fromUtf8(value)) {}
    ShortString& operator=(const QString& value) {
        value_ = value.left(N);
        return *this;
    }
    ShortString& operator=(const char* value) { return *this = QString::fromUtf8(value); }
    operator const QString&() const { return value_; }
    const QString& Value() const { return value_; }
    bool IsEmpty() const { return value_.isEmpty(); }
    bool operator==(const QString& other) const { return value_ == other; }
    bool operator==(const char* other) const { return value_ == QString::fromUtf8(other); }

private:
    QString value_;
};

// The shared variables the login writes: the logged-in employee and the
// system parameters, with the two protocol flags. Each program's own set of
// shared variables derives from this one.
struct LoginVariables {
    int RetryEntry = 0;
    int EntryCancelled = 0;
    ShortString<10> CurrentEmployeeID;
    // Kept for the programs that name it; the login checks the typed password
    // against the stored hash and never copies a password here.
    ShortString<9> CurrentEmployeePassword;
    ShortString<1> CurrentSecurityCode;
    ShortString<6> CurrentBranchCode;
    int InterestDayBasis = 365;
    bool AutomaticLoanNumbers = false;
    int NextLoanNumber = 100000;
};

class TfmLogin : public forms::Form {
    Q_OBJECT
public:
    TfmLogin(forms::Application& app, TdmLOANS& dm, LoginVariables& vars, QWidget* parent = nullptr);

    // Brings the database up to date; run after a successful check when the
    // parameters ask for automatic processing. Empty: nothing to run.
    std::function<void()> CatchUp;
    // Shows the program's main window; the login window then hides.
    std::function<void()> ShowMainWindow;

    forms::Edit* deEmployeeID = nullptr;
    forms::Edit* deEmployeePassword = nullptr;
    forms::Button* OKBtn = nullptr;
    forms::Button* CancelBtn = nullptr;
    db::Query quSystemParameters;
    db::Query quEmployeeQuery;

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

private:
    // False (with the refusal shown) when the employee or the password is refused.
    bool CheckEmployee(const QString& employeeID, const QString& password);
    void Refuse(const QString& message);

    forms::Application& app_;
    TdmLOANS& dm_;
    LoginVariables& vars_;
};
