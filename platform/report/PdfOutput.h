#pragma once
// Writes a laid-out report to a PDF file.
#include "platform/report/Document.h"

#include <functional>

namespace report {

// Replaces the file only when the whole document was written. Throws
// text::Exception naming the file when it cannot be written or the document
// has no pages. onPage is told
// each page number before that page is drawn.
void WritePdf(const Document& document, const QString& fileName,
              const std::function<void(int page)>& onPage = {});

} // namespace report
