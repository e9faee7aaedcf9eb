#pragma once
// TfmBVSF0900 ("Ledger Card"): service's ledger card of the desk's current
// loan without its vehicle button: the loan row the main window located,
// quLedgerCard (the journal by date, code and number), quComments with
// deCommentDate and deFollowupDate, and the buttons OK, Cancel, "Print
// Ledger Card", "Post Notes/Comments" and "Post New Transaction", each of
// which closes it with the flags the main window acts on.
#include "service/VIEW045.h"

namespace brevanta {

class TfmBVSF0900 : public TfmVIEW045 {
    Q_OBJECT
public:
    TfmBVSF0900(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
