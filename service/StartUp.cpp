#include "service/StartUp.h"
#include "shared/ProgressWindow.h"

#include "platform/forms/Application.h"
#include "platform/help/DesktopHelpViewer.h"
#include "service/MENU.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "shared/MainVariables.h"
#include "shared/Processing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <memory>

namespace service {

namespace {

// What service creates, in its order: the data module, the login window (the
// application's main window), the main window, hidden.
struct ServiceParts : shared::ProgramParts {
    ~ServiceParts() override {
        login.reset();
        menu.reset();
    }
    std::unique_ptr<TdmLOANS> dm;
    MainVariables vars;
    help::DesktopHelpViewer helpViewer;
    std::unique_ptr<TfmLogin> login;
    std::unique_ptr<TfmMENU> menu;
    QMessageBox* runWait = nullptr;  // owned by the login window
    std::unique_ptr<shared::ProgressWindow> progress;  // the catch-up's
};

std::unique_ptr<shared::ProgramParts> CreateService(forms::Application& app) {
    auto parts = std::make_unique<ServiceParts>();
    ServiceParts& p = *parts;
    p.dm = shared::OpenLoanData(app);
    p.login = forms::CreateForm<TfmLogin>(app, *p.dm, p.vars);
    app.SetMainForm(p.login.get());
    p.menu = std::make_unique<TfmMENU>(app, *p.dm, p.vars, p.helpViewer);
    p.login->ShowMainWindow = [&p] { p.menu->show(); };
    // While another desk runs, a notice says so; not modal, as the wait goes on behind it.
    p.progress = std::make_unique<shared::ProgressWindow>(p.login.get());
    p.login->CatchUp = LoginCatchUp(*p.dm, p.vars, app.Clock.Source(), [&p](const QString& notice) {
        if (notice.isEmpty()) {
            if (p.runWait) p.runWait->hide();
            return;
        }
        if (!p.runWait)
            p.runWait = new QMessageBox(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                                        notice, QMessageBox::NoButton, p.login.get());
        p.runWait->setWindowModality(Qt::NonModal);
        p.runWait->show();
        QCoreApplication::processEvents();
    }, p.progress->Reporter());
    p.login->Show();
    return parts;
}

} // namespace

int RunService(int argc, char** argv) {
    return shared::ProgramStart(argc, argv, QStringLiteral("SERVICE.HLP"), CreateService);
}

} // namespace service
