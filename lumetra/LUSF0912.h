#pragma once
// TfmLUSF0912: "Print Investor Distribution Checks", the checks of the
// period end in RangeEndDate, printed through the report "DistributionChecks"
// while the form is created (never shown). The rows are the distribution
// rows of INVESTORACTIVITY dated the period end with an amount above 0.00 (codes
// "AD", "Q1" to "Q4", "01" to "12", "SD"), in investor, date, activity code,
// loan order, with the payee's name and address looked up in quInvestors,
// the activity's description in the data module's ACTIVITY, the borrower's
// name in quBorrowers, and PAYLINE. It is service's check print without the
// company: its fields print blank on the checks.
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"

class TdmLOANS;
struct ReportVariables;

namespace lumetra {

class TfmLUSF0912 : public TfmReportRunner {
    Q_OBJECT
public:
    TfmLUSF0912(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);
    ~TfmLUSF0912() override;

    db::Query quInvestorActivity;  // RvDSInvestorDistributionChecks
    db::Query quInvestors;         // every investor, by INVESTORID
    db::Query quBorrowers;         // every loan's borrower, by LOAN

private:
    class ChecksCursor;
    std::unique_ptr<ChecksCursor> checks_;
};

} // namespace lumetra
