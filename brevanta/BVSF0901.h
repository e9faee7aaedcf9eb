#pragma once
// TrfBVSF0901 ("Ledger Cards"): service's ledger card of one loan for the
// desk's current loan, its fee lines reading "Gross Loan Fees:" and "Net
// Loan Fees:". Its creation runs LEDGER first; the caller opens taLOANS and
// taDAILY and previews it.
#include "service/reports/COLLECTION08.h"

namespace brevanta {

class TrfBVSF0901 : public TrfCOLLECTION08LN {
    Q_OBJECT
public:
    TrfBVSF0901(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
