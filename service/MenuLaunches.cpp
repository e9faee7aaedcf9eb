// The Interfaces commands of the main window, which start the suite's other
// programs, and the help pages F1 and the Help menu open.
#include "service/MENU.h"

#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/HelpViewer.h"
#include "platform/shell/ProcessLauncher.h"

void TfmMENU::SetLauncher(shell::Launcher& launcher) { launcher_ = &launcher; }

void TfmMENU::ShowHelpContext(int context) {
    help_.ShowContext(app_.HelpFile, context);
    if (!help_.ErrorText().isEmpty())
        forms::ShowMessageBox(this, help_.ErrorText(), app_.Title, forms::Buttons::Ok);
}

shell::Launcher& TfmMENU::ProgramLauncher() {
    if (!launcher_) {
        ownLauncher_ = std::make_unique<shell::ProcessLauncher>();
        launcher_ = ownLauncher_.get();
    }
    return *launcher_;
}

void TfmMENU::StartProgram(const QString& file) {
    // The programs meet service in the installation folder, so they start there.
    if (ProgramLauncher().Start(file, app_.InstallationFolder)) return;
    QString why = launcher_->ErrorText();
    if (!why.contains(file, Qt::CaseInsensitive))
        why = why.isEmpty() ? "Cannot start " + file + "." : "Cannot start " + file + ": " + why;
    forms::ShowMessageBox(this, why, app_.Title, forms::Buttons::Ok, forms::Icon::Stop);
}

void TfmMENU::ACHClick() { StartProgram("SORBEC.EXE"); }
void TfmMENU::TavrinClick() { StartProgram("TAVRIN.EXE"); }
void TfmMENU::CreditReportClick() { StartProgram("DROVANE.EXE"); }
void TfmMENU::CustomerPaymentsClick() { StartProgram("FOLVY.EXE"); }
void TfmMENU::CustomProgramsClick() { StartProgram("OMBLET.EXE"); }
void TfmMENU::ExcelSpreadsheetClick() { StartProgram("MIRREL.EXE"); }
void TfmMENU::GeneralLedgerClick() { StartProgram("KESTRUM.EXE"); }
void TfmMENU::LoanOriginationClick() { StartProgram("ZANTOR.EXE"); }
void TfmMENU::PortfolioManagementClick() { StartProgram("PELLUNE.EXE"); }
void TfmMENU::ReportWriter1Click() { StartProgram("TESSARY.EXE"); }
