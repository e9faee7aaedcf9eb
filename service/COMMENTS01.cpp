/*
 * Extends the loan selection dialog with a comment date and hands that date on in AuxiliaryDate.
 * The date starts as today, and EntryAccepted turns the text into a date and refuses one in the
 * future. RetryEntry is 1 after a refused entry and 0 after an accepted one.
 */
#include "service/COMMENTS01.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "shared/EntryRefusal.h"
#include "shared/ValidationExceptions.h"

TfmCOMMENTS01::TfmCOMMENTS01(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmSelectDialog(app, dm, vars, SelectionVariant::Loans,
                      {QStringLiteral("fmCOMMENTS01"), QStringLiteral("Loan Notes/Comments"),
                       QStringLiteral("Loan Number:")},
                      parent),
      vars_(vars) {
    // The date's line below the three search boxes, the buttons under it.
    setFixedSize(470, 235);
    laCommentDate = new forms::Label(this, "laCommentDate", "Comment Date");
    laCommentDate->setGeometry(16, 135, 130, 20);
    deCommentDate = new forms::Edit(this, "deCommentDate", 10);
    deCommentDate->setGeometry(150, 132, 130, 22);
    laCommentDateHint = new forms::Label(this, "laCommentDateHint", "(mm/dd/yyyy)");
    laCommentDateHint->setGeometry(286, 135, 170, 20);
    OKBtn->move(OKBtn->x(), 185);
    CancelBtn->move(CancelBtn->x(), 185);
    // The date box was made after the inherited buttons, so it has to be put between the last name
    // and OK explicitly.
    setTabOrder(deLastName, deCommentDate);
    setTabOrder(deCommentDate, OKBtn);
    OnCreate = [this] { FormCreate(); };
}

void TfmCOMMENTS01::FormCreate() {
    TfmSelectDialog::FormCreate();
    // Only when made: shown again after a refusal, the date keeps what was typed.
    deCommentDate->SetText(text::DateToStr(App().Clock.Today()));
}

bool TfmCOMMENTS01::EntryAccepted() {
    vars_.RetryEntry = 1;  // text that is no date refuses the entry
    vars_.AuxiliaryDate = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Comment Date"),
                                                       [&] { return text::StrToDate(deCommentDate->Text()); });
    // Reached only when the text converted; a raised EInvalidDate leaves RetryEntry at 1.
    vars_.RetryEntry = 0;
    // Today itself passes: on 5 June, 06/05 is accepted and 06/06 refused.
    if (vars_.AuxiliaryDate > App().Clock.Today()) {
        RefuseEntry(this, vars_.RetryEntry, QStringLiteral("Invalid Comment Date"));
        return false;
    }
    return true;
}
