#pragma once
// ornavel::TvfVIEW03LN: "Property Information", Ornavel's report of the
// collateral records of SelectedLoan, one two-column detail band each, over
// dbPROPERTYDBQUERY (LOANS and PROPERTY joined on LOAN) with the borrower's
// name and the code descriptions looked up. Not service's vehicle view of
// the same name, which Ornavel prints as TvfVIEW03LNV.
#include "shared/RecordView.h"

namespace ornavel {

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

} // namespace ornavel
