#pragma once
// The shared variables the loan and investor selection dialogs and the loan
// pickers write. Each program's own set of shared variables derives from this
// one (service: MainVariables), so the dialogs take it by reference.
#include "platform/text/ShortString.h"
#include "shared/LoginVariables.h"

#include <QString>

struct SelectionVariables : LoginVariables {
    // The loan found or picked; in the investor dialogs, the investor identifier.
    ShortString<10> SelectedLoan;
    // The social security or tax number entered, stored as NNN-NN-NNNN after a
    // search by number.
    ShortString<12> SelectedTaxID;
    // The last name, or its beginning, entered; the picked loan's last name.
    ShortString<20> SelectedLastName;
    // More than one loan carries the number entered / matches the name entered:
    // the command shows a loan picker next.
    int SeveralByTaxID = 0;
    int SeveralByLastName = 0;
};

// "123456789" -> "123-45-6789": characters 1-3, 4-5 and 6-9 of what was
// typed, the form in which social security and tax numbers are stored. The
// characters are not checked; shorter entries give a shorter text.
namespace shared {
QString TaxIdWithDashes(const QString& typed);
}
