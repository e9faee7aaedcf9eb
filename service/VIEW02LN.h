#pragma once
// TvfVIEW02LN: "Coborrower Information", the coborrowers of SelectedLoan on
// their sheet, one two-column detail band each. The by-loan member of the
// coborrower view family TvfVIEW02, whose other members are rows of the
// same family over the same layout and calculated fields.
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

    db::Query& dbCOBORROWERDBQUERY;
    void dbCOBORROWERDBQUERYCalcFields(db::DataSet& DataSet);
};

class TvfVIEW02LN : public reports::ReportMember<TvfVIEW02, "LN"> {
public:
    using ReportMember::ReportMember;
};
