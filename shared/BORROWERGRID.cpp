/*
 * Sets up the shared loan picker under its own form name and binds its grid to the module's loans.
 */
#include "shared/BORROWERGRID.h"

#include "platform/forms/DBGrid.h"
#include "shared/LoanData.h"

TfmBORROWERGRID::TfmBORROWERGRID(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                                 QWidget* parent)
    : TfmLoanPicker(app, vars, QStringLiteral("fmBORROWERGRID"), parent) {
    DBGrid->SetDataSource(&dm.dsLOANS);
}
