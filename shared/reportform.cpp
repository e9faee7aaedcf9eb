#include "shared/reportform.h"

#include "platform/forms/Application.h"
#include "platform/report/DataSetCursor.h"
#include "platform/report/Preview.h"
#include "platform/report/PrinterOutput.h"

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
    qbPageHeader.height = DesignPixels(80);
    qbColumnHeader.name = QStringLiteral("qbColumnHeader");
    qbColumnHeader.height = DesignPixels(41);
    qbDetail.name = QStringLiteral("qbDetail");
    qbDetail.height = DesignPixels(41);
    qbSummary.name = QStringLiteral("qbSummary");
    qbSummary.height = DesignPixels(41);

    // The title area: product and title at the left, date and time of printing at the right.
    using Kind = report::SystemDataKind;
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
        const QString caption = h.caption ? QLatin1String(h.caption) : app.Title;
        qbPageHeader.Add(h.system ? report::Item::SystemData(name, h.kind, at)
                                  : report::Item::Label(name, caption, at))
            .WithFont(HeaderFont());
    }
}

TfmReportForm::~TfmReportForm() = default;

void TfmReportForm::SetDataSet(db::DataSet& dataSet)
{
    cursor_ = std::make_unique<report::DataSetCursor>(dataSet);
    qrAnyReport.SetCursor(cursor_.get());
}

report::Document TfmReportForm::Prepare()
{
    return qrAnyReport.Prepare();
}

void TfmReportForm::Preview()
{
    const report::Document doc = Prepare();
    if (doc.PageCount() == 0) return;
    report::Preview::ShowModal(doc, this, &App().Printer());
}

void TfmReportForm::Print()
{
    const report::Document doc = Prepare();
    if (doc.PageCount() == 0) return;
    report::PrintDocument(doc, App().Printer());
}
