#include "platform/report/PdfOutput.h"

#include "platform/report/PageOutput.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfJpegImages.h"
#include "platform/report/Report.h"
#include "platform/text/Exception.h"
#include "platform/text/PrivateFiles.h"

#include <QFileInfo>

#include <cerrno>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

namespace report {

namespace {

// The quality of the JPEG images in our PDFs; Qt's own choice is not ours to set.
constexpr int kPdfOutputJpegQuality = 90;
constexpr int kPdfOutputDpi = 300;

// Why a file could not be written: its own error text, or the system's where
// Qt has none ("Unknown error" after a full disk).
QString WriteFailure(const QFileDevice& file)
{
    const int systemError = errno;
    const QString own = file.errorString();
    if (!own.isEmpty() && own != QStringLiteral("Unknown error"))
        return own;
    return systemError != 0 ? qt_error_string(systemError) : QStringLiteral("it could not be written whole");
}

} // namespace

PdfSink::PdfSink(const QString& fileName, const QString& title, std::function<void(int)> onPage)
    : fileName_(fileName), title_(title), onPage_(std::move(onPage)), file_(std::make_unique<QSaveFile>(fileName))
{
    if (!file_->open(QIODevice::WriteOnly))
        Fail(file_->errorString());
    text::MakePrivate(*file_);
    // Beside the file, so it lies on the same disk and a full one fails here.
    const QFileInfo target(fileName);
    drawn_ = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                              + QStringLiteral(".XXXXXX"));
    if (!drawn_->open())
        Fail(drawn_->errorString());
    text::MakePrivate(*drawn_);
}

PdfSink::~PdfSink()
{
    // Unfinished: the temporary file goes, the file named is left as it was.
    if (painter_ && painter_->isActive())
        painter_->end();
    if (file_)
        file_->cancelWriting();
}

void PdfSink::Fail(const QString& reason) const
{
    throw text::Exception(QStringLiteral("Cannot write the PDF file %1: %2").arg(fileName_, reason));
}

void PdfSink::TakePage(const Page& page, int)
{
    ++pages_;
    if (!writer_) {
        writer_ = std::make_unique<QPdfWriter>(drawn_.get());
        writer_->setTitle(title_);
        writer_->setCreator(QStringLiteral("ReportPrinter"));
        writer_->setResolution(kPdfOutputDpi);
        writer_->setPageLayout(PageLayoutFor(page));
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(writer_.get()))
            Fail(QStringLiteral("the PDF writer cannot start"));
    } else {
        writer_->setPageLayout(PageLayoutFor(page));
        writer_->newPage();
    }
    if (onPage_)
        onPage_(pages_);
    for (const Primitive& p : page.primitives)
        if (p.kind == PrimitiveKind::Image && !p.image.isNull() && !imageKeys_.contains(p.image.cacheKey())) {
            imageKeys_.insert(p.image.cacheKey());
            images_.push_back(p.image);
        }
    PaintPage(*painter_, page, writer_->logicalDpiX() / 25.4);
    if (drawn_->error() != QFileDevice::NoError)
        Fail(WriteFailure(*drawn_));
}

void PdfSink::Finish()
{
    if (pages_ == 0)
        throw text::Exception(QStringLiteral("The report has no pages; %1 was not written").arg(fileName_));
    painter_->end();
    writer_.reset(); // the writer ends the file as it goes
    if (!drawn_->isOpen() && !drawn_->open())
        Fail(drawn_->errorString());
    if (drawn_->error() != QFileDevice::NoError || !drawn_->flush())
        Fail(WriteFailure(*drawn_));
    try {
        if (images_.empty()) {
            // No image to store again: the file is copied as Qt wrote it.
            drawn_->seek(0);
            constexpr qint64 kPiece = 1 << 20;
            for (QByteArray piece = drawn_->read(kPiece); !piece.isEmpty(); piece = drawn_->read(kPiece))
                if (file_->write(piece) != piece.size())
                    Fail(WriteFailure(*file_));
        } else {
            StoreImagesAsJpeg(*drawn_, *file_, images_, kPdfOutputJpegQuality);
        }
    } catch (const text::Exception& e) {
        if (e.Message().startsWith(QStringLiteral("Cannot write the PDF file")))
            throw;
        Fail(e.Message());
    }
    if (!file_->commit())
        Fail(WriteFailure(*file_));
    file_.reset();
}

void WritePdf(const Document& document, const QString& fileName, const std::function<void(int)>& onPage)
{
    if (document.PageCount() == 0)
        throw text::Exception(QStringLiteral("The report has no pages; %1 was not written").arg(fileName));
    PdfSink sink(fileName, document.title, onPage);
    for (int i = 0; i < document.PageCount(); ++i)
        sink.TakePage(document.pages[size_t(i)], i + 1);
    sink.Finish();
}

int WritePdf(Report& report, const QString& fileName, const std::function<void(int)>& onPage,
             const std::function<void(int)>& onLayoutPage)
{
    PdfSink sink(fileName, report.title, onPage);
    const int pages = report.Render(sink, onLayoutPage);
    if (pages > 0)
        sink.Finish();
    return pages;
}

} // namespace report
