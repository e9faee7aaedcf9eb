#include "service/reports/BILLING01DIALOG.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "shared/ValidationExceptions.h"

namespace {

QStringList Billing01DialogDays()
{
    QStringList days;
    for (int day = 1; day <= 31; ++day) days << QString::number(day);
    return days;
}

} // namespace

TfmBILLING01DIALOG::TfmBILLING01DIALOG(forms::Application& app, MainVariables& vars,
                                       shared::FormFactory createRunner, QWidget* parent)
    : TfmReportDialog(app, vars, QStringLiteral("Customer Statements"), parent,
                      QStringLiteral("fmBILLING01DIALOG")),
      createRunner_(std::move(createRunner))
{
    const QStringList days = Billing01DialogDays();
    AddHeading(QStringLiteral("Billing Day Range:"));
    dcBeginDay = AddComboBox(QStringLiteral("dcBeginDay"), QStringLiteral("Begin Day:"), days);
    dcBeginDay->SetText(QStringLiteral("1"));
    dcEndDay = AddComboBox(QStringLiteral("dcEndDay"), QStringLiteral("End Day:"), days);
    dcEndDay->SetText(QStringLiteral("31"));
    AddHeading(QStringLiteral("Statement Transaction Date Range:"));
    deBeginDate = AddDateBox(QStringLiteral("deBeginDate"), QStringLiteral("Begin Date:"));
    deEndDate = AddDateBox(QStringLiteral("deEndDate"), QStringLiteral("End Date:"));
    EmailCheckBox = AddCheckBox(QStringLiteral("EmailCheckBox"), QStringLiteral("Email Statements:"), false);
    PrintCheckBox = AddCheckBox(QStringLiteral("PrintCheckBox"), QStringLiteral("Print Statements:"), true);
    FitPanel();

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
    vars_.BillingBeginDay = ConvertOrRaise<EInvalidNumber>(QStringLiteral("Invalid Beginning Billing Day"),
                                                           [&] { return text::StrToInt(dcBeginDay->Text()); });
    vars_.BillingEndDay = ConvertOrRaise<EInvalidNumber>(QStringLiteral("Invalid Ending Billing Day"),
                                                         [&] { return text::StrToInt(dcEndDay->Text()); });
    vars_.RetryEntry = 0;
    if (vars_.BillingEndDay < vars_.BillingBeginDay) {
        Refuse(QStringLiteral("Billing End Day Prior To Billing Begin Day"));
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
    if (vars_.PrintAfterSave == 1 && createRunner_) createRunner_();
}
