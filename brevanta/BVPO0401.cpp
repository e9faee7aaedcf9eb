/*
 * Replays the history of the loan held in the shared selection variables. FormCreate copies that
 * selection into the boxes for display; OKBtnClick goes back to the variables, not to the boxes'
 * text, finds the loan and passes it to the inherited ReplayLoanHistory. Both failures end in
 * Refuse with their own message.
 */
#include "brevanta/BVPO0401.h"

#include "platform/db/Table.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "shared/LoanData.h"

namespace brevanta {

TfmBVPO0401::TfmBVPO0401(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmProcessingForm(app, dm, vars, parent, QStringLiteral("fmBVPO0401"), QStringLiteral("Loan History Processing")),
      LoanHistoryReplay(dm),
      dm_(dm) {
    deLoan = AddEntry(QStringLiteral("Loan Number:"), QStringLiteral("deLoan"), 10, {});
    deSocialSecurity = AddEntry(QStringLiteral("SSN:"), QStringLiteral("deSocialSecurity"), 12, {});
    deLastName = AddEntry(QStringLiteral("Borrower Last Name:"), QStringLiteral("deLastName"), 20, {});
    for (forms::Edit* box : {deLoan, deSocialSecurity, deLastName}) box->SetReadOnly(true);
    AddButtons();
    OKBtn->OnClick = [this] { OKBtnClick(); };
    OnCreate = [this] { FormCreate(); };
}

void TfmBVPO0401::FormCreate() {
    Proposed();
    deLoan->SetText(vars_.SelectedLoan.Value());
    deSocialSecurity->SetText(vars_.SelectedTaxID.Value());
    deLastName->SetText(vars_.SelectedLastName.Value());
}

void TfmBVPO0401::OKBtnClick() {
    Confirming();
    // LocateLoan searches this table, so it is opened first; a table already open is left as it
    // is.
    if (!dm_.taLOANS.Active()) dm_.taLOANS.Open();
    if (!shared::LocateLoan(dm_.taLOANS, vars_)) {
        Refuse(QStringLiteral("Invalid Loan ID"));
        return;
    }
    // The loan is known to be on file by now, so a false result is told as a bad note date.
    if (!ReplayLoanHistory(vars_.SelectedLoan.Value(), App().Clock.Today(), vars_.InterestDayBasis))
        Refuse(QStringLiteral("Invalid Note Date"));
}

} // namespace brevanta
