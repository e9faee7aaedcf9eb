#pragma once
// TRWFORM (form RWFORM, caption "Tessary"): the placeholder dialog with the
// report components. Its create handler makes the data module, opens the
// report project "ReportWriter.rav" of the installation folder, runs the
// report designer on it with the module's connections, saves the project,
// closes it and ends the program. When a step fails its error is shown, the
// later steps are skipped and the dialog stays until OK or Cancel ends the
// program; nothing is saved then.
#include "interfaces/common/PlaceholderDialog.h"
#include "platform/reportproject/RvComponents.h"
#include "platform/reportproject/Runner.h"

#include <memory>

namespace rave { class ReportDesigner; }

namespace tessary {

class TReportWriterData;

class TRWFORM : public interfaces::PlaceholderDialog {
    Q_OBJECT
public:
    explicit TRWFORM(forms::Application& app, QWidget* parent = nullptr);
    ~TRWFORM() override;

    // "ReportWriter.rav" in the installation folder.
    rave::TRvProject RvProject;
    // The engine: "Output Options", "Report Status" ("Generating page %p",
    // "Printing page %p"), "Report Preview", job title "ReportPrinter Report".
    rave::Runner RvSystem{RvProject};

    // The data module, made by FormCreate and owned by the dialog (null before).
    TReportWriterData* ReportWriterData() const { return reportWriterData_.get(); }

    void FormCreate();

private:
    // The designer's boxes under the program's title.
    void PrepareDesigner(rave::ReportDesigner& designer);
    // A failed step: its error shown, the dialog left until OK or Cancel.
    void Stay(const QString& error);

    std::unique_ptr<TReportWriterData> reportWriterData_;
};

} // namespace tessary
