#include "service/StartUp.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/DesktopHelpViewer.h"
#include "platform/text/Exception.h"
#include "platform/reportproject/ProjectFile.h"
#include "server/Installation.h"
#include "service/MENU.h"
#include "service/MainVariables.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "shared/Processing.h"

#include <QApplication>
#include <QMessageBox>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace service {

QString ProductName(const QString& installationFolder) {
    QSettings settings(QDir(installationFolder).filePath("loans.ini"), QSettings::IniFormat);
    const QString name = settings.value("Product/name").toString().trimmed();
    return name.isEmpty() ? QStringLiteral("Loan Servicing") : name;
}

void RequireLoanDatabase(const QString& folder) {
    // Never a database of its own: a mistyped or moved one must not become a
    // new, empty database that desks post into.
    const QString ini = QDir(folder).filePath("loans.ini");
    if (!QFileInfo::exists(ini))
        throw text::Exception("The installation folder " + folder +
                              " has no loans.ini. Run loansdb init to make a new installation");
    if (!server::HasLoanDatabase(folder))
        throw text::Exception("The database that " + ini +
                              " names holds no loan database. Run loansdb init to create it");
}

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
        RequireLoanDatabase(folder);
        for (const QString& warning : db::LoadAlias("LOANS", folder).warnings)
            forms::ShowMessageBox(nullptr, warning, app.Title, forms::Buttons::Ok, forms::Icon::Warning);
        // Newly shipped reports reach an existing installation; a project
        // edited there with the report designer is kept.
        rave::InstallProject(folder);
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
    // While another desk runs, a notice says so; not modal, as the wait goes on behind it.
    QMessageBox* runWait = nullptr;
    login->CatchUp = LoginCatchUp(*dm, vars, {}, [&](const QString& notice) {
        if (notice.isEmpty()) {
            if (runWait) runWait->hide();
            return;
        }
        if (!runWait)
            runWait = new QMessageBox(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                                      notice, QMessageBox::NoButton, login.get());
        runWait->setWindowModality(Qt::NonModal);
        runWait->show();
        QCoreApplication::processEvents();
    });

    login->Show();
    const int code = app.Run();
    login.reset();
    return code;
}

} // namespace service
