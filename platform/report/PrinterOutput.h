#pragma once
// Prints a laid-out report on a printer.
#include "platform/report/Document.h"

#include <functional>

class QPrinter;

namespace report {

inline const char* const kDefaultJobTitle = "ReportPrinter Report";

// Prints every page on the printer as it is set up (printer, copies, paper),
// under the job title: each page in its own orientation on the printer's
// paper, as many copies as the printer's copy count (printed one after the
// other where the printer cannot make copies itself, as a PDF file). The
// printer's page layout is as before afterwards. Throws text::Exception when
// the printer cannot be started. onPage is told each page number (of the
// document) before that page is printed.
void PrintDocument(const Document& document, QPrinter& printer,
                   const QString& jobTitle = QString::fromLatin1(kDefaultJobTitle),
                   const std::function<void(int page)>& onPage = {});

} // namespace report
