#pragma once
// The start of Lumetra: the suite's program start with Lumetra's title (the
// maker's name of the installation before "Lumetra") and help file
// (LUMETRA.HLP in Lumetra's own folder, a setting of loans.ini), then its
// creation order: the data module, the login window (the application's main
// window; its Cancel and close box end the program through the
// disconnection) with Lumetra's options, and the main window, hidden, whose
// creation already holds its transaction and shows the year's grid.
#include "lumetra/LUMETRADISPLAY.h"
#include "lumetra/LumetraVariables.h"
#include "platform/help/DesktopHelpViewer.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "shared/ProgramStart.h"

#include <QString>
#include <memory>

namespace forms { class Application; }

namespace lumetra {

// What Lumetra creates, in its order.
struct LumetraParts : shared::ProgramParts {
    ~LumetraParts() override;
    std::unique_ptr<TdmLOANS> dm;
    LumetraVariables vars;
    help::DesktopHelpViewer helpViewer;
    std::unique_ptr<TfmLogin> login;
    std::unique_ptr<TfmLUMETRADISPLAY> window;
};

// Lumetra's login: no system parameters, no catch-up, no transaction; the
// employee located ignoring case and read from the row found; Cancel and
// the close box disconnect.
LoginOptions LumetraLoginOptions();

// [Lumetra] helpfolder in loans.ini (relative to the installation folder),
// default its sub-folder "Lumetra": where LUMETRA.HLP lives.
QString LumetraHelpFolder(const QString& installationFolder);
// The title and the help file of Lumetra, over the frame's defaults.
void LumetraSettings(forms::Application& app);

std::unique_ptr<shared::ProgramParts> CreateLumetra(forms::Application& app);

int RunLumetra(int argc, char** argv);

} // namespace lumetra
