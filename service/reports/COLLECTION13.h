#pragma once
// TrfCOLLECTION13 ("Returned Checks Report") and TrfCOLLECTION13BB
// ("Returned Checks Report By Branch"): the returned checks ("21") of the
// range, their amounts turned positive, with their reference.
#include "service/reports/COLLECTION11.h"

class TrfCOLLECTION13 : public TrfCollectionJournal {
    Q_OBJECT
public:
    TrfCOLLECTION13(const QString& suffix, forms::Application& app, TdmLOANS& dm, const ReportVariables& vars,
                    QWidget* parent = nullptr);
    TrfCOLLECTION13(forms::Application& app, TdmLOANS& dm, const ReportVariables& vars, QWidget* parent = nullptr)
        : TrfCOLLECTION13(QString(), app, dm, vars, parent) {}
};

using TrfCOLLECTION13BB = reports::ReportMember<TrfCOLLECTION13, "BB">;
