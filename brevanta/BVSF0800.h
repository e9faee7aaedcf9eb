#pragma once
// TfmBVSF0800 ("Customer Statement"): the statement options of the desk's
// current loan. The main program's statements dialog with its own texts
// ("Print Statement", "Email Statement", day boxes of two characters, the
// begin date a month back, "End Billing Day Prior To Begin Billing Day");
// OK prints through TfmBVSF0801 when "Print Statement" is ticked. Shown once:
// any refused entry closes it with nothing printed or mailed.
#include "service/reports/BILLING01DIALOG.h"

class TdmLOANS;

namespace brevanta {

class TfmBVSF0800 : public TfmBILLING01DIALOG {
    Q_OBJECT
public:
    TfmBVSF0800(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
