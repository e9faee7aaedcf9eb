#pragma once
// TfmBVSF0201 ("Modify Existing Loan Information"): the main program's loan
// editor (TfmSETUP) on the desk's current loan, under the desk's texts (the
// fee labels of TfmBVSF0101; "Tax Payment($)", "Insurance Payment($)" and
// "Other Payment($)"), with the ZIP code and the two phones limited to their
// columns' 10, 13 and 13 characters. OK with no loan on the form posts
// nothing and closes as OK.
#include "service/SETUP.h"

namespace brevanta {

class TfmBVSF0201 : public TfmSETUP {
    Q_OBJECT
public:
    TfmBVSF0201(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
