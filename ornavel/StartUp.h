#pragma once
// The start of Ornavel: the suite's program start with the title "Ornavel"
// and no help file, then its creation order: the data module (dmLOANS), the
// login window (the application's main window; Cancel and its close box
// close dbLOANS, whose disconnection ends the program; no catch-up), and
// the main window TfmKAVUMENU, hidden until a login succeeds.
#include "ornavel/KAVUMENU.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "shared/ProgramStart.h"

#include <memory>

namespace forms { class Application; }

namespace ornavel {

inline constexpr const char* kOrnavelTitle = "Ornavel";

// Ornavel's login: identifiers in any case, the row found read, and the
// program ends through the disconnection.
LoginOptions OrnavelLogin();

struct OrnavelParts : shared::ProgramParts {
    ~OrnavelParts() override;
    std::unique_ptr<TdmLOANS> dmLOANS;
    KavuVariables vars;
    std::unique_ptr<TfmLogin> login;
    std::unique_ptr<TfmKAVUMENU> window;
};

// Its title, and no help file.
void OrnavelSettings(forms::Application& app);
std::unique_ptr<shared::ProgramParts> CreateOrnavel(forms::Application& app);
int RunOrnavel(int argc, char** argv);

} // namespace ornavel
