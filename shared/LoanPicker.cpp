#include "shared/LoanPicker.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/forms/AlignLayout.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBNavigator.h"

TfmLoanPicker::TfmLoanPicker(forms::Application& app, SelectionVariables& vars,
                             const QString& name, QWidget* parent)
    : TfmEditForm(app, parent, name), vars_(vars) {
    SetCaption("Select Loan");
    DBNavigator1->setVisible(false);
    DBNavigator1->setEnabled(false);

    DBGrid = new forms::DBGrid(paTop, "DBGrid");
    forms::SetAlign(DBGrid, forms::Align::Client);
    DBGrid->SetTitleBold(true);
    DBGrid->AddColumn("LOAN", "Loan Number");
    DBGrid->AddColumn("SOCIALSECURITY", "SSN/Tax ID");
    DBGrid->AddColumn("FIRSTNAME", "First Name");
    DBGrid->AddColumn("MIDDLEINITL", "M.I.");
    DBGrid->AddColumn("LASTNAME", "Last Name");
    DBGrid->AddColumn("CURRENTPRINCIPALBALANCE$", "Principal Balance");
    DBGrid->AddColumn("CURRENTINTERESTACCRUED$", "Accrued Interest");
    DBGrid->AddColumn("PAYMENTAMOUNT$", "Payment Amount");

    OnCreate = [this] { FormCreate(); };
}

void TfmLoanPicker::FormCreate() {
    // Closed by its title bar, the picker reads as cancelled.
    vars_.EntryCancelled = 1;
}

void TfmLoanPicker::BitBtn1Click() {
    // With no row to take (the loans went between search and picker) there
    // is nothing to choose: the command stops as when cancelled.
    db::DataSet* rows = DBGrid->DataSource() ? DBGrid->DataSource()->GetDataSet() : nullptr;
    if (!rows || !rows->Active() || rows->IsEmpty()) {
        vars_.EntryCancelled = 1;
        return;
    }
    vars_.EntryCancelled = 0;
    vars_.SelectedLoan = rows->FieldByName("LOAN").AsString();
    vars_.SelectedLastName = rows->FieldByName("LASTNAME").AsString();
    vars_.SelectedTaxID = rows->FieldByName("SOCIALSECURITY").AsString();
}

void TfmLoanPicker::BitBtn2Click() { vars_.EntryCancelled = 1; }
