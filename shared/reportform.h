#pragma once
// TfmReportForm: the frame every report form, inquiry view and table listing
// prints in. It owns the report qrAnyReport (letter, portrait, half-inch
// margins, nothing printed for an empty data set) with its four bands, and a
// page header carrying the product name, the report title and the date and
// time of printing. Heirs put their columns on qbColumnHeader, one row on
// qbDetail and totals on qbSummary.
#include "platform/db/Database.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "shared/anyform.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <vector>

namespace db { class DataSet; }
namespace report { class DataSetCursor; }

namespace reports {
// The criteria lines of the date-range reports, dates as "mm/dd/yyyy":
// "From    " + begin + "    To    " + end, and the short one "From " + begin + " To " + end.
QString RangeCriteria(const QDate& begin, const QDate& end);
QString ShortRangeCriteria(const QDate& begin, const QDate& end);
// What a report or letter without pages tells the clerk, in place of a
// preview, a printer job or a file: "Nothing to print", captioned TITLE.
void SayNothingToPrint(QWidget* parent, const QString& title);

// One column of a report form: its heading of stacked lines (top first) on
// the column header (an empty line leaves its place free) and the field it
// prints on the detail line. Positions
// in design pixels; a width of 0 is as wide as the text.
struct Column {
    QString field;
    QStringList heading;
    double left = 0;
    double width = 0;
    QString mask;
    report::Alignment alignment = report::Alignment::Left;
};

// A figure of a total line: an expression ("SUM(PRINCIPAL$)") printed under
// the column of FIELD, with its own mask.
struct Total {
    QString expression;
    QString field;
    QString mask;
};

// The sums of a journal row's four amounts (total, principal, interest, late
// charge), each under its column with MASK: the totals of the journal reports.
inline std::vector<Total> JournalAmountSums(const char* mask)
{
    return {{"SUM(TOTALAMOUNT$)", "TOTALAMOUNT$", mask},
            {"SUM(PRINCIPAL$)", "PRINCIPAL$", mask},
            {"SUM(INTEREST$)", "INTEREST$", mask},
            {"SUM(LATECHARGE$)", "LATECHARGE$", mask}};
}
} // namespace reports

// Design positions of the report forms were given in screen pixels at 96 per
// inch; the report engine works in millimetres.
constexpr double DesignPixels(double pixels) { return pixels * 25.4 / 96.0; }

class TfmReportForm : public TfmAnyform {
    Q_OBJECT
public:
    explicit TfmReportForm(forms::Application& app, QWidget* parent = nullptr,
                           const QString& name = QStringLiteral("fmReportForm"));
    ~TfmReportForm() override;

    report::Report qrAnyReport;
    report::Band& qbPageHeader = qrAnyReport.pageHeader;
    report::Band& qbColumnHeader = qrAnyReport.columnHeader;
    report::Band& qbDetail = qrAnyReport.detail;
    report::Band& qbSummary = qrAnyReport.summary;

    // What qlReportTitle prints (the report's ReportTitle).
    void SetReportTitle(const QString& title) { qrAnyReport.title = title; }
    QString ReportTitle() const { return qrAnyReport.title; }

    // The criteria label qlReportCriteria on the line below the title, made
    // the first time a caption is set (set in code before the preview).
    void SetReportCriteria(const QString& criteria);
    // A label NAME of the title area at design pixels (LEFT, TOP), in the
    // title's type; its caption can be set later (qrAnyReport.SetCaption).
    report::Item& AddHeaderLabel(const QString& name, const QString& caption, double left, double top);
    QString ReportCriteria();

    // The columns' headings on qbColumnHeader and their fields on qbDetail
    // (items "qlHead" + field + line and "qt" + field): the header as deep as
    // the most lines, the detail one line.
    void AddColumns(const std::vector<reports::Column>& columns);
    // A total line on BAND: CAPTION at CAPTIONLEFT (design pixels), then each
    // figure under its column (items named NAME + the figure's number). On a
    // band that holds lines already, the line goes below them.
    void AddTotals(report::Band& band, const QString& name, const QString& caption,
                   double captionLeft, const std::vector<reports::Total>& totals);

    // The rows the report prints: the form's main query (or table). The form
    // keeps the cursor over it; the data set must outlive the form's reports.
    void SetDataSet(db::DataSet& dataSet);

    // Lays the report out over its data set (opened when it is closed).
    report::Document Prepare();
    // The engine's modal print preview, from which the user pages, zooms and
    // prints (on the application's printer). A report without pages shows
    // nothing, as it prints nothing.
    void Preview();
    // Straight to the application's printer (Printer Setup first when it is
    // no usable printer); nothing for a report without pages.
    void Print();

protected:
    // The report's pass over DATASET's database (db::ReportPass: its page
    // cache held small), from now until the form ends: a report form is made
    // for one run, its data set read forward only.
    void HoldReportPass(db::DataSet& dataSet);

private:
    db::ReportPasses passes_;
    std::unique_ptr<report::DataSetCursor> cursor_;
    std::vector<reports::Column> columns_;
};
