/*
 * Builds parameter dialogs line by line and passes the checked entry to the program through shared
 * variables. The Add methods place their controls at nextTop_ and move it down, so the order of
 * calls is the order on screen, and FitPanel has to follow the last of them. The date-range dialog
 * builds itself from a layout, then reads and checks both dates on OK. RetryEntry and
 * EntryCancelled tell the caller how the entry ended, and the results are stored only after the
 * checks have passed.
 */
#include "shared/ReportDialog.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/LabelledRows.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/RadioGroup.h"
#include "platform/text/Dates.h"
#include "shared/EntryRefusal.h"
#include "shared/ValidationExceptions.h"

#include <QGridLayout>
#include <QSize>
#include <algorithm>

namespace {

constexpr int kPanelWidth = 380;
constexpr int kLabelLeft = 16;
constexpr int kBoxLeft = 150;
// The least step from one labelled line to the next; taller rows take more.
constexpr int kLineHeight = 28;

} // namespace

TfmReportDialog::TfmReportDialog(forms::Application& app, MainVariables& vars,
                                 const QString& caption, QWidget* parent, const QString& name)
    : forms::Form(app, parent, name), vars_(vars)
{
    SetCaption(caption);
    Panel1 = new forms::Panel(this, QStringLiteral("Panel1"));
    Panel1->SetBevel(true);
    Panel1->setGeometry(8, 8, kPanelWidth, 40);
    OKBtn = new forms::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), forms::mrOk);
    OKBtn->SetDefault(true);
    CancelBtn = new forms::Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"),
                                  forms::mrCancel);
    CancelBtn->SetCancel(true);
    // A provisional size; FitPanel sets the final one once the lines are known.
    resize(kPanelWidth + 16, 100);
}

QString TfmReportDialog::TodayText() const
{
    return text::DateToStr(App().Clock.Today());
}

forms::Label* TfmReportDialog::AddHeading(const QString& text)
{
    auto* label = new forms::Label(Panel1, {}, text);
    // Leaves the same margin on both sides: 380 - 2 * 16 = 348 wide.
    label->setGeometry(kLabelLeft, nextTop_, kPanelWidth - 2 * kLabelLeft, 20);
    nextTop_ += kLineHeight;
    return label;
}

void TfmReportDialog::AddLabelledLine(const QString& caption, QWidget* box, const QString& hint)
{
    // One labelled row on a line of its own; its label column reaches to
    // where every line's box starts, so the boxes line up.
    auto* line = new QWidget(Panel1);
    forms::LabelledRows row(line);
    row.Grid()->setContentsMargins(0, 0, 0, 0);
    // 150 - 16 - 4 = 130, which leaves a gap of 4 before the box.
    row.SetLabelWidth(kBoxLeft - kLabelLeft - 4);
    // The box was created on Panel1; it moves to the line's widget so that the row's grid can
    // place it.
    box->setParent(line);
    row.Add({}, caption, {box}, hint);
    row.Finish();
    const QSize size = row.Size();
    // At least 348 wide, but wider when the box and its hint need more room.
    line->setGeometry(kLabelLeft, nextTop_, std::max(size.width(), kPanelWidth - 2 * kLabelLeft), size.height());
    // A row 22 high still moves on by 28; one 30 high moves on by 34, so tall rows do not overlap
    // the next line.
    nextTop_ += std::max(kLineHeight, size.height() + 4);
}

forms::Edit* TfmReportDialog::AddEdit(const QString& name, const QString& caption, int maxLength,
                                      const QString& hint)
{
    auto* edit = new forms::Edit(Panel1, name, maxLength);
    AddLabelledLine(caption, edit, hint);
    return edit;
}

forms::ComboBox* TfmReportDialog::AddComboBox(const QString& name, const QString& caption,
                                              const QStringList& items)
{
    auto* box = new forms::ComboBox(Panel1, name, forms::ComboStyle::DropDown, items);
    AddLabelledLine(caption, box, {});
    return box;
}

forms::Edit* TfmReportDialog::AddDateBox(const QString& name, const QString& caption)
{
    // Ten characters are just what mm/dd/yyyy takes.
    forms::Edit* edit = AddEdit(name, caption, 10, QStringLiteral("(mm/dd/yyyy)"));
    edit->SetText(TodayText());
    return edit;
}

