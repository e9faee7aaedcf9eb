#pragma once
// TrfCOLLECTION06 ("Aging Report By Customer Name") and TrfCOLLECTION06BB
// ("Aging Report By Customer Name By Branch"): the open loans 30 days or
// more late by name, their principal under 30-60, 60-90 or over 90 days.
#include "shared/FamilyReport.h"

class TdmLOANS;

class TrfCOLLECTION06 : public TrfFamilyReport {
    Q_OBJECT
public:
    // Opens its query.
    TrfCOLLECTION06(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfCOLLECTION06(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfCOLLECTION06(QString(), app, dm, parent) {}
    ~TrfCOLLECTION06() override;

    db::Query& quAging;
};

using TrfCOLLECTION06BB = reports::ReportMember<TrfCOLLECTION06, "BB">;
