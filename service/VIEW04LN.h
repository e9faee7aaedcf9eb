#pragma once
// TvfVIEW04LN: "Payment Schedule Information", the phases of SelectedLoan,
// one detail band each. The by-loan member of the schedule view family
// TvfVIEW04.
#include "shared/RecordView.h"

class TvfVIEW04 : public TvfRecordView {
    Q_OBJECT
public:
    static const reports::ReportFamily& Family();
    TvfVIEW04(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
              QWidget* parent = nullptr);

    db::Query& dbSCHEDULEDBQUERY;
    void dbSCHEDULEDBQUERYCalcFields(db::DataSet& DataSet);
};

class TvfVIEW04LN : public reports::ReportMember<TvfVIEW04, "LN"> {
public:
    using ReportMember::ReportMember;
};
