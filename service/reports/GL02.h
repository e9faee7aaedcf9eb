#pragma once
// TrfGL02, "General Ledger Transaction Code Listing": every transaction code
// of the data module's TRANSACTIONS table, in key order, with its four
// general-ledger accounts as stored; no totals.
#include "shared/reportform.h"

class TdmLOANS;

class TrfGL02 : public TfmReportForm {
    Q_OBJECT
public:
    TrfGL02(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
