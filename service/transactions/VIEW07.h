#pragma once
// TvfVIEW07: "Payment Calculator Information", the report of the payment
// calculator: for the row CALC left in CALCULATOR, the payment, the loan
// amount, the term and the annual rate on four lines. No column header and
// no summary.
//
//   auto view = forms::CreateForm<TvfVIEW07>(app, dm);
//   view->Preview();
#include "platform/db/Query.h"
#include "shared/reportform.h"

class TdmLOANS;

class TvfVIEW07 : public TfmReportForm {
    Q_OBJECT
public:
    TvfVIEW07(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    ~TvfVIEW07() override;

    db::Query quCalculator;

    void FormCreate();
};
