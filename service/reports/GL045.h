#pragma once
// TrfGL045 and TrfGL045BB, "General Ledger Month End Summary Report" of the
// accrued interest: beginning balance, interest accrued (what is left of the
// change), payments received, adjustments and write-offs, and the ending
// balance of each loan for one month.
#include "service/reports/MonthEndSummary.h"

class TrfGL045 : public TrfMonthEndSummary {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfGL045(const QString& suffix, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
             QWidget* parent = nullptr);
    TrfGL045(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TrfGL045(QString(), app, dm, vars, parent) {}

    db::Query& quPayments;   // INTEREST$ of the codes "01", "05" and "04", as PAYMENTS
    db::Query& quWriteOffs;  // INTEREST$ of every other code, as WRITEOFFS
};

using TrfGL045BB = reports::ReportMember<TrfGL045, "BB">;
