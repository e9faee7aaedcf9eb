#pragma once
// The program's printer and Printer Setup: Qt's print dialog over that
// printer, listing the machine's queues (CUPS) and "Print to File (PDF)",
// with paper and copies. The forms' Printer Setup command, the preview's
// Print button, the report forms and the report runner all use this one
// dialog, so a choice made in any of them is the program's printer.
#include <QString>
#include <functional>
#include <memory>

class QPageSize;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace printing {

// The program's printer as it starts: the system's default queue; on a
// machine without one, no printer at all (no queue, no file), so the first
// print asks with Printer Setup. Its paper is the reports' letter paper,
// whatever the queue's default.
std::unique_ptr<QPrinter> NewProgramPrinter();

// Sets PRINTER's paper, under the name its queue gives that paper where it
// lists one size twice ("Letter", not "AnsiA"), so the job asks for it by name.
void AskForPaper(QPrinter& printer, const QPageSize& paper);

// Printer Setup over PRINTER, captioned CAPTION. OK leaves the choice on
// PRINTER (queue or file, copies; the paper only where it was chosen in the
// dialog's Properties, else the printer keeps its own) and returns true;
// Cancel changes nothing and returns false.
bool ShowSetup(QPrinter& printer, QWidget* parent, const QString& caption = QStringLiteral("Print Setup"));

// Hands the dialog ShowSetup makes, already shown, to HOOK in place of its
// modal loop: a test picks and presses as a user would, and the dialog's
// result is the answer (OK or not). Returns the hook it replaces; an empty
// hook restores the modal loop.
std::function<void(QPrintDialog&)> SetDialogHook(std::function<void(QPrintDialog&)> hook);

// Whether a job can go to PRINTER: it names a PDF file, or a queue this
// machine has now.
bool IsUsable(const QPrinter& printer);

// Before a print: a printer that is no usable printer gets Printer Setup,
// and what is chosen there stays PRINTER's. False when the user cancelled:
// the caller prints nothing and says nothing.
bool EnsureUsable(QPrinter& printer, QWidget* parent);

// Where PRINTER prints: the file's path, else the queue's name ("" when neither).
QString Destination(const QPrinter& printer);

// The message of a print that PRINTER did not take:
// "Cannot print on <queue or file>: <reason>".
QString CannotPrint(const QPrinter& printer);

} // namespace printing
