#pragma once
// TrfCOLLECTION15 ("Pro Forma Payments Due Report") and TrfCOLLECTION15BB
// ("Pro Forma Payments Due Report By Branch"): the payment-schedule phases
// of the open loans that begin in RangeBeginDate..RangeEndDate, by loan and
// phase.
#include "shared/FamilyReport.h"
#include "shared/ReportVariables.h"

class TdmLOANS;

namespace collection {
// First name, middle initial and last name, each trimmed, joined by single blanks.
QString ProFormaName(const QString& first, const QString& middleInitial, const QString& last);
} // namespace collection

class TrfCOLLECTION15 : public TrfFamilyReport {
    Q_OBJECT
public:
    // BRANCHNAME from the data module's BRANCHS; opens its query.
    TrfCOLLECTION15(const QString& suffix, forms::Application& app, TdmLOANS& dm, const ReportVariables& vars,
                    QWidget* parent = nullptr);
    TrfCOLLECTION15(forms::Application& app, TdmLOANS& dm, const ReportVariables& vars, QWidget* parent = nullptr)
        : TrfCOLLECTION15(QString(), app, dm, vars, parent) {}
    ~TrfCOLLECTION15() override;

    db::Query& quProForma;
};

using TrfCOLLECTION15BB = reports::ReportMember<TrfCOLLECTION15, "BB">;
