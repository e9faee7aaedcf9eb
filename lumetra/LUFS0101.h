#pragma once
// TfmLUFS0101: "Search", Lumetra's investor search: the investor variant of
// the selection dialog with Lumetra's own search (an investor identifier; a
// tax id typed as nine digits, searched as NNN-NN-NNNN; or the whole last name
// compared exactly as the server compares), the first row found, no picker.
// With every box empty it closes with SelectedLoan empty and no message.
// SEARCH ends the transaction the window holds: committed after a clean
// search, rolled back after "Invalid Investor ID".
#include "shared/LoanSelectDialog.h"

namespace lumetra {

class TfmLUFS0101 : public TfmSelectDialog {
    Q_OBJECT
public:
    TfmLUFS0101(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr);

    // The investors of one tax id (the dialog's quSSN); quLastName, those of
    // one last name, is the dialog's own.
    db::Query& quTAXID;
};

} // namespace lumetra
