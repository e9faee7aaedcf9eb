/*
 * Runs a whole design session from the dialog's create handler: data module, project, designer and
 * save follow one another, and the first reported failure ends the sequence. The steps share
 * RvProject, so a failure caught after it has opened closes it before the dialog is shown. Success
 * never shows the placeholder; it goes straight to EndProgram.
 */
#include "interfaces/tessary/RWDIALOG.h"

#include "interfaces/tessary/dmReportWriterData.h"
#include "platform/db/DatabaseError.h"
#include "platform/forms/MessageBox.h"
#include "platform/reportproject/designer/ReportDesigner.h"
#include "platform/text/Exception.h"

#include <QDir>

namespace tessary {

TRWFORM::TRWFORM(forms::Application& app, QWidget* parent)
    : PlaceholderDialog(app, QStringLiteral("RWFORM"), QStringLiteral("Tessary"), parent),
      RvProject(QDir(app.InstallationFolder).filePath(QStringLiteral("ReportWriter.rav")))
{
    // The class's own initializer gives RvSystem only its project, so the parent is set here.
    RvSystem.SetParent(this);
}

// Defined here because the header only forward-declares TReportWriterData, and unique_ptr needs
// the complete type to delete it.
TRWFORM::~TRWFORM() = default;

void TRWFORM::PrepareDesigner(rave::ReportDesigner& designer)
{
    // Both callbacks capture the dialog, so the designer may call them only while the dialog
    // lives.
    designer.ShowMessage = [this](const QString& text) { ShowError(text); };
    designer.Confirm = [this](const QString& question) {
        return forms::ShowMessageBox(this, question, App().Title, forms::Buttons::YesNo, forms::Icon::Question) ==
               forms::mrYes;
    };
}

void TRWFORM::Stay(const QString& error)
{
    // The error comes first, so the user reads it before the placeholder appears.
    ShowError(error);
    ShowPlaceholder();
}

void TRWFORM::FormCreate()
{
    // 1. The data module: its read-only connection and its tables open as it is made.
    try {
        reportWriterData_ = std::make_unique<TReportWriterData>(
            db::LoadAlias(QStringLiteral("LOANS"), App().InstallationFolder));
    } catch (const std::exception& error) {
        // Stay takes only a text, so the exception goes to the application; RvProject is not open
        // yet and needs no Close.
        App().ShowException(error);
        ShowPlaceholder();
        return;
    }
    // 2. The project.
    try {
        RvProject.Open();
    } catch (const text::Exception& error) {
        return Stay(error.Message());
    }
    // 3. The designer, until the user closes it.
    try {
        rave::ReportDesigner::Design(RvProject, reportWriterData_->Offered(), this,
                                     [this](rave::ReportDesigner& designer) { PrepareDesigner(designer); });
    } catch (const text::Exception& error) {
        // Closed without Save, so the file keeps its earlier content.
        RvProject.Close();
        return Stay(error.Message());
    }
    // 4. Saved back; a failed save leaves the old file whole.
    try {
        RvProject.Save();
    } catch (const text::Exception& error) {
        RvProject.Close();
        return Stay(error.Message());
    }
    // 5, 6.
    RvProject.Close();
    EndProgram();
}

} // namespace tessary
