#pragma once
// TfmReportForm: the frame every report form, inquiry view and table listing
// prints in. It owns the report qrAnyReport (letter, portrait, half-inch
// margins, nothing printed for an empty data set) with its four bands, and a
// page header carrying the product name, the report title and the date and
// time of printing. Heirs put their columns on qbColumnHeader, one row on
// qbDetail and totals on qbSummary.
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "shared/anyform.h"

#include <memory>

namespace db { class DataSet; }
namespace report { class DataSetCursor; }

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

    // The rows the report prints: the form's main query (or table). The form
    // keeps the cursor over it; the data set must outlive the form's reports.
    void SetDataSet(db::DataSet& dataSet);

    // Lays the report out over its data set (opened when it is closed).
    report::Document Prepare();
    // The engine's modal print preview, from which the user pages, zooms and
    // prints (on the application's printer). A report without pages shows
    // nothing, as it prints nothing.
    void Preview();
    // Straight to the application's printer; nothing for a report without pages.
    void Print();

private:
    std::unique_ptr<report::DataSetCursor> cursor_;
};
