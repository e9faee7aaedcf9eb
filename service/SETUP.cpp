#include "service/SETUP.h"

#include "platform/db/Table.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/ScrollPanel.h"
#include "platform/text/Strings.h"
#include "service/LoanEntries.h"
#include "shared/RecordEditing.h"
#include "shared/LoanData.h"

TfmSETUP::TfmSETUP(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                 const loanrecord::LoanFormTexts& texts)
    : TfmLoanRecordForm(app, dm, vars, parent, QStringLiteral("fmSETUP"),
                        texts.editCaption,
                        QStringLiteral("Print Loan Documents"), forms::mrOk) {
    forms::FitToScreen(this, {loanrecord::kFormWidth, loanrecord::kFormHeight});
    using B = forms::NavigateBtn;
    DBNavigator1->SetVisibleButtons({B::Delete, B::Edit, B::Post, B::Cancel, B::Refresh});
    FillWindow();
    // More boxes than a 1024x768 screen holds: they scroll.
    loanrecord::BuildLoanEntries(entry::EditVariant, forms::ScrollingClient(paTop), dm, &dm.dsLOANS, texts);
    deLoan = forms::Find<forms::DBEdit>(*this, QStringLiteral("deLoan"));
}

void TfmSETUP::FormCreate() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    vars_.PrintAfterSave = 0;
    shared::EditSelectedLoan(dm_.taLOANS, *DBNavigator1, QStringLiteral("LOAN"), vars_.SelectedLoan);
}

void TfmSETUP::BitBtn2Click() {
    vars_.EntryCancelled = 1;
    vars_.PrintAfterSave = 0;
    shared::CancelAndEditAgain(*DBNavigator1);
}

void TfmSETUP::Save(bool print) {
    vars_.EntryCancelled = 0;
    vars_.PrintAfterSave = print ? 1 : 0;
    // No loan on the form (the filter found none): nothing to post.
    const QString loan = deLoan->Text();
    if (loan.isEmpty() || text::Trim(loan).isEmpty()) return;
    // Left at 1 if the post fails, so the edits come back instead of a
    // commit that would drop them.
    vars_.RetryEntry = 1;
    shared::PostAndEditAgain(dm_.taLOANS);
    vars_.RetryEntry = 0;
}
