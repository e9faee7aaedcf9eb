#include "lumetra/StartUp.h"

#include "platform/forms/Application.h"

#include <QDir>
#include <QSettings>

namespace lumetra {

LoginOptions LumetraLoginOptions() {
    return {.cancelDisconnects = true, .employeeIgnoringCase = true, .readSystemParameters = false};
}

QString LumetraHelpFolder(const QString& installationFolder) {
    QSettings settings(QDir(installationFolder).filePath(QStringLiteral("loans.ini")), QSettings::IniFormat);
    const QString folder = settings.value(QStringLiteral("Lumetra/helpfolder")).toString().trimmed();
    return QDir(installationFolder).absoluteFilePath(folder.isEmpty() ? QStringLiteral("Lumetra") : folder);
}

void LumetraSettings(forms::Application& app) {
    app.Title = shared::MakerTitle(shared::MakerName(app.InstallationFolder), QStringLiteral("Lumetra"));
    app.HelpFile = QDir(LumetraHelpFolder(app.InstallationFolder)).filePath(QStringLiteral("LUMETRA.HLP"));
}

LumetraParts::~LumetraParts() {
    // The windows go before the data module they show.
    login.reset();
    window.reset();
}

std::unique_ptr<shared::ProgramParts> CreateLumetra(forms::Application& app) {
    auto parts = std::make_unique<LumetraParts>();
    LumetraParts& p = *parts;
    // The login reads the employees through the data module, so the module
    // is made first; the login window is still the application's main window.
    p.dm = shared::OpenLoanData(app);
    p.login = forms::CreateForm<TfmLogin>(app, *p.dm, p.vars, nullptr, LumetraLoginOptions());
    app.SetMainForm(p.login.get());
    p.window = std::make_unique<TfmLUMETRADISPLAY>(app, *p.dm, p.vars, p.helpViewer);
    p.login->ShowMainWindow = [&p] { p.window->Show(); };
    p.login->Show();
    return parts;
}

int RunLumetra(int argc, char** argv) {
    return shared::ProgramStart(argc, argv, QStringLiteral("LUMETRA.HLP"), CreateLumetra, LumetraSettings);
}

} // namespace lumetra
