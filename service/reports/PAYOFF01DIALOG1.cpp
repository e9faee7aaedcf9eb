/*
 * Builds the worksheet's loan selector by adding a payoff date and an e-mail choice to the shared
 * selection dialog. The short constructor delegates to the long one, which places the extra
 * controls and installs the creation and button handlers. A click on OK sets the print and e-mail
 * flags to their defaults before the base handler runs; EntryAccepted then checks the date and may
 * turn printing into e-mailing. The outcome is left in the shared ReportVariables.
 */
#include "service/reports/PAYOFF01DIALOG1.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "shared/EntryRefusal.h"
#include "shared/ValidationExceptions.h"

TfmPAYOFF01DIALOG1::TfmPAYOFF01DIALOG1(forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                                       QWidget* parent)
    : TfmPAYOFF01DIALOG1(app, dm, vars,
                         {SelectionVariant::Loans,
                          {QStringLiteral("fmPAYOFF01DIALOG1"), QStringLiteral("Loan Payoff Worksheet"),
                           QStringLiteral("Loan Number:")},
                          {}},
                         parent)
{
}

TfmPAYOFF01DIALOG1::TfmPAYOFF01DIALOG1(forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                                       const PayoffSelectorSearch& search, QWidget* parent)
    : TfmSelectDialog(app, dm, vars, search.variant, search.texts, parent, search.options),
      vars_(vars)
{
    SetEndsOnlyOwnTransaction(true);
    // The worksheet's options below the search boxes, the buttons below them.
    laOptions = new forms::Label(this, QStringLiteral("laOptions"), QStringLiteral("Payoff Worksheet Options"));
    laOptions->setGeometry(16, 138, 380, 20);
    laPayoffDate = new forms::Label(this, QStringLiteral("laPayoffDate"), QStringLiteral("Payoff Date"));
    laPayoffDate->setGeometry(16, 171, 130, 20);
    dePayoffDate = new forms::Edit(this, QStringLiteral("dePayoffDate"), 10);
    dePayoffDate->setGeometry(150, 168, 130, 22);
    laPayoffDateHint = new forms::Label(this, QStringLiteral("laPayoffDateHint"), QStringLiteral("(mm/dd/yyyy)"));
    laPayoffDateHint->setGeometry(286, 171, 170, 20);
    EmailCheckBox = new forms::CheckBox(this, QStringLiteral("EmailCheckBox"), QStringLiteral("Email Worksheet"));
    EmailCheckBox->setGeometry(150, 198, 200, 20);
    EmailCheckBox->SetChecked(false);
    OKBtn->move(145, 236);
    CancelBtn->move(245, 236);
    setFixedSize(470, 286);
    // Qt puts the second widget directly after the first, so the chain has to be built from front
    // to back.
    setTabOrder(deLastName, dePayoffDate);
    setTabOrder(dePayoffDate, EmailCheckBox);
    setTabOrder(EmailCheckBox, OKBtn);

    // The date is filled in after the base creation step and comes from the application's clock,
    // the same one EntryAccepted compares with.
    OnCreate = [this] {
        FormCreate();
        dePayoffDate->SetText(text::DateToStr(App().Clock.Today()));
    };
    // The flags are set before OKBtnClick because EntryAccepted changes them; set afterwards, they
    // would undo the e-mail choice. They also clear what an earlier attempt left behind.
    OKBtn->OnClick = [this] {
        vars_.EmailRequested = 0;
        vars_.PrintAfterSave = 1;
        OKBtnClick();
    };
    CancelBtn->OnClick = [this] {
        CancelBtnClick();
        vars_.EmailRequested = 0;
        vars_.PrintAfterSave = 0;
    };
}

bool TfmPAYOFF01DIALOG1::EntryAccepted()
{
    // Until the date reads, the entry counts as refused: the error box of an
    // unreadable date brings the selector back with what was typed.
    vars_.RetryEntry = 1;
    vars_.SelectedPayoffDate = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Payoff Date"),
                                                            [&] { return text::StrToDate(dePayoffDate->Text()); });
    vars_.RetryEntry = 0;
    // Today itself is accepted: on 03/15 an entry of 03/15 passes and 03/14 is refused.
    // SelectedPayoffDate already holds the refused date here.
    if (vars_.SelectedPayoffDate < App().Clock.Today()) {
        RefuseEntry(this, vars_.RetryEntry, QStringLiteral("Payoff Date Prior To Today"));
        return false;
    }
    // E-mail replaces printing, so the flags go from 0 and 1 to 1 and 0.
    if (EmailCheckBox->Checked()) {
        vars_.EmailRequested = 1;
        vars_.PrintAfterSave = 0;
    }
    return true;
}
