/*
 * Builds the data behind the borrower's check and hands it to the report runner. The loan row
 * draws its two fees from the collateral query by lookup on LOAN, and the calculated fields then
 * work out the amount paid from them. That dependency sets the order: the collateral query opens
 * first and closes last.
 */
#include "ornavel/BORROWERCHECK.h"

#include "ornavel/LoanDocuments.h"
#include "platform/db/Field.h"
#include "shared/CheckText.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/SelectionVariables.h"

namespace ornavel {

TfmBORROWERCHECK::TfmBORROWERCHECK(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                                   QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("BorrowerCheck"), QStringLiteral("Print Check To Borrower"), parent,
                      QStringLiteral("fmBORROWERCHECK")),
      quBorrowers(dm.dbLOANS),
      quProperty(dm.dbLOANS) {
    // The two extra columns are needed by quBorrowersCalcFields, which reads both by name.
    quBorrowers.SetSQL(BorrowersSql(QStringLiteral("brokerfees$, managementfees$")));
    quProperty.SetSQL(PropertySql());
    const QString loan = QStringLiteral("LOAN");
    AddFirstRowLookup(quBorrowers, QStringLiteral("PROPERTYREGISTRATIONFEE"), true, 0, loan, quProperty,
                      QStringLiteral("REGISTRATIONFEE"));
    AddFirstRowLookup(quBorrowers, QStringLiteral("PROPERTYLIENFEE"), true, 0, loan, quProperty,
                      QStringLiteral("LIENFEE"));
    quBorrowers.AddCalculatedField(QStringLiteral("BORROWERNAME"), db::FieldType::String, 45);
    quBorrowers.AddCalculatedField(QStringLiteral("PAYLINE"), db::FieldType::String, 40);
    quBorrowers.AddCalculatedField(QStringLiteral("AMOUNTPAIDTOBORROWER"), db::FieldType::Money);
    quBorrowers.OnCalcFields = [this](db::DataSet& d) { quBorrowersCalcFields(d); };
    // LINE2 to LINE4: the borrower's address block.
    names::AddNameAndAddressFields(quBorrowers, {.nameWidth = 0, .lineWidth = 35});

    Connect(QStringLiteral("quBorrowerCheck"), quBorrowers);
    // SelectedLoan is read at each opening, not when the form is built. The lambda holds vars by
    // reference, so vars must outlive the form.
    OnOpenQueries = [this, &vars] {
        quProperty.Close();
        quProperty.Open();
        quBorrowers.Close();
        quBorrowers.Params(0).SetAsString(vars.SelectedLoan);
        quBorrowers.Open();
    };
    OnCloseQueries = [this] {
        quBorrowers.Close();
        quProperty.Close();
    };
}

// Runs for each row and fills the fields added in the constructor; the two property fees it reads
// are lookup fields.
void TfmBORROWERCHECK::quBorrowersCalcFields(db::DataSet& DataSet) {
    db::DataSet& d = DataSet;
    auto amount = [&d](const char* field) { return d.FieldByName(QLatin1String(field)).AsFloat(); };
    d.FieldByName(QStringLiteral("BORROWERNAME")).SetValue(CheckBorrowerName(d));
    // All five arguments are doubles, so the compiler would not notice two fees changing places.
    const double paid = BorrowerCheckAmount(amount("NOTEAMOUNT$"), amount("MANAGEMENTFEES$"),
                                            amount("PROPERTYREGISTRATIONFEE"), amount("PROPERTYLIENFEE"),
                                            amount("BROKERFEES$"));
    d.FieldByName(QStringLiteral("AMOUNTPAIDTOBORROWER")).SetValue(paid);
    // The cut matches the 40 characters PAYLINE was declared with.
    d.FieldByName(QStringLiteral("PAYLINE")).SetValue(checks::PayLine(paid).left(40));
}

} // namespace ornavel
