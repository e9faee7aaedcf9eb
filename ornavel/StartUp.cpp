/*
 * Builds the program's objects in order of dependence: data module, login, main window.
 * OrnavelParts owns them and is handed to the caller, so they live as long as it does.
 */
#include "ornavel/StartUp.h"

#include "platform/forms/Application.h"

namespace ornavel {

LoginOptions OrnavelLogin() { return {.cancelDisconnects = true, .employeeIgnoringCase = true}; }

OrnavelParts::~OrnavelParts() {
    // The windows go before the data module they use.
    login.reset();
    window.reset();
}

void OrnavelSettings(forms::Application& app) {
    app.Title = QString::fromLatin1(kOrnavelTitle);
    app.HelpFile.clear();
}

std::unique_ptr<shared::ProgramParts> CreateOrnavel(forms::Application& app) {
    auto parts = std::make_unique<OrnavelParts>();
    OrnavelParts& p = *parts;
    p.dmLOANS = shared::OpenLoanData(app);
    p.login = forms::CreateForm<TfmLogin>(app, *p.dmLOANS, p.vars, nullptr, OrnavelLogin());
    app.SetMainForm(p.login.get());
    p.window = std::make_unique<TfmKAVUMENU>(app, *p.dmLOANS, p.vars);
    // The reference stays valid after the return, because only the pointer moves and the parts
    // stay where they are on the heap.
    p.login->ShowMainWindow = [&p] { p.window->Show(); };
    p.login->Show();
    return parts;
}

int RunOrnavel(int argc, char** argv) {
    return shared::ProgramStart(argc, argv, QString(), CreateOrnavel, OrnavelSettings);
}

} // namespace ornavel
