#pragma once
// TvfVIEW04: "Payment Schedule Information", the view family of the payment schedule phases on their sheet, one
// detail band each. The family's form is the all member (every row of its
// table); TvfVIEW04LN (SelectedLoan), TvfVIEW04SSN (SelectedTaxID) and
// TvfVIEW04BN (SelectedLastName, whole, in any case) are rows of its table
// over the same layout and calculated fields.
//
//   auto view = forms::CreateForm<TvfVIEW04LN>(app, dm, vars);
//   view->Preview();
#include "shared/RecordView.h"

class TvfVIEW04 : public TvfRecordView {
    Q_OBJECT
public:
    static const reports::ReportFamily& Family();
    TvfVIEW04(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
              QWidget* parent = nullptr);
    // The all member.
    TvfVIEW04(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr)
        : TvfVIEW04(QString(), app, dm, vars, parent) {}

    db::Query& dbSCHEDULEDBQUERY;
    void dbSCHEDULEDBQUERYCalcFields(db::DataSet& DataSet);
};
