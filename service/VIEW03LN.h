#pragma once
// TvfVIEW03LN: "Vehicle Information", the vehicles of SelectedLoan on their
// sheet, one two-column detail band each. The by-loan member of the vehicle
// view family TvfVIEW03.
#include "shared/RecordView.h"

class TvfVIEW03 : public TvfRecordView {
    Q_OBJECT
public:
    static const reports::ReportFamily& Family();
    TvfVIEW03(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
              QWidget* parent = nullptr);

    db::Query& dbPROPERTYDBQUERY;
    void dbPROPERTYDBQUERYCalcFields(db::DataSet& DataSet);
};

class TvfVIEW03LN : public reports::ReportMember<TvfVIEW03, "LN"> {
public:
    using ReportMember::ReportMember;
};
