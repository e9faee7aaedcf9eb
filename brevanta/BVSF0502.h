#pragma once
// TrfBVSF0502 ("Loan Notes/Comments"): the notes of the desk's current loan,
// newest note first, as service's one-loan notes report prints them. Its
// creation opens its query for SelectedLoan; the notes form previews it.
#include "service/reports/COLLECTION09LN.h"

namespace brevanta {

class TrfBVSF0502 : public TrfCOLLECTION09LN {
    Q_OBJECT
public:
    TrfBVSF0502(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
