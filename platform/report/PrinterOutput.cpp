#include "platform/report/PrinterOutput.h"

#include "platform/printing/PrinterSetup.h"
#include "platform/report/PageOutput.h"
#include "platform/text/Exception.h"

#include <QPrinter>

#include <algorithm>

namespace report {

void PrintDocument(const Document& document, QPrinter& printer, const QString& jobTitle,
                   const std::function<void(int)>& onPage)
{
    // The printer is the program's, as Printer Setup left it: printing takes
    // its paper and gives back its layout afterwards, so the next print finds
    // the same setup.
    struct LayoutBack {
        QPrinter& printer;
        QPageLayout layout;
        bool fullPage;
        ~LayoutBack()
        {
            printer.setFullPage(fullPage);
            printer.setPageLayout(layout);
        }
    } layoutBack{printer, printer.pageLayout(), printer.fullPage()};
    const QPageSize paper = layoutBack.layout.pageSize();

    // A printer that cannot make copies itself (a PDF file) is given each copy.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    Document copied;
    const Document* printed = &document;
    if (copies > 1 && document.PageCount() > 0) {
        for (int c = 0; c < copies; ++c)
            copied.pages.insert(copied.pages.end(), document.pages.begin(), document.pages.end());
        printed = &copied;
    }
    const int count = std::max(1, document.PageCount());
    std::function<void(int)> eachPage;
    if (onPage)
        eachPage = [&onPage, count](int page) { onPage((page - 1) % count + 1); };

    printer.setDocName(jobTitle);
    printer.setFullPage(true);
    try {
        PaintPages(*printed, printer, [&printer, &paper](const Page& page) {
            // The page's own orientation on the printer's paper; the page's
            // primitives carry the margins, so the layout has none.
            QPageLayout layout(paper, PageLayoutFor(page).orientation(), QMarginsF(0, 0, 0, 0));
            layout.setMode(QPageLayout::FullPageMode);
            return printer.setPageLayout(layout);
        }, eachPage);
    } catch (const text::Exception&) {
        throw text::Exception(printing::CannotPrint(printer));
    }
}

} // namespace report
