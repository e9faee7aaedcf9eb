#pragma once
// What binds a record form of Lumetra to the investor selected in the grid,
// done when the form is created, after its own defaults: the investor box
// holds SelectedLoan (read-only where the form says so) and the form's table
// shows that investor's rows alone (a bound INVESTORID = value filter). The
// main window's refresh shows every row again.
#include <QString>

namespace db { class Table; }
namespace forms { class Form; }

namespace lumetra {

struct InvestorBinding {
    QString investor;       // SelectedLoan
    bool readOnly = false;  // the investor box cannot be changed
};

// The investor box deInvestor of FORM, and TABLE filtered to the investor
// and standing on the investor's first row.
void BindToInvestor(forms::Form& form, db::Table& table, const InvestorBinding& binding);

// The caption of the label LABEL of FORM, widened to its text.
void Relabel(forms::Form& form, const char* label, const QString& caption);

} // namespace lumetra
