/*
 * Lays out and runs a columnar report: the constructor fills the page header, AddColumns places
 * headings and detail fields, and AddTotals sets figures under those columns. AddColumns must run
 * before AddTotals, which looks its positions up in the columns kept from it. SetDataSet connects
 * the rows, after which Prepare returns the finished document, Preview shows it and Print sends it
 * to the application's printer. Positions are given in design pixels and turned into millimetres
 * on the way to the report.
 */
#include "shared/reportform.h"

#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "platform/printing/PrinterSetup.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataSetCursor.h"
#include "platform/report/Preview.h"
#include "platform/report/PrinterOutput.h"
#include "platform/text/Dates.h"
#include "platform/text/Exception.h"

#include <algorithm>

#include <QFont>

namespace {

report::Font HeaderFont()
{
    report::Font f;
    f.family = QStringLiteral("Times New Roman");
    f.pointSize = 12;
    f.bold = true;
    return f;
}

// One line of the title area at design pixels (left, top).
report::MmRect HeaderLine(double left, double top)
{
    // Width 0 lets the text set its own width; the height of 19 pixels is about 5 mm.
    return {DesignPixels(left), DesignPixels(top), 0, DesignPixels(19)};
}

} // namespace

TfmReportForm::TfmReportForm(forms::Application& app, QWidget* parent, const QString& name)
    : TfmAnyform(app, parent, name)
{
    SetCaption(QStringLiteral("Report Form"));
    setFont(QFont(QStringLiteral("Arial")));

    qrAnyReport.page.SetMargins(12.7, 12.7, 12.7, 12.7);
    qrAnyReport.page.orientation = report::Orientation::Portrait;
    qrAnyReport.printIfEmpty = false;
    qrAnyReport.headerOnFirstPage = true;
    qrAnyReport.footerOnLastPage = true;

    qbPageHeader.name = QStringLiteral("qbPageHeader");
    // Room for three title lines: they start at 4, 26 and 48 pixels, and the last ends at 67.
    qbPageHeader.height = DesignPixels(80);
    qbColumnHeader.name = QStringLiteral("qbColumnHeader");
    qbColumnHeader.height = DesignPixels(41);
    qbDetail.name = QStringLiteral("qbDetail");
    qbDetail.height = DesignPixels(41);
    qbSummary.name = QStringLiteral("qbSummary");
    qbSummary.height = DesignPixels(41);

    // The title area: product and title at the left, date and time of printing at the right.
    using Kind = report::SystemDataKind;
    // For an entry with system false, kind is only a filler and the caption is printed; with
    // system true the report supplies the text from kind.
    struct HeaderItem { const char* name; const char* caption; Kind kind; bool system; double left, top; };
    const HeaderItem header[] = {
        {"QRLabel1", nullptr, Kind::ReportTitle, false, 200, 4},
        {"qlReportTitle", nullptr, Kind::ReportTitle, true, 200, 26},
        {"QRLabel2", "Date:", Kind::Date, false, 620, 26},
        {"qsPrintDate", nullptr, Kind::Date, true, 670, 26},
        {"QRLabel3", "Time:", Kind::Time, false, 620, 48},
        {"qsPrintTime", nullptr, Kind::Time, true, 670, 48},
    };
    for (const HeaderItem& h : header) {
        const QString name = QLatin1String(h.name);
        const report::MmRect at = HeaderLine(h.left, h.top);
        // A null caption stands for the application's title. System entries get it too, but it
        // goes unused there.
        const QString caption = h.caption ? QLatin1String(h.caption) : app.Title;
        qbPageHeader.Add(h.system ? report::Item::SystemData(name, h.kind, at)
                                  : report::Item::Label(name, caption, at))
            .WithFont(HeaderFont());
    }
}

TfmReportForm::~TfmReportForm() = default;

void TfmReportForm::SetReportCriteria(const QString& criteria)
{
    const QString name = QStringLiteral("qlReportCriteria");
    // The label is added once and later calls change only its caption, so repeated calls don't
    // stack labels on the same spot.
    if (!qrAnyReport.FindItem(name))
        qbPageHeader.Add(report::Item::Label(name, {}, HeaderLine(200, 48))).WithFont(HeaderFont());
    qrAnyReport.SetCaption(name, criteria);
}

report::Item& TfmReportForm::AddHeaderLabel(const QString& name, const QString& caption, double left, double top)
{
    return qbPageHeader.Add(report::Item::Label(name, caption, HeaderLine(left, top))).WithFont(HeaderFont());
}

QString TfmReportForm::ReportCriteria()
{
    const report::Item* item = qrAnyReport.FindItem(QStringLiteral("qlReportCriteria"));
    // Empty when no criteria were ever set, since the label doesn't exist until then.
    return item ? item->caption : QString();
}

