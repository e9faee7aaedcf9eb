#pragma once
// The current and delinquent accounts reports: one family of open loans in
// four bands, each also by branch. TrfCOLLECTION1400 lists the loans due
// today or later ("Current Accounts Report", with the accrued interest);
// TrfCOLLECTION1430, TrfCOLLECTION1460 and TrfCOLLECTION1490 the loans 30 to
// 59, 60 to 89 and 90 or more days late ("Delinquent Accounts Report", the
// band under the title).
#include "shared/FamilyReport.h"

class TdmLOANS;

namespace collection {

// One band of the family: its member, its rows and its subtitle.
struct AccountsBand {
    const char* suffix;       // "00", "30", "60", "90"
    const char* selection;    // the rows of open loans it lists
    const char* subtitle;     // under the title; empty for the current accounts
};
const std::vector<AccountsBand>& AccountsBands();

} // namespace collection

class TrfCOLLECTION14 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX the band, then "BB" by branch. The current accounts take today
    // (the application's clock) as their parameter. Opens its query.
    TrfCOLLECTION14(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    ~TrfCOLLECTION14() override;

    db::Query& quAccounts;
};

using TrfCOLLECTION1400 = reports::ReportMember<TrfCOLLECTION14, "00">;
using TrfCOLLECTION1430 = reports::ReportMember<TrfCOLLECTION14, "30">;
using TrfCOLLECTION1460 = reports::ReportMember<TrfCOLLECTION14, "60">;
using TrfCOLLECTION1490 = reports::ReportMember<TrfCOLLECTION14, "90">;
using TrfCOLLECTION1400BB = reports::ReportMember<TrfCOLLECTION14, "00BB">;
using TrfCOLLECTION1430BB = reports::ReportMember<TrfCOLLECTION14, "30BB">;
using TrfCOLLECTION1460BB = reports::ReportMember<TrfCOLLECTION14, "60BB">;
using TrfCOLLECTION1490BB = reports::ReportMember<TrfCOLLECTION14, "90BB">;
