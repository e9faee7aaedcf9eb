#include "platform/report/PrinterOutput.h"

#include "platform/printing/PrinterSetup.h"
#include "platform/report/PageOutput.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/text/Exception.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace report {

QString PrinterName(const QPrinter& printer)
{
    const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return name.isEmpty() ? QStringLiteral("the printer") : name;
}

PrinterSink::PrinterSink(QPrinter& printer, const QString& jobTitle, std::function<void(int)> onPage)
    : printer_(printer), jobTitle_(jobTitle), onPage_(std::move(onPage)), layoutBefore_(printer.pageLayout()),
      fullPageBefore_(printer.fullPage())
{
}

PrinterSink::~PrinterSink()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    // The printer is the program's, as Printer Setup left it.
    printer_.setFullPage(fullPageBefore_);
    printer_.setPageLayout(layoutBefore_);
}

void PrinterSink::Fail(const QString& reason) const
{
    throw text::Exception(QStringLiteral("Cannot print on %1: %2").arg(PrinterName(printer_), reason));
}

void PrinterSink::TakePage(const Page& page, int number)
{
    // The page's own orientation on the printer's paper; the page's
    // primitives carry the margins, so the layout has none.
    QPageLayout layout(layoutBefore_.pageSize(), PageLayoutFor(page).orientation(), QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    if (!painter_) {
        printer_.setDocName(jobTitle_);
        printer_.setFullPage(true);
        printer_.setPageLayout(layout);
        painter_ = std::make_unique<QPainter>();
        // A printer that will not start says why: the file's folder, the queue.
        if (!painter_->begin(&printer_))
            throw text::Exception(printing::CannotPrint(printer_));
    } else {
        printer_.setPageLayout(layout);
        if (!printer_.newPage() || printer_.printerState() == QPrinter::Error)
            Fail(QStringLiteral("printing stopped at page %1").arg(printed_ + 1));
    }
    ++printed_;
    if (onPage_)
        onPage_(number);
    // The device's own resolution; the full-page layout puts (0,0) at the paper's corner.
    PaintPage(*painter_, page, printer_.logicalDpiX() / 25.4);
    if (printer_.printerState() == QPrinter::Error)
        Fail(QStringLiteral("printing stopped at page %1").arg(printed_));
}

void PrinterSink::Finish()
{
    if (!painter_)
        return;
    const bool ended = painter_->end();
    if (!ended || printer_.printerState() == QPrinter::Error)
        Fail(QStringLiteral("printing stopped at page %1").arg(printed_));
    // Qt's PDF file output does not report a failed write (a full disk): a
    // file written whole ends with its end-of-file mark.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
        QFile file(printer_.outputFileName());
        const qint64 size = file.size();
        QByteArray end;
        if (file.open(QIODevice::ReadOnly) && size > 0 && file.seek(std::max<qint64>(0, size - 32)))
            end = file.readAll();
        if (!end.contains("%%EOF"))
            Fail(QStringLiteral("the file was not written whole (%1 pages sent)").arg(printed_));
    }
}

namespace {

// A printer that cannot make copies itself (a PDF file) is given each copy.
int CopiesToPrint(const QPrinter& printer)
{
    return printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
}

} // namespace

void PrintDocument(const Document& document, QPrinter& printer, const QString& jobTitle,
                   const std::function<void(int)>& onPage)
{
    PrinterSink sink(printer, jobTitle, onPage);
    const int copies = CopiesToPrint(printer);
    for (int c = 0; c < copies; ++c)
        for (int i = 0; i < document.PageCount(); ++i)
            sink.TakePage(document.pages[size_t(i)], i + 1);
    sink.Finish();
}

bool HasPages(Report& report)
{
    struct FirstPage {};
    struct StopAtFirst : PageSink {
        void TakePage(const Page&, int) override { throw FirstPage{}; }
    } sink;
    try {
        report.Render(sink);
    } catch (const FirstPage&) {
        return true;
    }
    return false;
}

int PrintReport(Report& report, QPrinter& printer, const QString& jobTitle, const std::function<void(int)>& onPage,
                const std::function<void(int)>& onLayoutPage)
{
    // Every copy shows the same print date and time.
    struct WhenBack {
        Report& report;
        QDateTime before;
        ~WhenBack() { report.SetPrintDateTime(before); }
    } whenBack{report, report.PrintDateTime()};
    if (!whenBack.before.isValid())
        report.SetPrintDateTime(QDateTime::currentDateTime());
    PrinterSink sink(printer, jobTitle, onPage);
    const int copies = CopiesToPrint(printer);
    int pages = 0;
    for (int c = 0; c < copies; ++c) {
        pages = report.Render(sink, onLayoutPage);
        if (pages == 0)
            break;
    }
    sink.Finish();
    return pages;
}

} // namespace report