forms::CheckBox* TfmReportDialog::AddCheckBox(const QString& name, const QString& caption,
                                              bool checked)
{
    auto* box = new forms::CheckBox(Panel1, name, caption);
    box->setGeometry(kLabelLeft, nextTop_, kPanelWidth - 2 * kLabelLeft, 22);
    box->SetChecked(checked);
    nextTop_ += kLineHeight;
    return box;
}

forms::RadioGroup* TfmReportDialog::AddReportOptions(const QStringList& items)
{
    return AddRadioGroup(QStringLiteral("rgReportOptions"), QStringLiteral("Report Options:"), items);
}

CodePickerLine TfmReportDialog::AddCodePicker(const QString& caption, const QString& boxName,
                                              const QString& listName, db::DataSet& codeTable,
                                              const QString& codeField, const QString& descriptionField)
{
    auto* label = new forms::Label(Panel1, {}, caption);
    label->setGeometry(kLabelLeft, nextTop_ + 3, kBoxLeft - kLabelLeft - 4, 20);
    CodePickerLine line;
    line.box = new forms::Edit(Panel1, boxName);
    line.box->SetReadOnly(true);
    line.box->setGeometry(kBoxLeft, nextTop_, 50, 24);
    line.list = new forms::ComboBox(Panel1, listName, forms::ComboStyle::DropDownList);
    // The list fills what is left of the line: 380 - 150 - 55 - 16 = 159.
    line.list->setGeometry(kBoxLeft + 55, nextTop_, kPanelWidth - kBoxLeft - 55 - kLabelLeft, 24);
    // Made last, because it takes both the box and the list.
    line.picker = new forms::CodePicker(line.box, line.list, codeTable, codeField, descriptionField);
    nextTop_ += kLineHeight + 2;
    return line;
}

forms::RadioGroup* TfmReportDialog::AddRadioGroup(const QString& name, const QString& caption,
                                                  const QStringList& items)
{
    auto* group = new forms::RadioGroup(Panel1, name, caption);
    group->SetItems(items);
    group->SetItemIndex(0);
    // 30 for the frame and caption and 24 for each item: three items give 102, and the next line
    // starts 110 further down.
    const int height = 30 + 24 * int(items.size());
    group->setGeometry(kLabelLeft, nextTop_, kPanelWidth - 2 * kLabelLeft, height);
    nextTop_ += height + 8;
    return group;
}

void TfmReportDialog::FitPanel()
{
    // The panel grows with its lines; the buttons sit below it at the right.
    const int panelHeight = Panel1->childrenRect().bottom() + 12;
    // The height comes from the lowest child, so a line added after this call would not be
    // counted. For a panel 200 high the buttons run from 216 to 242 and the form is 252 high.
    Panel1->setGeometry(8, 8, kPanelWidth, panelHeight);
    OKBtn->setGeometry(kPanelWidth - 172, panelHeight + 16, 80, 26);
    CancelBtn->setGeometry(kPanelWidth - 84, panelHeight + 16, 80, 26);
    resize(kPanelWidth + 16, panelHeight + 52);
}

void TfmReportDialog::Refuse(const QString& message)
{
    RefuseEntry(this, vars_.RetryEntry, message);
}

