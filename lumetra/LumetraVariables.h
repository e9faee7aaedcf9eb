#pragma once
// Lumetra's shared variables: those of every program (MainVariables), with
// SelectedLoan holding the selected investor's INVESTORID, and the two of
// its own. The main window owns the set and hands it to every form.
#include "platform/text/ShortString.h"
#include "shared/MainVariables.h"

#include <QDate>

namespace lumetra {

struct LumetraVariables : MainVariables {
    // "A" (add) or "M" (modify), the choosers' answer; one blank before each chooser.
    ShortString<1> InvestorAction;
    // The year the grid shows, fixed when the program starts: "yyyy" and its value.
    ShortString<4> CurrentYear;
    int CurrentYearNumber = 0;

    void SetCurrentYear(const QDate& today) {
        CurrentYear = today.toString(QStringLiteral("yyyy"));
        CurrentYearNumber = today.year();
    }
};

} // namespace lumetra
