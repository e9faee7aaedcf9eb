#pragma once
// TvfVIEW06: "Investor Information", the view family of the investors on
// their sheet (one page per investor) with their shares in loans below, the
// share lines printed under their headings also when the investor holds
// none. The family's form is the all member: the table dbInvestors in key
// order. Its other members select quInvestors by a row of the family's
// table: TvfVIEW06LN (the investor in SelectedLoan), TvfVIEW06SSN (the tax
// number in SelectedTaxID), TvfVIEW06BN (SelectedLastName, whole, any case).
// In every member the detail dbInvestorLoans follows the current investor.
//
//   vars.SelectedLoan = "INV1";
//   auto view = forms::CreateForm<TvfVIEW06LN>(app, dm, vars);
//   view->Preview();
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "shared/FamilyReport.h"

#include <memory>

class TdmLOANS;
struct SelectionVariables;
namespace report { class DataSetCursor; }

class TvfVIEW06 : public TrfFamilyReport {
    Q_OBJECT
public:
    static const reports::ReportFamily& Family();
    TvfVIEW06(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
              QWidget* parent = nullptr);
    TvfVIEW06(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr)
        : TvfVIEW06(QString(), app, dm, vars, parent) {}
    ~TvfVIEW06() override;

    db::Query& quInvestors;
    db::Table dbInvestors;
    // The investors of the member: dbInvestors in the all member, else quInvestors.
    db::DataSource dsInvestors;
    db::Table dbInvestorLoans;

    // Opens the member's investors (quInvestors with its parameter).
    void FormCreate();
    void quInvestorsCalcFields(db::DataSet& DataSet);
    void dbInvestorLoansCalcFields(db::DataSet& DataSet);

private:
    db::DataSet& Investors();

    TdmLOANS& dm_;
    SelectionVariables& vars_;
    std::unique_ptr<report::DataSetCursor> loans_;
};