// Can be called more than once: the columns add up, and the heading band grows but doesn't shrink.
// Each call sets the detail height again, so a form with a taller detail line must set its height
// after the last call.
void TfmReportForm::AddColumns(const std::vector<reports::Column>& columns)
{
    constexpr double line = 14;  // design pixels per heading line
    int lines = 0;
    for (const reports::Column& c : columns) {
        for (int i = 0; i < c.heading.size(); ++i)
            if (!c.heading.at(i).isEmpty())  // an empty line keeps the lines below in place
                qbColumnHeader.Add(report::Item::Label(
                QStringLiteral("qlHead%1%2").arg(c.field).arg(i + 1), c.heading.at(i),
                {DesignPixels(c.left), DesignPixels(4 + i * line), DesignPixels(c.width), DesignPixels(line)},
                c.alignment)).Bold();
        // Empty heading lines count too, as they take up space above or below the printed ones.
        lines = std::max(lines, int(c.heading.size()));
        // A column without a field gets its heading but prints nothing on the detail line.
        if (!c.field.isEmpty())
            qbDetail.Add(report::Item::DataText(QStringLiteral("qt") + c.field, c.field,
                                                {DesignPixels(c.left), 0, DesignPixels(c.width), DesignPixels(16)},
                                                c.mask, c.alignment));
        // Kept for AddTotals, which takes the left edge, width and alignment from here.
        columns_.push_back(c);
    }
    // Two heading lines need 8 + 2 * 14 = 36 pixels, so the preset 41 stays; three need 50 and
    // deepen the band.
    qbColumnHeader.height = std::max(qbColumnHeader.height, DesignPixels(8 + lines * line));
    qbDetail.height = DesignPixels(18);  // one line; a form with more lines sets its own
}

void TfmReportForm::AddTotals(report::Band& band, const QString& name, const QString& caption,
                              double captionLeft, const std::vector<reports::Total>& totals)
{
    // A band that holds lines already takes this one below them.
    const double top = band.items.empty() ? DesignPixels(4) : band.height + DesignPixels(2);
    // The height is set from the line just placed, replacing the preset one. On an empty band the
    // first line starts at 4 pixels and leaves a height of 24; a second starts at 26 and leaves
    // 46.
    band.height = top + DesignPixels(20);
    if (!caption.isEmpty())
        band.Add(report::Item::Label(QStringLiteral("ql") + name, caption,
                                     {DesignPixels(captionLeft), top, 0, DesignPixels(16)}))
            .Bold();
    int number = 0;
    for (const reports::Total& t : totals) {
        ++number;
        // The first column with this field wins if several print the same one.
        auto at = std::find_if(columns_.begin(), columns_.end(),
                               [&](const reports::Column& c) { return c.field == t.field; });
        // A total for a field that was not given to AddColumns has no position, so it stops with
        // an exception naming the form and the field.
        if (at == columns_.end())
            throw text::Exception(QStringLiteral("The report %1 has no column %2").arg(objectName(), t.field));
        band.Add(report::Item::Expression(QStringLiteral("qe%1%2").arg(name).arg(number), t.expression,
                                          {DesignPixels(at->left), top, DesignPixels(at->width),
                                           DesignPixels(16)},
                                          t.mask, at->alignment));
    }
}

namespace reports {

QString RangeCriteria(const QDate& begin, const QDate& end)
{
    return QStringLiteral("From    ") + text::DateToStr(begin) + QStringLiteral("    To    ") +
           text::DateToStr(end);
}

void SayNothingToPrint(QWidget* parent, const QString& title)
{
    forms::ShowMessageBox(parent, QStringLiteral("Nothing to print"), title);
}

QString ShortRangeCriteria(const QDate& begin, const QDate& end)
{
    return QStringLiteral("From ") + text::DateToStr(begin) + QStringLiteral(" To ") +
           text::DateToStr(end);
}

} // namespace reports

void TfmReportForm::HoldReportPass(db::DataSet& dataSet)
{
    // The hold sits in a member, so it lasts until the form is destroyed and not just for one
    // Prepare or Preview.
    passes_.Hold(dataSet.GetDatabase());
}

void TfmReportForm::SetDataSet(db::DataSet& dataSet)
{
    // The report walks it start to end: its rows are not held whole, nor
    // the pages they come from.
    dataSet.SetForwardOnly(true);
    HoldReportPass(dataSet);
    // The form keeps the cursor alive because the report is handed only a pointer. The data set
    // itself is held by reference, not owned.
    cursor_ = std::make_unique<report::DataSetCursor>(dataSet);
    qrAnyReport.SetCursor(cursor_.get());
}

report::Document TfmReportForm::Prepare()
{
    return qrAnyReport.Prepare();
}

void TfmReportForm::Preview()
{
    // The preview's result tells whether there was anything to show; 0 brings the message instead.
    if (report::Preview::ShowModal(qrAnyReport, this, &App().Printer()) == 0)
        reports::SayNothingToPrint(this, ReportTitle());
}

void TfmReportForm::Print()
{
    QPrinter& printer = App().Printer();
    // With no usable printer yet, Printer Setup on it (its choice stays the
    // program's; Cancel prints nothing and says nothing), but an empty report
    // says so before any printer is asked for.
    if (!printing::IsUsable(printer)) {
        // Checked only on this path. With a usable printer, the page count returned by PrintReport
        // below answers the same question without asking twice.
        if (!report::HasPages(qrAnyReport)) {
            reports::SayNothingToPrint(this, ReportTitle());
            return;
        }
        // False means the user left without a usable printer, so the method ends without a
        // message.
        if (!printing::EnsureUsable(printer, this))
            return;
    }
    // Laid out straight onto the printer; a report without pages starts no job.
    if (report::PrintReport(qrAnyReport, printer) == 0)
        reports::SayNothingToPrint(this, ReportTitle());
}
