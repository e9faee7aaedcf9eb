#include "platform/report/PdfOutput.h"

#include "platform/report/PageOutput.h"
#include "platform/report/PdfJpegImages.h"
#include "platform/text/Exception.h"
#include "platform/text/PrivateFiles.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

namespace {

// The quality of the JPEG images in our PDFs; Qt's own choice is not ours to set.
constexpr int kPdfOutputJpegQuality = 90;

// The images as PaintPage draws them, page by page.
std::vector<QImage> PdfOutputImages(const Document& document)
{
    std::vector<QImage> images;
    for (const Page& page : document.pages)
        for (const Primitive& p : page.primitives)
            if (p.kind == PrimitiveKind::Image && !p.image.isNull())
                images.push_back(p.image);
    return images;
}

} // namespace

void WritePdf(const Document& document, const QString& fileName, const std::function<void(int)>& onPage)
{
    if (document.PageCount() == 0)
        throw text::Exception(QStringLiteral("The report has no pages; %1 was not written").arg(fileName));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw text::Exception(QStringLiteral("Cannot write the PDF file %1: %2").arg(fileName, file.errorString()));
    text::MakePrivate(file);
    // Qt writes the document into memory; its images are then stored as our JPEG.
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&memory);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("ReportPrinter"));
        writer.setResolution(300);
        PaintPages(document, writer, [&writer](const Page& page) {
            return writer.setPageLayout(PageLayoutFor(page));
        }, onPage);
    }
    QByteArray pdf;
    try {
        pdf = StoreImagesAsJpeg(memory.data(), DistinctImages(PdfOutputImages(document)), kPdfOutputJpegQuality);
    } catch (const text::Exception& e) {
        throw text::Exception(QStringLiteral("Cannot write the PDF file %1: %2").arg(fileName, e.Message()));
    }
    if (file.write(pdf) != pdf.size() || !file.commit())
        throw text::Exception(QStringLiteral("Cannot write the PDF file %1: %2").arg(fileName, file.errorString()));
}

} // namespace report
