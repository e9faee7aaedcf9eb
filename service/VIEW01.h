#pragma once
// TvfVIEW01: "Borrower Information", the view family of the loans' master
// rows: each loan on a page of its own with borrower, spouse, employer, note,
// rates, terms, fees, codes with their descriptions, current dues, balances
// and counters. The family's form is the all member (every loan, by LOAN);
// the other members are rows of its table over the same page:
// TvfVIEW01LN (SelectedLoan), TvfVIEW01SSN (SelectedTaxID), TvfVIEW01BN
// (SelectedLastName, whole and in any case).
//
//   auto view = forms::CreateForm<TvfVIEW01LN>(app, dm, vars);
//   view->Print();  // or view->Preview()
//
// The code descriptions are looked up in the data module's code tables,
// which the view opens when they are closed.
#include "service/reports/RecordBlocks.h"
#include "shared/RecordView.h"

class TvfVIEW01 : public TvfRecordView {
    Q_OBJECT
public:
    static const reports::ReportFamily& Family();
    // FEES: the captions of the two fee lines (service's unless given).
    TvfVIEW01(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
              QWidget* parent = nullptr, const records::FeeLabels& fees = {});
    TvfVIEW01(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr)
        : TvfVIEW01(QString(), app, dm, vars, parent) {}

    db::Query& dbBORROWERDBQUERY;
    void dbBORROWERDBQUERYCalcFields(db::DataSet& DataSet);
};
