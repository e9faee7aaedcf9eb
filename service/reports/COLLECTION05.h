#pragma once
// TrfCOLLECTION05 ("Late Charge Summary Report") and TrfCOLLECTION05BB
// ("Late Charge Summary Report By Branch"): one line per branch with the
// principal of all its loans (paid off included) and the late charges
// assessed, paid and waived in RangeBeginDate..RangeEndDate. Both members
// print the same lines and the grand total; only the title differs. Their
// dialogs are TfmCOLLECTION05DIALOG and TfmCOLLECTION05DIALOGBB
// (CollectionRangeDialog.h).
#include "platform/db/Query.h"
#include "shared/FamilyReport.h"
#include "shared/ReportVariables.h"

class TdmLOANS;

class TrfCOLLECTION05 : public TrfFamilyReport {
    Q_OBJECT
public:
    // Opens the three sums of the range, then the main query.
    TrfCOLLECTION05(const QString& suffix, forms::Application& app, TdmLOANS& dm, const ReportVariables& vars,
                    QWidget* parent = nullptr);
    TrfCOLLECTION05(forms::Application& app, TdmLOANS& dm, const ReportVariables& vars, QWidget* parent = nullptr)
        : TrfCOLLECTION05(QString(), app, dm, vars, parent) {}
    ~TrfCOLLECTION05() override;

    db::Query& quLateChargeSummary;
    // Per branch, the LATECHARGE$ of the range: assessed ("10"), waived
    // ("11"), paid ("01" and "13"); parameters BEGINDATE and ENDDATE.
    db::Query quTotalAssessed;
    db::Query quTotalWaived;
    db::Query quTotalPaid;
};

using TrfCOLLECTION05BB = reports::ReportMember<TrfCOLLECTION05, "BB">;
