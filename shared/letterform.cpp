/*
 * Prints letters, one for each row of a data set, on a report of its own beside the one the base
 * form owns. Text and data fields go onto the detail band through helpers that return the top of
 * the next line, so calls chain down the page. SetLetterDataSet must come before PrepareLetter or
 * PreviewLetter, as it gives the report its rows.
 */
#include "shared/letterform.h"

#include "platform/forms/Application.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataSetCursor.h"
#include "platform/report/Preview.h"

namespace {

report::Font LetterFont()
{
    report::Font f;
    f.family = QStringLiteral("Times New Roman");
    f.pointSize = 11;
    return f;
}

} // namespace

TfmLetterForm::TfmLetterForm(forms::Application& app, QWidget* parent, const QString& name)
    : TfmReportForm(app, parent, name)
{
    qrLetter.page.SetMargins(19, 12.7, 19, 12.7);
    qrLetter.printIfEmpty = false;
    qbLetter.name = QStringLiteral("qbLetter");
    qbLetter.forceNewPage = true;
    qbLetter.height = 240;
    // Starts without a caption. SetLetterDate and LetterDate find the item by this name, so the
    // three must agree.
    qbLetter.Add(report::Item::Label(QStringLiteral("qlLetterDate"), {}, {0, 10, 100, kLine}))
        .WithFont(LetterFont());
}

TfmLetterForm::~TfmLetterForm() = default;

void TfmLetterForm::SetLetterDate(const QString& date)
{
    qrLetter.SetCaption(QStringLiteral("qlLetterDate"), date);
}

QString TfmLetterForm::LetterDate()
{
    const report::Item* item = qrLetter.FindItem(QStringLiteral("qlLetterDate"));
    return item ? item->caption : QString();
}

double TfmLetterForm::AddLetterLines(const QString& name, const QStringList& lines, double top, double left)
{
    // Names count from 1, positions from 0: three lines at top 30 land at 30, 35 and 40 mm, and 45
    // is returned. An empty list returns TOP unchanged.
    for (int i = 0; i < lines.size(); ++i)
        AddLetterLabel(name + QString::number(i + 1), lines.at(i), left, top + i * kLine);
    return top + lines.size() * kLine;
}

double TfmLetterForm::AddLetterLabel(const QString& name, const QString& caption, double left, double top,
                                     double width)
{
    qbLetter.Add(report::Item::Label(name, caption, {left, top, width, kLine})).WithFont(LetterFont());
    return top + kLine;
}

double TfmLetterForm::AddLetterField(const QString& name, const QString& field, double left, double top,
                                     double width, const QString& mask, report::Alignment alignment)
{
    qbLetter.Add(report::Item::DataText(name, field, {left, top, width, kLine}, mask, alignment))
        .WithFont(LetterFont());
    return top + kLine;
}

void TfmLetterForm::SetLetterDataSet(db::DataSet& dataSet)
{
    // The report walks it start to end: its rows are not held whole, nor
    // the pages they come from.
    dataSet.SetForwardOnly(true);
    HoldReportPass(dataSet);
    // The form owns the cursor and the report gets a bare pointer to it.
    letterCursor_ = std::make_unique<report::DataSetCursor>(dataSet);
    qrLetter.SetCursor(letterCursor_.get());
}

report::Document TfmLetterForm::PrepareLetter()
{
    return qrLetter.Prepare();
}

void TfmLetterForm::PreviewLetter()
{
    // A result of 0 means there were no pages; the message falls back on the base form's title
    // when the letter has none.
    if (report::Preview::ShowModal(qrLetter, this, &App().Printer()) == 0)
        reports::SayNothingToPrint(this, qrLetter.title.isEmpty() ? ReportTitle() : qrLetter.title);
}
