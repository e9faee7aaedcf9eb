#pragma once
// TvfVIEW02: "Coborrower Information", the view family of the coborrowers on their sheet, one
// detail band each. The family's form is the all member (every row of its
// table); TvfVIEW02LN (SelectedLoan), TvfVIEW02SSN (SelectedTaxID) and
// TvfVIEW02BN (SelectedLastName, whole, in any case) are rows of its table
// over the same layout and calculated fields.
//
//   auto view = forms::CreateForm<TvfVIEW02LN>(app, dm, vars);
//   view->Preview();
#include "shared/RecordView.h"

class TvfVIEW02 : public TvfRecordView {
    Q_OBJECT
public:
    static const reports::ReportFamily& Family();
    TvfVIEW02(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
              QWidget* parent = nullptr);
    // The all member.
    TvfVIEW02(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr)
        : TvfVIEW02(QString(), app, dm, vars, parent) {}

    db::Query& dbCOBORROWERDBQUERY;
    void dbCOBORROWERDBQUERYCalcFields(db::DataSet& DataSet);
};
