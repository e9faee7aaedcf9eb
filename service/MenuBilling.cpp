// The Customer Billing menu: the statements (their dialog prints, then the
// e-mail hand-off when asked), the welcome letter and the payment coupons of
// one loan (selection dialog, pickers, then the letter), and the mailing
// labels of every open loan.
#include "service/MENU.h"

#include "service/reports/BILLING01.h"
#include "service/reports/BILLING01DIALOG.h"
#include "service/reports/BILLING02.h"
#include "service/reports/BILLING03.h"
#include "service/reports/BILLING03DIALOG.h"
#include "service/reports/BILLING04.h"
#include "service/reports/BILLING04DIALOG.h"
#include "service/reports/BVEMAIL.h"
#include "shared/LoanData.h"

void TfmMENU::CustomerStatements1Click() {
    shapes_.StatementRun(
        [this] {
            for (db::Table* table : {&dm_.taLOANS, &dm_.taDAILY, &dm_.taPROPERTY, &dm_.taTRANSACTIONS})
                table->Open();
        },
        [this] {
            // The dialog is handed a factory, not a finished form, so the statement form exists
            // only once the dialog calls it. The return type is spelled out so that the lambda
            // yields an owner of the base Form; otherwise it would be deduced from TfmBILLING01.
            return forms::CreateForm<TfmBILLING01DIALOG>(
                app_, vars_, [this]() -> std::unique_ptr<forms::Form> { return forms::CreateForm<TfmBILLING01>(app_, dm_, vars_, this); },
                this);
        },
        [this] { forms::CreateForm<TfmBVEMAIL1>(app_, dm_, vars_, ProgramLauncher(), HandOffWait(), this); });
}

void TfmMENU::WelcomeLetterClick() {
    // The letter form's owner is a temporary that ends with its statement, so the form must do all
    // its work while it is being created.
    shapes_.OneLoanThenLetter(
        {.openTables = [this] { dm_.taLOANS.Open(); },
         .create = [this] { return forms::CreateForm<TfmBILLING04DIALOG>(app_, dm_, vars_, this); }},
        [this] { forms::CreateForm<TfmBILLING04>(app_, dm_, vars_, this); });
}

void TfmMENU::PaymentCoupons1Click() {
    shapes_.OneLoanThenLetter(
        {.openTables =
             [this] {
                 for (db::Table* table : {&dm_.taCOUPONS, &dm_.taLOANS, &dm_.taSCHEDULE}) table->Open();
             },
         .create = [this] { return forms::CreateForm<TfmBILLING03DIALOG>(app_, dm_, vars_, this); }},
        [this] {
            // The loan must be bound before ExecProc, and the procedure runs before the coupon
            // form is created, so the form starts after the work for this loan is done.
            dm_.spCoupons.ParamByName(QStringLiteral("LOAN")).SetAsString(vars_.SelectedLoan);
            dm_.spCoupons.ExecProc();
            forms::CreateForm<TfmBILLING03>(app_, dm_, vars_, this);
        });
}

void TfmMENU::MailingLabels1Click() {
    // No dialog and no vars_ here: the labels do not depend on a picked loan.
    shapes_.DirectRun([this] { dm_.taLOANS.Open(); }, [this] { forms::CreateForm<TfmBILLING02>(app_, dm_, this); });
}
