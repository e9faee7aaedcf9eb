#include "shared/SEARCHGRID.h"

#include "platform/forms/DBGrid.h"
#include "shared/LoanData.h"

TfmSEARCHGRID::TfmSEARCHGRID(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                             QWidget* parent)
    : TfmLoanPicker(app, vars, QStringLiteral("fmSEARCHGRID"), parent),
      quSearch(dm.dbLOANS),
      dsSearch(&quSearch) {
    quSearch.SetSQL(
        "select loan, socialsecurity, firstname, middleinitl, lastname, currentprincipalbalance$, "
        "currentinterestaccrued$, paymentamount$\n"
        "from loans\n"
        "where UPPER( lastname ) like UPPER( :lastname)\n"
        "order by lastname, firstname, middleinitl, loan");
    quSearch.AfterOpen = [](db::DataSet& rows) {
        for (const char* money : {"CURRENTPRINCIPALBALANCE$", "CURRENTINTERESTACCRUED$", "PAYMENTAMOUNT$"})
            rows.FieldByName(money).DisplayFormat = QStringLiteral("$###,###,##0.00");
    };
    DBGrid->SetDataSource(&dsSearch);
    OnCreate = [this] { FormCreate(); };
}

// The grid lets go of dsSearch before the query and its source go.
TfmSEARCHGRID::~TfmSEARCHGRID() { DBGrid->SetDataSource(nullptr); }

void TfmSEARCHGRID::FormCreate() {
    TfmLoanPicker::FormCreate();
    quSearch.Close();
    quSearch.ParamByName("LASTNAME").SetAsString((vars_.SelectedLastName.Value() + QLatin1Char('%')).left(21));
    quSearch.Open();
}
