#pragma once
// TvfVIEW01LN: "Borrower Information", one loan's master row on one page:
// borrower, spouse, employer, note, rates, terms, fees, codes with their
// descriptions, current dues, balances and counters. Created for
// SelectedLoan; the add and modify commands print it directly, the balances
// editor and the View menu show it in the preview.
//
//   auto view = forms::CreateForm<TvfVIEW01LN>(app, dm, vars);
//   view->Print();  // or view->Preview()
//
// The code descriptions are looked up in the data module's code tables,
// which the view opens when they are closed.
#include "platform/db/Query.h"
#include "shared/SelectionVariables.h"
#include "shared/reportform.h"

class TdmLOANS;

class TvfVIEW01LN : public TfmReportForm {
    Q_OBJECT
public:
    TvfVIEW01LN(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr);
    ~TvfVIEW01LN() override;

    db::Query dbBORROWERDBQUERY;

    void FormCreate();
    void dbBORROWERDBQUERYCalcFields(db::DataSet& DataSet);

private:
    TdmLOANS& dm_;
    SelectionVariables& vars_;
};
