#include "platform/report/PdfOutput.h"

#include "platform/report/PageOutput.h"
#include "platform/text/Exception.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

void WritePdf(const Document& document, const QString& fileName, const std::function<void(int)>& onPage)
{
    if (document.PageCount() == 0)
        throw text::Exception(QStringLiteral("The report has no pages; %1 was not written").arg(fileName));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw text::Exception(QStringLiteral("Cannot write the PDF file %1: %2").arg(fileName, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("ReportPrinter"));
        writer.setResolution(300);
        PaintPages(document, writer, [&writer](const Page& page) {
            return writer.setPageLayout(PageLayoutFor(page));
        }, onPage);
    }
    if (!file.commit())
        throw text::Exception(QStringLiteral("Cannot write the PDF file %1: %2").arg(fileName, file.errorString()));
}

} // namespace report
