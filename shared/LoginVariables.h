#pragma once
// The login's shared variables, without the login window: what the headless
// data library (the period runs) reads.
#include <QString>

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
