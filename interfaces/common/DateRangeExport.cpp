/*
 * Builds a dialog that asks for a begin and an end date, shows it modally and ends the program
 * when it is cancelled or closed. The constructor places everything from top to bottom, FormCreate
 * presets the dates and shows the dialog, and Dates or CheckedDates read the boxes back. The clock
 * is kept by reference, so it must outlive the dialog.
 */
#include "interfaces/common/DateRangeExport.h"

#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Dates.h"
#include "shared/ValidationExceptions.h"

#include <tuple>
#include <utility>

namespace interfaces {

namespace {
const int kDateRangeExportWidth = 520;
} // namespace

DateRangeExportDialog::DateRangeExportDialog(forms::Application& app, db::Database* database, const QString& name,
                                             const QString& caption, const Clock& clock,
                                             const std::vector<DialogText>& headings,
                                             const std::vector<DialogText>& notes, QWidget* parent)
    : InterfaceDialog(app, database, name, caption, parent), clock_(clock)
{
    // The running vertical position that both lambdas move on, so the dialog grows with its texts.
    // One heading and one note take it through 36, 42, 102, 108 and 128 to 140 for the buttons,
    // and the dialog becomes 180 high.
    int top = 16;
    auto addText = [&](const DialogText& line) {
        auto* label = new forms::Label(this, line.name, line.text);
        label->setGeometry(16, top, kDateRangeExportWidth - 32, 18);
        top += 20;
    };
    for (const DialogText& line : headings) addText(line);
    // The gap is added only under headings; without them the dates start at 16.
    if (!headings.empty()) top += 6;
    auto addDate = [&](const QString& labelName, const QString& text, const QString& boxName) {
        auto* label = new forms::Label(this, labelName, text);
        label->setGeometry(16, top, 100, 21);
        auto* box = new forms::Edit(this, boxName, 10);
        box->setGeometry(120, top, 90, 21);
        box->setToolTip(QStringLiteral("(mm/dd/yyyy)"));
        top += 30;
        return std::make_pair(label, box);
    };
    std::tie(laBeginDate, deBeginDate) = addDate(QStringLiteral("laBeginDate"), QStringLiteral("Begin Date"),
                                                 QStringLiteral("deBeginDate"));
    std::tie(laEndDate, deEndDate) = addDate(QStringLiteral("laEndDate"), QStringLiteral("End Date"),
                                             QStringLiteral("deEndDate"));
    top += 6;
    for (const DialogText& line : notes) addText(line);
    top += 12;
    OKBtn = new forms::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), forms::mrOk);
    OKBtn->setGeometry(kDateRangeExportWidth - 180, top, 75, 25);
    OKBtn->SetDefault(true);
    CancelBtn = new forms::Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), forms::mrCancel);
    CancelBtn->setGeometry(kDateRangeExportWidth - 95, top, 75, 25);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    OnClose = [this](forms::CloseAction& action) { FormClose(action); };
    setFixedSize(kDateRangeExportWidth, top + 40);
}

void DateRangeExportDialog::FormCreate()
{
    // Read once for both boxes, so they cannot differ when midnight passes between them.
    const QString today = clock_.Today().toString(QStringLiteral("MM/dd/yyyy"));
    deBeginDate->setText(today);
    deEndDate->setText(today);
    // Must come last: the boxes have to be filled before the modal loop starts, and this call
    // returns only when the dialog is done.
    ShowModal();
}

void DateRangeExportDialog::CancelBtnClick() { EndProgram(); }

void DateRangeExportDialog::FormClose(forms::CloseAction&) { EndProgram(); }

DateRange DateRangeExportDialog::Dates() const
{
    DateRange range;
    // The begin date is converted first, so when both boxes are wrong the error names the begin
    // date.
    range.begin = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Begin Date"),
                                               [this] { return text::StrToDate(deBeginDate->text()); });
    range.end = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid End Date"),
                                             [this] { return text::StrToDate(deEndDate->text()); });
    return range;
}

bool DateRangeExportDialog::CheckedDates(DateRange& range)
{
    // The caller's range is overwritten even when the answer is false, so it may be used only
    // after true; if a conversion throws, it keeps its old value.
    range = Dates();
    if (range.end < range.begin) {
        forms::ShowMessageBox(this, QStringLiteral("End Date Prior To Begin Date"), QStringLiteral("Invalid"),
                              forms::Buttons::Ok);
        return false;
    }
    return true;
}

} // namespace interfaces