TfmDateRangeDialog::TfmDateRangeDialog(forms::Application& app, MainVariables& vars,
                                       DateRangeLayout layout, DateRangeChecks checks,
                                       QWidget* parent, const QString& name)
    : TfmReportDialog(app, vars, layout.caption, parent, name), checks_(std::move(checks))
{
    // The code table is dereferenced here, so a code line without one is not allowed.
    for (const CodeLineLayout& line : layout.codeLines)
        CodeLines.push_back(AddCodePicker(line.caption, line.boxName, line.listName, *line.codeTable,
                                          line.codeField, line.descriptionField));
    for (const QString& heading : layout.headings) AddHeading(heading);
    deBeginDate = AddDateBox(QStringLiteral("deBeginDate"), layout.beginCaption);
    deEndDate = AddDateBox(QStringLiteral("deEndDate"), layout.endCaption);
    // The optional controls stay null when the layout does not ask for them; OKBtnClick and
    // OptionSuffix test the pointers before use.
    if (!layout.reportOptions.isEmpty()) rgReportOptions = AddReportOptions(layout.reportOptions);
    if (!layout.emailCaption.isEmpty())
        EmailCheckBox = AddCheckBox(QStringLiteral("EmailCheckBox"), layout.emailCaption, false);
    if (!layout.printCaption.isEmpty())
        PrintCheckBox = AddCheckBox(QStringLiteral("PrintCheckBox"), layout.printCaption, true);

    FitPanel();

    OnCreate = [this] { FormCreate(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

void TfmDateRangeDialog::FormCreate()
{
    vars_.RetryEntry = 0;
    // Starts as cancelled, so the entry counts as given only once OK has been clicked.
    vars_.EntryCancelled = 1;
}

bool TfmDateRangeDialog::ReadDate(forms::Edit* box, const QString& message, QDate& date)
{
    // Text that is not a date leaves by an EInvalidDate exception and not by the false result, so
    // OKBtnClick is abandoned at this point with RetryEntry still 1.
    date = ConvertOrRaise<EInvalidDate>(message, [&] { return text::StrToDate(box->Text()); });
    const QDate today = App().Clock.Today();
    // Both comparisons are strict, so today itself passes either check. With NotAfter and today
    // the 15th, the 15th is accepted and the 16th refused.
    const bool refused = (checks_.today == DateRangeChecks::Today::NotAfter && date > today) ||
                         (checks_.today == DateRangeChecks::Today::NotBefore && date < today);
    if (refused) Refuse(message);
    return !refused;
}

void TfmDateRangeDialog::OKBtnClick()
{
    // Cleared before the checks, so a failed OK reads as an entry to retry and not as a cancel.
    vars_.EntryCancelled = 0;
    if (rgReportOptions) vars_.SortByBorrowerName = 0;
    // Until every check has passed the entry counts as failed, so a date that
    // does not convert brings the dialog back after the error box.
    vars_.RetryEntry = 1;

    // Read into locals, so a refused entry leaves BeginDate() and EndDate() at the last accepted
    // range.
    QDate begin;
    QDate end;
    // The first bad date ends the method, so with two bad dates this order decides which message
    // the user sees.
    if (checks_.endFirst) {
        if (!ReadDate(deEndDate, checks_.endMessage, end)) return;
        if (!ReadDate(deBeginDate, checks_.beginMessage, begin)) return;
    } else {
        if (!ReadDate(deBeginDate, checks_.beginMessage, begin)) return;
        if (!ReadDate(deEndDate, checks_.endMessage, end)) return;
    }
    if (checks_.checkOrder && end < begin) {
        Refuse(QStringLiteral("End Date Prior To Begin Date"));
        return;
    }

    // No check follows, so the entry is now accepted and its results can be stored together.
    vars_.RetryEntry = 0;
    begin_ = begin;
    end_ = end;
    if (checks_.storeRange) {
        vars_.RangeBeginDate = begin;
        vars_.RangeEndDate = end;
    }
    // "BN" and "DBN" both give 1; "DLN", "LN" and the empty suffix give 0.
    if (rgReportOptions) vars_.SortByBorrowerName = OptionSuffix().endsWith(QLatin1String("BN")) ? 1 : 0;
    if (EmailCheckBox) vars_.EmailRequested = EmailCheckBox->Checked() ? 1 : 0;
    if (PrintCheckBox) vars_.PrintAfterSave = PrintCheckBox->Checked() ? 1 : 0;
    // Called last, so the callback finds the dates, the flags and the shared variables already
    // set.
    if (OnAccepted) OnAccepted();
}

void TfmDateRangeDialog::CancelBtnClick()
{
    // Ends a retry left over from an earlier failed OK; without this the caller's loop would show
    // the dialog again.
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

QString TfmDateRangeDialog::OptionSuffix() const
{
    if (!rgReportOptions) return {};
    const int index = rgReportOptions->ItemIndex();
    // The number of items tells the two kinds of group apart. With four, index 1 gives "DBN";
    // value() returns an empty string for an index outside the list, such as -1 for no choice.
    if (rgReportOptions->Items().size() == 4) {
        static const QStringList four = {QStringLiteral("DLN"), QStringLiteral("DBN"),
                                         QStringLiteral("LN"), QStringLiteral("BN")};
        return four.value(index);
    }
    // Index 0, or no choice, gives the empty suffix.
    return index == 1 ? QStringLiteral("BN") : QString();
}
