/*
 * Supplies the texts of the date-range dialogs for the delinquency letters and extends the
 * one-loan selection dialog with the Email and Print boxes. OK there runs SearchClick, which lets
 * the base dialog search first and stores the two choices only when that search did not ask for
 * another try.
 */
#include "service/reports/COLLECTIONDIALOG.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Edit.h"

namespace reports {

DateRangeLayout DelinquencyDialogLayout(const QString& caption, const QString& rangeHeading,
                                        const QString& emailCaption, const QString& printCaption)
{
    DateRangeLayout layout;
    layout.caption = caption;
    layout.headings = {QStringLiteral("Delinquent Payment"), rangeHeading};
    layout.emailCaption = emailCaption;
    layout.printCaption = printCaption;
    return layout;
}

} // namespace reports

TfmCOLLECTION04DIALOG::TfmCOLLECTION04DIALOG(forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                                             QWidget* parent)
    : TfmSelectDialog(app, dm, vars, SelectionVariant::OneLoan,
                      {QStringLiteral("fmCOLLECTION04DIALOG"), QStringLiteral("Returned Check Notification Letter"),
                       QStringLiteral("Loan Number:")},
                      parent),
      vars_(vars)
{
    EmailCheckBox = new forms::CheckBox(this, QStringLiteral("EmailCheckBox"), QStringLiteral("Email Letter:"));
    EmailCheckBox->setGeometry(16, 134, 150, 20);
    PrintCheckBox = new forms::CheckBox(this, QStringLiteral("PrintCheckBox"), QStringLiteral("Print Letter:"));
    PrintCheckBox->setGeometry(196, 134, 150, 20);
    PrintCheckBox->SetChecked(true);
    setTabOrder(deLastName, EmailCheckBox);
    setTabOrder(EmailCheckBox, PrintCheckBox);
    setTabOrder(PrintCheckBox, OKBtn);
    // The buttons go to 170 to clear the check boxes, which end at 154 (134 + 20).
    OKBtn->move(OKBtn->x(), 170);
    CancelBtn->move(CancelBtn->x(), 170);
    setFixedSize(470, 214);
    // Takes the place of any handler OK had; SearchClick calls OKBtnClick itself, so the search
    // still runs.
    OKBtn->OnClick = [this] { SearchClick(); };
}

void TfmCOLLECTION04DIALOG::SearchClick()
{
    // Has to run before RetryEntry is read. If that is 1 afterwards, both flags keep the values
    // they had.
    OKBtnClick();
    // Only a loan found takes the letter's choices.
    if (vars_.RetryEntry == 1) return;
    vars_.EmailRequested = EmailCheckBox->Checked() ? 1 : 0;
    vars_.PrintAfterSave = PrintCheckBox->Checked() ? 1 : 0;
}
