#pragma once
// TvfVIEW06LN: "Investor Information", the investor in SelectedLoan on its
// sheet (one page per investor) with its shares in loans below, the share
// lines printed under their headings also when the investor holds none.
//
//   vars.SelectedLoan = "INV1";
//   auto view = forms::CreateForm<TvfVIEW06LN>(app, dm, vars);
//   view->Preview();
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/reportform.h"

#include <memory>

class TdmLOANS;
struct SelectionVariables;
namespace report { class DataSetCursor; }

class TvfVIEW06LN : public TfmReportForm {
    Q_OBJECT
public:
    TvfVIEW06LN(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr);
    ~TvfVIEW06LN() override;

    db::Query quInvestors;
    db::DataSource dsInvestors{&quInvestors};
    db::Table dbInvestorLoans;

    // Opens quInvestors for the investor in SelectedLoan.
    void FormCreate();
    void quInvestorsCalcFields(db::DataSet& DataSet);
    void dbInvestorLoansCalcFields(db::DataSet& DataSet);

private:
    TdmLOANS& dm_;
    SelectionVariables& vars_;
    std::unique_ptr<report::DataSetCursor> loans_;
};
