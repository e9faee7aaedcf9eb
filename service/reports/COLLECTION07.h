#pragma once
// TrfCOLLECTION07, "Aging Report By Branch": the aging rows of
// TrfCOLLECTION06 a page per branch, each branch closed by its payments due,
// its average days late and its bucket sums; no grand total.
#include "shared/FamilyReport.h"

class TdmLOANS;

class TrfCOLLECTION07 : public TrfFamilyReport {
    Q_OBJECT
public:
    // BRANCHNAME from the data module's BRANCHS; opens its query.
    TrfCOLLECTION07(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    ~TrfCOLLECTION07() override;

    db::Query& quAging;
};
