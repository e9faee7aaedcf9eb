#pragma once
// TrfCOLLECTION12 ("Current Payments Due Report") and TrfCOLLECTION12BB
// ("Current Payments Due Report By Branch"): the open loans whose current
// due date lies in RangeBeginDate..RangeEndDate, by loan.
#include "shared/FamilyReport.h"
#include "shared/ReportVariables.h"

class TdmLOANS;

class TrfCOLLECTION12 : public TrfFamilyReport {
    Q_OBJECT
public:
    // BRANCHNAME from the data module's BRANCHS; opens its query.
    TrfCOLLECTION12(const QString& suffix, forms::Application& app, TdmLOANS& dm, const ReportVariables& vars,
                    QWidget* parent = nullptr);
    TrfCOLLECTION12(forms::Application& app, TdmLOANS& dm, const ReportVariables& vars, QWidget* parent = nullptr)
        : TrfCOLLECTION12(QString(), app, dm, vars, parent) {}
    ~TrfCOLLECTION12() override;

    db::Query& quPaymentsDue;
};

using TrfCOLLECTION12BB = reports::ReportMember<TrfCOLLECTION12, "BB">;
