#pragma once
// TvfVIEW03: "Vehicle Information", the view family of the vehicles on their sheet, one
// detail band each. The family's form is the all member (every row of its
// table); TvfVIEW03LN (SelectedLoan), TvfVIEW03SSN (SelectedTaxID) and
// TvfVIEW03BN (SelectedLastName, whole, in any case) are rows of its table
// over the same layout and calculated fields.
//
//   auto view = forms::CreateForm<TvfVIEW03LN>(app, dm, vars);
//   view->Preview();
#include "shared/RecordView.h"

class TvfVIEW03 : public TvfRecordView {
    Q_OBJECT
public:
    static const reports::ReportFamily& Family();
    TvfVIEW03(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
              QWidget* parent = nullptr);
    // The all member.
    TvfVIEW03(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr)
        : TvfVIEW03(QString(), app, dm, vars, parent) {}

    db::Query& dbPROPERTYDBQUERY;
    void dbPROPERTYDBQUERYCalcFields(db::DataSet& DataSet);
};
