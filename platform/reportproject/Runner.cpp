#include "platform/reportproject/Runner.h"

#include "platform/printing/PrinterSetup.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Preview.h"
#include "platform/report/PrinterOutput.h"
#include "platform/reportproject/ReportStatus.h"
#include "platform/text/Exception.h"

#include <QApplication>
#include <QPrinter>

namespace rave {

Runner::Runner(Project& project) : project_(project) {}

Runner::~Runner() = default;

void Runner::SetConnection(const QString& name, report::Cursor* cursor)
{
    if (cursor)
        connections_.insert(name.toLower(), cursor);
    else
        connections_.remove(name.toLower());
}

QStringList Runner::ConnectionNames() const { return connections_.keys(); }

void Runner::SetOutput(Destination destination, const QString& fileName)
{
    output_.destination = destination;
    output_.fileName = fileName;
    showOptions_ = false;
}

QPrinter& Runner::Printer()
{
    if (sharedPrinter_)
        return *sharedPrinter_;
    if (!printer_)
        printer_ = printing::NewProgramPrinter();
    return *printer_;
}

report::Cursor* Runner::Connection(const QString& name, const QString& reportName) const
{
    if (name.isEmpty())
        throw text::Exception(QStringLiteral("The report \"%1\" names no data connection").arg(reportName));
    report::Cursor* cursor = connections_.value(name.toLower());
    if (!cursor)
        throw text::Exception(
            QStringLiteral("The data connection %1 of the report \"%2\" is not available").arg(name, reportName));
    return cursor;
}

report::Report Runner::Connected(const QString& reportName) const
{
    report::Report layout = project_.ReportByName(reportName).layout;
    layout.SetCursor(Connection(layout.dataName, reportName));
    for (report::SubDetail& sub : layout.subDetails)
        sub.cursor = Connection(sub.dataName, reportName);
    return layout;
}

int Runner::Render(const QString& reportName, report::PageSink& sink)
{
    report::Report layout = Connected(reportName);
    return layout.Render(sink);
}

report::Document Runner::Prepare(const QString& reportName)
{
    report::Report layout = Connected(reportName);
    return layout.Prepare([this](int page) { Status(StatusText(kGeneratingPage, page)); });
}

void Runner::Status(const QString& text)
{
    if (status_)
        status_->SetText(text);
    if (OnStatus)
        OnStatus(text);
}

bool Runner::Execute(const QString& reportName)
{
    project_.ReportByName(reportName); // an unknown name fails before any dialog
    nothingToPrint_ = false;
    if (showOptions_ && !OutputOptions::Ask(output_, parent_))
        return false;

    // The status window lives only while this report runs.
    std::unique_ptr<ReportStatus> window;
    if (showStatus_ && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        window = std::make_unique<ReportStatus>(parent_);
        window->show();
    }
    status_ = window.get();
    struct Detach {
        ReportStatus*& status;
        ~Detach() { status = nullptr; }
    } detach{status_};

    // Each output lays the report out page by page and holds one page at a time.
    report::Report layout = Connected(reportName);
    auto printingPage = [this](int page) { Status(StatusText(kPrintingPage, page)); };
    auto generating = [this](int page) { Status(StatusText(kGeneratingPage, page)); };
    int pages = 0;
    switch (output_.destination) {
    case Destination::Preview: {
        window.reset();
        status_ = nullptr;
        // Printing from the preview goes where the printer destination would.
        pages = report::Preview::ShowModal(layout, parent_, &Printer());
        break;
    }
    case Destination::Printer: {
        // No usable printer yet (no queue, no file): Printer Setup on it, and
        // the choice stays; Cancel outputs nothing and says nothing.
        // An empty report says so before any printer is asked for.
        QPrinter& printer = Printer();
        if (!printing::IsUsable(printer)) {
            if (!report::HasPages(layout)) {
                nothingToPrint_ = true;
                return false;
            }
            if (!printing::EnsureUsable(printer, parent_))
                return false;
        }
        // The copies hold for this run: a shared printer keeps its own for
        // the program's other prints.
        struct CopiesBack {
            QPrinter& printer;
            int copies;
            ~CopiesBack() { printer.setCopyCount(copies); }
        } copiesBack{printer, printer.copyCount()};
        printer.setCopyCount(output_.copies);
        pages = report::PrintReport(layout, printer, QString::fromLatin1(report::kDefaultJobTitle), printingPage, generating);
        break;
    }
    case Destination::PdfFile:
        if (output_.fileName.isEmpty())
            throw text::Exception(QStringLiteral("No PDF file is named for the report \"%1\"").arg(reportName));
        pages = report::WritePdf(layout, output_.fileName, printingPage, generating);
        break;
    }
    if (pages == 0) {
        nothingToPrint_ = true;
        return false;
    }
    return true;
}

} // namespace rave
