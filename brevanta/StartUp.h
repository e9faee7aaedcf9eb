#pragma once
// The start of Brevanta: the suite's program start with Brevanta's title and
// help folder (settings of loans.ini) and its creation order: the data
// module with Brevanta's additions, the login window (the application's main
// window, whose Cancel and close box end the program through the
// disconnection) with the shared catch-up, and the main window, hidden.
#include "brevanta/BREVANTADISPLAY.h"
#include "brevanta/BrevantaData.h"
#include "platform/help/DesktopHelpViewer.h"
#include "platform/shell/ProcessLauncher.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "shared/MainVariables.h"
#include "shared/ProgramStart.h"
#include "shared/ProgressWindow.h"

#include <QString>
#include <memory>

namespace forms { class Application; }

namespace brevanta {

// What Brevanta creates, in its order.
struct BrevantaParts : shared::ProgramParts {
    ~BrevantaParts() override;
    std::unique_ptr<TdmLOANS> dm;
    std::unique_ptr<TdmLOANSAdditions> data;
    MainVariables vars;
    help::DesktopHelpViewer helpViewer;
    shell::ProcessLauncher launcher;
    std::unique_ptr<TfmLogin> login;
    std::unique_ptr<TfmBREVANTA> window;
    std::unique_ptr<shared::ProgressWindow> progress;  // the catch-up's
};

// [Brevanta] title in loans.ini; our own default keeps "System", which the
// main window's caption turns into "Display".
inline constexpr const char* kBrevantaDefaultTitle = "Brevanta Loan Servicing System";
QString BrevantaTitle(const QString& installationFolder);
// [Brevanta] helpfolder in loans.ini (relative to the installation folder),
// default its sub-folder "Brevanta": where BREVANTA.HLP lives.
QString BrevantaHelpFolder(const QString& installationFolder);
// The title and the help file of Brevanta, over the frame's defaults.
void BrevantaSettings(forms::Application& app);

std::unique_ptr<shared::ProgramParts> CreateBrevanta(forms::Application& app);

int RunBrevanta(int argc, char** argv);

} // namespace brevanta
