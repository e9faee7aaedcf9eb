#pragma once
// TvfVIEW08: "Amortization Schedule", the rows AMORTISE left in AMORTIZATION
// in payment order: the loan's number, borrower, amount, rate and term in
// the page header (looked up in the data module's taLOANS, which the command
// opens), one line per payment under two-line column headings, and the sums
// of principal, interest and total payment.
//
//   auto view = forms::CreateForm<TvfVIEW08>(app, dm);
//   view->Preview();
#include "platform/db/Query.h"
#include "shared/reportform.h"

class TdmLOANS;

class TvfVIEW08 : public TfmReportForm {
    Q_OBJECT
public:
    TvfVIEW08(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    ~TvfVIEW08() override;

    db::Query quAmortization;

    void FormCreate();
    void quAmortizationCalcFields(db::DataSet& DataSet);
};
