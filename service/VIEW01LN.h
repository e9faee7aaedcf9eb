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
// The code descriptions are looked up in the data module's code tables; the
// loan representatives, brokers, companies and branches among them are read
// only while the caller has them open.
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
    SelectionVariables& vars_;
};
