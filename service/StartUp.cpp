#include "service/StartUp.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/DesktopHelpViewer.h"
#include "platform/reportproject/ProjectFile.h"
#include "server/Installation.h"
#include "service/MENU.h"
#include "service/MainVariables.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "shared/Processing.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <memory>

namespace service {

QString ProductName(const QString& installationFolder) {
    QSettings settings(QDir(installationFolder).filePath("loans.ini"), QSettings::IniFormat);
    const QString name = settings.value("Product/name").toString().trimmed();
    return name.isEmpty() ? QStringLiteral("Loan Servicing") : name;
}

namespace {

// A new installation gets its database before anything connects to it. A
// generated administrator password is shown this once and kept nowhere.
void InitialiseIfMissing(const QString& folder, const QString& title) {
    if (!(QDir(folder).exists() && server::HasLoanDatabase(folder))) {
        const server::Initialisation done = server::InitialiseDatabase(folder);
        if (done.created && !done.generatedPassword.isEmpty())
            forms::ShowMessageBox(nullptr,
                                  "The loan database was created.\nAdministrator ID: " + done.adminId +
                                      "\nAdministrator password (shown only this once): " +
                                      done.generatedPassword,
                                  title, forms::Buttons::Ok, forms::Icon::Information);
    }
    // Newly shipped reports reach an existing installation; a project edited
    // there with the report designer is kept.
    rave::InstallProject(folder);
}

} // namespace

int RunService(int argc, char** argv) {
    QApplication qt(argc, argv);
    // The program ends only as the login and the data module decide.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString folder = db::InstallationFolder();
    forms::Application app(ProductName(folder));
    app.InstallationFolder = folder;
    app.HelpFile = QDir(folder).filePath("SERVICE.HLP");

    std::unique_ptr<TdmLOANS> dm;
    try {
        InitialiseIfMissing(folder, app.Title);
        dm = std::make_unique<TdmLOANS>([&app] { app.Terminate(); });
    } catch (const std::exception& error) {
        app.ShowException(error);
        return 1;
    }
    dm->ShowMessage = [](const QString& text, const QString& caption) {
        forms::ShowMessageBox(nullptr, text, caption, forms::Buttons::Ok);
    };

    MainVariables vars;
    help::DesktopHelpViewer helpViewer;
    std::unique_ptr<TfmLogin> login;
    try {
        login = forms::CreateForm<TfmLogin>(app, *dm, vars);
    } catch (const std::exception& error) {
        app.ShowException(error);
        return 1;
    }
    app.SetMainForm(login.get());
    TfmMENU menu(app, *dm, vars, helpViewer);
    login->ShowMainWindow = [&menu] { menu.show(); };
    login->CatchUp = LoginCatchUp(*dm, vars);

    login->Show();
    const int code = app.Run();
    login.reset();
    return code;
}

} // namespace service
