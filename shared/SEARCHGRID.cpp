/*
 * Finds the loans whose last name starts with the selected name and shows them in the inherited
 * grid. The constructor prepares the statement and connects the grid, but fetches nothing;
 * FormCreate binds the name from the shared variables and opens the query.
 */
#include "shared/SEARCHGRID.h"

#include "platform/db/SqlText.h"
#include "platform/forms/DBGrid.h"
#include "shared/LoanData.h"

TfmSEARCHGRID::TfmSEARCHGRID(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                             QWidget* parent)
    : TfmLoanPicker(app, vars, QStringLiteral("fmSEARCHGRID"), parent),
      quSearch(dm.dbLOANS),
      dsSearch(&quSearch) {
    // The escape clause lets a % or _ in the bound name match as itself. Ending the order on the
    // loan number keeps namesakes in a fixed sequence.
    quSearch.SetSQL(
        "select loan, socialsecurity, firstname, middleinitl, lastname, currentprincipalbalance$, "
        "currentinterestaccrued$, paymentamount$\n"
        "from loans\n"
        "where UPPER( lastname ) like UPPER( :lastname) escape '\\'\n"
        "order by lastname, firstname, middleinitl, loan");
    // Hooked to the open, so the three amounts get their format whenever FormCreate reopens the
    // query.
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
    // The name typed (at most 20 characters) taken literally, then the wildcard.
    quSearch.ParamByName("LASTNAME").SetAsString(db::LikePrefix(vars_.SelectedLastName.Value().left(20)));
    quSearch.Open();
}
