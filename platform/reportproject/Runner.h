#pragma once
// Runs the named reports of a project over named data-set connections
// ("RvDS..."), to the preview, the printer or a PDF file.
#include "platform/report/Cursor.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/reportproject/OutputOptions.h"
#include "platform/reportproject/Project.h"

#include <QHash>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace rave {

class Runner {
public:
    explicit Runner(Project& project);
    ~Runner();

    // Serves the cursor to the project's reports under the name; the cursor
    // must outlive the runs. A null cursor withdraws the name.
    void SetConnection(const QString& name, report::Cursor* cursor);
    QStringList ConnectionNames() const;

    // Where reports go. Setting it in code also stops the "Output Options"
    // dialog from asking, as the caller has decided.
    void SetOutput(Destination destination, const QString& fileName = {});
    const OutputChoice& Output() const { return output_; }
    // Whether Execute asks with the "Output Options" dialog first (on until SetOutput).
    void SetShowOptions(bool show) { showOptions_ = show; }
    bool ShowOptions() const { return showOptions_; }
    // Whether the "Report Status" window shows while a report runs.
    void SetShowStatus(bool show) { showStatus_ = show; }

    // The printer used for the printer destination (and its setup): the one
    // handed over by SetPrinter, else one of the runner's own.
    QPrinter& Printer();
    // Prints on the caller's printer (the program's, as printer setup left
    // it), which must outlive the runner; null goes back to the runner's own.
    // The copies chosen at "Output Options" hold for that run only.
    void SetPrinter(QPrinter* printer) { sharedPrinter_ = printer; }
    void SetParent(QWidget* parent) { parent_ = parent; }

    // Told each status text ("Generating page 1", "Printing page 1").
    std::function<void(const QString&)> OnStatus;

    // Lays out the named report over its connections, then sends it where the
    // output options say; a printer that is no usable printer gets Printer
    // Setup first (printing::EnsureUsable). Returns false when nothing was
    // output: the user left the options dialog or Printer Setup, or the
    // report has no pages. Throws text::Exception
    // for an unknown report, a connection that is not registered, or an output
    // that fails.
    bool Execute(const QString& reportName);
    // Whether the last Execute laid the report out to no pages (a selection
    // without rows), for the caller to say so.
    bool NothingToPrint() const { return nothingToPrint_; }
    // The laid-out document of the named report, without output.
    report::Document Prepare(const QString& reportName);
    // Lays the named report out over its connections into SINK, page by
    // page, without output; returns the pages.
    int Render(const QString& reportName, report::PageSink& sink);

private:
    // The named report with its cursors connected.
    report::Report Connected(const QString& reportName) const;
    report::Cursor* Connection(const QString& name, const QString& reportName) const;
    void Status(const QString& text);

    Project& project_;
    QHash<QString, report::Cursor*> connections_; // lower-case name
    OutputChoice output_;
    bool showOptions_ = true;
    bool nothingToPrint_ = false;
    bool showStatus_ = true;
    std::unique_ptr<QPrinter> printer_;
    QPrinter* sharedPrinter_ = nullptr;
    QWidget* parent_ = nullptr;
    class ReportStatus* status_ = nullptr;
};

} // namespace rave
