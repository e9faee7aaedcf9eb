#pragma once
// The maturity reports: the open loans' principal by time to maturity, one
// line per loan type (the loan lines are not printed), in five buckets of
// MATURITY, the months to maturity from today. TrfPAYOFF04 and
// TrfPAYOFF04BB cover every open loan; TrfPAYOFF05 (PAYOFF05.h) the new ones.
#include "shared/FamilyReport.h"

class TdmLOANS;

namespace reports {

// The months from today to MATURITYDATE, (days) x 12 / 365: fractional,
// negative for a loan past maturity.
double MaturityMonths(const QDate& maturityDate, const QDate& today);

// The balance in exactly one bucket: below 4 months (past maturity too),
// 4 to below 7, 7 to below 13, 13 to 60 inclusive, above 60.
struct MaturityBuckets {
    double balance03 = 0;
    double balance06 = 0;
    double balance12 = 0;
    double balance60 = 0;
    double balance90 = 0;
};
MaturityBuckets BucketOf(double maturity, double balance);

} // namespace reports

// A maturity report form: the buckets, LOANTYPEDESCRIPTION from LOANTYPE,
// the loan-type lines, "Totals" and, by branch, the branch's totals.
class TrfMaturityReport : public TrfFamilyReport {
    Q_OBJECT
public:
    // AVERAGED: the column the "Average"/"Months" figure averages
    // (MATURITY or MATURITYTERM).
    TrfMaturityReport(const reports::ReportFamily& family, const QString& suffix, const QString& averaged,
                      const QString& branchFooterCaption, forms::Application& app, TdmLOANS& dm,
                      QWidget* parent);
    ~TrfMaturityReport() override;

    // LOANTYPE's codes and descriptions, the lookup of LOANTYPEDESCRIPTION:
    // opened with the main query, closed with it.
    db::Query quLoanTypes;

    // The direct run's report step: the query opened, the preview, the query closed.
    void PreviewAll();
};

class TrfPAYOFF04 : public TrfMaturityReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfPAYOFF04(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfPAYOFF04(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfPAYOFF04(QString(), app, dm, parent) {}

    db::Query& dbMATURITYQUERY;
};

using TrfPAYOFF04BB = reports::ReportMember<TrfPAYOFF04, "BB">;
