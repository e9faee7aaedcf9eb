#pragma once
// Prints a report on a printer, page by page as it is laid out.
#include "platform/report/PageSink.h"

#include <QPageLayout>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace report {

class Report;

inline const char* const kDefaultJobTitle = "ReportPrinter Report";

// The page sink of a printer: each page is painted on the printer as it
// comes, in its own orientation on the printer's paper, and dropped. The job
// starts with the first page, so no page starts no job. The printer's page
// layout is given back when the sink goes, so Printer Setup's choice holds
// for the next print. Throws text::Exception "Cannot print on <queue or
// file>: <reason>" when the printer cannot start or fails part-way (naming
// the page reached).
class PrinterSink : public PageSink {
public:
    PrinterSink(QPrinter& printer, const QString& jobTitle, std::function<void(int page)> onPage = {});
    ~PrinterSink() override;
    void TakePage(const Page& page, int number) override;
    // Ends the job; throws when the printer reports a failure.
    void Finish();
    int PagesPrinted() const { return printed_; }

private:
    [[noreturn]] void Fail(const QString& reason) const;

    QPrinter& printer_;
    QString jobTitle_;
    std::function<void(int)> onPage_;
    QPageLayout layoutBefore_;
    bool fullPageBefore_;
    std::unique_ptr<QPainter> painter_;
    int printed_ = 0;
};

// The name a printer is known by in messages: its queue, else its output file.
QString PrinterName(const QPrinter& printer);

// Prints every page of the document on the printer as it is set up (printer,
// copies, paper), under the job title, as many copies as the printer's copy
// count (printed one after the other where the printer cannot make copies
// itself, as a PDF file). onPage is told each page number (of the document)
// before that page is printed.
void PrintDocument(const Document& document, QPrinter& printer,
                   const QString& jobTitle = QString::fromLatin1(kDefaultJobTitle),
                   const std::function<void(int page)>& onPage = {});
// Lays the report out straight onto the printer, one page held at a time.
// Where the printer cannot make copies, the layout runs again for each copy,
// over the same rows, with the same print date and time. Returns the pages
// of one copy; with none, no job is started. onLayoutPage is told each page
// number as that page begins, onPage before it is printed.
// Whether REPORT lays out at least one page: a pass that stops at the
// first page and keeps none.
bool HasPages(Report& report);

int PrintReport(Report& report, QPrinter& printer, const QString& jobTitle = QString::fromLatin1(kDefaultJobTitle),
                const std::function<void(int page)>& onPage = {},
                const std::function<void(int page)>& onLayoutPage = {});

} // namespace report
