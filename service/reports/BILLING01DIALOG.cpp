/*
 * Gathers a billing-day range, a transaction date range and two choices, and writes them to
 * variables shared with the rest of the program. The constructor builds the boxes from the given
 * texts, so one class serves several dialogs. On OK the boxes are read in order, days before
 * dates, and the runner factory is called last, because what it creates prints at once and needs
 * the ranges already stored.
 */
#include "service/reports/BILLING01DIALOG.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "shared/ValidationExceptions.h"

#include <QLineEdit>

namespace {

QStringList Billing01DialogDays()
{
    QStringList days;
    for (int day = 1; day <= 31; ++day) days << QString::number(day);
    return days;
}

} // namespace

// The base class is built first and reads the caption and name from the parameter; only then is
// that parameter moved into texts_. The body must therefore use texts_, since the parameter has
// been emptied by then.
TfmBILLING01DIALOG::TfmBILLING01DIALOG(forms::Application& app, MainVariables& vars,
                                       shared::FormFactory createRunner, QWidget* parent,
                                       StatementDialogTexts texts)
    : TfmReportDialog(app, vars, texts.caption, parent, texts.name),
      createRunner_(std::move(createRunner)),
      texts_(std::move(texts))
{
    const QStringList days = Billing01DialogDays();
    AddHeading(QStringLiteral("Billing Day Range:"));
    dcBeginDay = AddComboBox(QStringLiteral("dcBeginDay"), QStringLiteral("Begin Day:"), days);
    dcBeginDay->SetText(QStringLiteral("1"));
    dcEndDay = AddComboBox(QStringLiteral("dcEndDay"), QStringLiteral("End Day:"), days);
    dcEndDay->SetText(QStringLiteral("31"));
    // A length of 0 leaves the boxes as they are. lineEdit() is null for a combo box that can't be
    // typed in, hence the test.
    if (texts_.dayLength > 0)
        for (forms::ComboBox* day : {dcBeginDay, dcEndDay})
            if (day->lineEdit()) day->lineEdit()->setMaxLength(texts_.dayLength);
    AddHeading(QStringLiteral("Statement Transaction Date Range:"));
    deBeginDate = AddDateBox(QStringLiteral("deBeginDate"), QStringLiteral("Begin Date:"));
    deEndDate = AddDateBox(QStringLiteral("deEndDate"), QStringLiteral("End Date:"));
    // With 30 days back, a dialog opened on March 31 begins at March 1. With 0 the box keeps the
    // date it was created with.
    if (texts_.beginDaysBack > 0)
        deBeginDate->SetText(text::DateToStr(App().Clock.Today().addDays(-texts_.beginDaysBack)));
    EmailCheckBox = AddCheckBox(QStringLiteral("EmailCheckBox"), texts_.emailCaption, false);
    PrintCheckBox = AddCheckBox(QStringLiteral("PrintCheckBox"), texts_.printCaption, true);
    FitPanel();

    // Each call places its second widget right after its first, so the pairs have to be chained in
    // this order to give one path from the first box to Cancel.
    setTabOrder(dcBeginDay, dcEndDay);
    setTabOrder(dcEndDay, deBeginDate);
    setTabOrder(deBeginDate, deEndDate);
    setTabOrder(deEndDate, EmailCheckBox);
    setTabOrder(EmailCheckBox, PrintCheckBox);
    setTabOrder(PrintCheckBox, OKBtn);
    setTabOrder(OKBtn, CancelBtn);

    OKBtn->OnClick = [this] { OKBtnClick(); };
}

void TfmBILLING01DIALOG::OKBtnClick()
{
    // The dialog closes whatever happens here; each variable takes its value
    // as soon as it is read, the choices only once every check passed.
    vars_.RetryEntry = 1;
    // RetryEntry is still 1 if either day fails to convert, because the exception leaves before it
    // is set back to 0.
    vars_.BillingBeginDay = ConvertOrRaise<EInvalidNumber>(QStringLiteral("Invalid Beginning Billing Day"),
                                                           [&] { return text::StrToInt(dcBeginDay->Text()); });
    vars_.BillingEndDay = ConvertOrRaise<EInvalidNumber>(QStringLiteral("Invalid Ending Billing Day"),
                                                         [&] { return text::StrToInt(dcEndDay->Text()); });
    vars_.RetryEntry = 0;
    // Equal days pass, so 15 to 15 covers a single day, while 20 to 10 is refused; a range can't
    // wrap past the month's end. Both days stay stored after a refusal.
    if (vars_.BillingEndDay < vars_.BillingBeginDay) {
        Refuse(texts_.dayOrderMessage);
        return;
    }
    vars_.RangeBeginDate = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Begin Date"),
                                                        [&] { return text::StrToDate(deBeginDate->Text()); });
    vars_.RangeEndDate = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid End Date"),
                                                      [&] { return text::StrToDate(deEndDate->Text()); });
    if (vars_.RangeEndDate < vars_.RangeBeginDate) {
        Refuse(QStringLiteral("End Date Prior To Begin Date"));
        return;
    }
    vars_.EmailRequested = EmailCheckBox->Checked() ? 1 : 0;
    vars_.PrintAfterSave = PrintCheckBox->Checked() ? 1 : 0;
    // An empty factory is skipped, so a dialog without a runner still stores its choices.
    if (vars_.PrintAfterSave == 1 && createRunner_) createRunner_();
}
