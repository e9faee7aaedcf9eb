#pragma once
// TrfGL04 and TrfGL04BB, "General Ledger Month End Summary Report" of the
// principal: beginning balance, new loans funded, payments received, add-ons
// (fees and adjustments: what is left of the change), loans paid off and the
// ending balance of each loan for one month.
#include "service/reports/MonthEndSummary.h"

class TrfGL04 : public TrfMonthEndSummary {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfGL04(const QString& suffix, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
            QWidget* parent = nullptr);
    TrfGL04(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TrfGL04(QString(), app, dm, vars, parent) {}

    db::Query& quNewLoans;  // TOTALAMOUNT$ of the new-loan rows "00", as NEWLOANS
    db::Query& quPayments;  // PRINCIPAL$ of the payments "01" and "02", as PAYMENTS
    db::Query& quPayOffs;   // PRINCIPAL$ of the payoffs "99", as PAYOFFS
};

using TrfGL04BB = reports::ReportMember<TrfGL04, "BB">;
