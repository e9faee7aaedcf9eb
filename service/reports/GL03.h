#pragma once
// TrfGL03 and TrfGL03BB, "G/L Month End Trial Balance": the month-end rows
// of one month (MONTHNUMBER, year x 100 + month), one line per loan, with
// the sums and the average rate; by branch a page and the totals per branch.
#include "shared/FamilyReport.h"

class TdmLOANS;

class TrfGL03 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfGL03(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfGL03(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfGL03(QString(), app, dm, parent) {}

    db::Query& quLoanTrialBalance;
};

using TrfGL03BB = reports::ReportMember<TrfGL03, "BB">;
