#pragma once
// Writes a report to a PDF file, page by page as it is laid out.
#include "platform/report/PageSink.h"

#include <QImage>
#include <QSet>
#include <functional>
#include <memory>

class QPainter;
class QPdfWriter;
class QSaveFile;
class QTemporaryFile;

namespace report {

class Report;

// The page sink of a PDF file. Qt's writer draws each page into a temporary
// file beside the file named, at 300 dots per inch; Finish then copies it,
// object by object, into the file with its images stored as JPEG at quality
// 90, and replaces the file only then. Until Finish has succeeded the file
// named keeps what it held. Errors are text::Exception "Cannot write the PDF
// file <path>: <reason>".
class PdfSink : public PageSink {
public:
    // Fails at once when the file cannot be made there.
    PdfSink(const QString& fileName, const QString& title, std::function<void(int page)> onPage = {});
    ~PdfSink() override;
    void TakePage(const Page& page, int number) override;
    // Writes the file; throws when no page was given ("The report has no
    // pages; <path> was not written") or it cannot be written.
    void Finish();
    int Pages() const { return pages_; }

private:
    [[noreturn]] void Fail(const QString& reason) const;

    QString fileName_;
    QString title_;
    std::function<void(int)> onPage_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QTemporaryFile> drawn_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::vector<QImage> images_; // each image drawn, once, in the order first drawn
    QSet<qint64> imageKeys_;
    int pages_ = 0;
};

// Writes the laid-out document. Throws as PdfSink does. onPage is told each
// page number before that page is drawn.
void WritePdf(const Document& document, const QString& fileName,
              const std::function<void(int page)>& onPage = {});
// Lays the report out straight into the file, one page held at a time.
// Returns the number of pages; with none the file is not touched.
// onLayoutPage is told each page number as that page begins.
int WritePdf(Report& report, const QString& fileName, const std::function<void(int page)>& onPage = {},
             const std::function<void(int page)>& onLayoutPage = {});

} // namespace report
