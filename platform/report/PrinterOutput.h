#pragma once
// Prints a laid-out report on a printer.
#include "platform/report/Document.h"

#include <functional>

class QPrinter;

namespace report {

inline const char* const kDefaultJobTitle = "ReportPrinter Report";

// Prints every page on the printer as it is set up (printer name, copies),
// under the job title. Throws text::Exception when the printer cannot be
// started. onPage is told each page number before that page is printed.
void PrintDocument(const Document& document, QPrinter& printer,
                   const QString& jobTitle = QString::fromLatin1(kDefaultJobTitle),
                   const std::function<void(int page)>& onPage = {});

} // namespace report
