#pragma once
// What the two loan pickers share: the edit-form template with its navigator
// hidden, a grid of the loans to choose from (number, SSN/tax ID, name,
// balances, payment) and OK / Cancel. OK copies the current row into
// SelectedLoan, SelectedLastName and SelectedTaxID; leaving in any other way
// keeps EntryCancelled at 1.
#include "shared/SelectionVariables.h"
#include "shared/editform.h"

namespace forms { class DBGrid; }

class TfmLoanPicker : public TfmEditForm {
    Q_OBJECT
public:
    forms::DBGrid* DBGrid = nullptr;  // fills paTop

    void FormCreate();

protected:
    // The heir binds DBGrid to the data source of the rows it lists.
    TfmLoanPicker(forms::Application& app, SelectionVariables& vars, const QString& name,
                  QWidget* parent);

    void BitBtn1Click() override;
    void BitBtn2Click() override;

    SelectionVariables& vars_;
};
