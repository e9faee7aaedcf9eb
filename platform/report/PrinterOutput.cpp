#include "platform/report/PrinterOutput.h"

#include "platform/report/PageOutput.h"
#include "platform/text/Exception.h"

#include <QPrinter>

namespace report {

void PrintDocument(const Document& document, QPrinter& printer, const QString& jobTitle,
                   const std::function<void(int)>& onPage)
{
    printer.setDocName(jobTitle);
    printer.setFullPage(true);
    try {
        PaintPages(document, printer, [&printer](const Page& page) {
            return printer.setPageLayout(PageLayoutFor(page));
        }, onPage);
    } catch (const text::Exception&) {
        const QString name = printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
        throw text::Exception(QStringLiteral("Cannot print on %1").arg(name.isEmpty() ? QStringLiteral("the printer") : name));
    }
}

} // namespace report
