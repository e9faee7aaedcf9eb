#pragma once
// The login's shared variables, without the login window: what the headless
// data library (the period runs) reads.
#include "platform/text/ShortString.h"

#include <QString>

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
