/*
 * Builds Brevanta's objects in dependency order and hands them to the suite's common program
 * start. Title and help file come from loans.ini in the installation folder, with defaults for
 * blank entries. CreateBrevanta ties the login window to the main window through two callbacks,
 * CatchUp and ShowMainWindow. Both look the main window up when they run, so they can be set up
 * around its creation.
 */
#include "brevanta/StartUp.h"
#include "shared/ProgressWindow.h"

#include "brevanta/BREVANTADISPLAY.h"
#include "brevanta/BrevantaData.h"
#include "brevanta/DeskForms.h"
#include "platform/forms/Application.h"
#include "platform/help/DesktopHelpViewer.h"
#include "platform/shell/ProcessLauncher.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "shared/MainVariables.h"
#include "shared/Processing.h"

#include <QDir>
#include <QSettings>

namespace brevanta {

namespace {

QString BrevantaSetting(const QString& installationFolder, const char* key) {
    QSettings settings(QDir(installationFolder).filePath(QStringLiteral("loans.ini")), QSettings::IniFormat);
    // A missing file or key yields an empty string, and trimming makes an entry of blanks count as
    // empty too, so the callers have one case to test.
    return settings.value(QStringLiteral("Brevanta/") + QLatin1String(key)).toString().trimmed();
}

} // namespace

QString BrevantaTitle(const QString& installationFolder) {
    const QString title = BrevantaSetting(installationFolder, "title");
    return title.isEmpty() ? QString::fromLatin1(kBrevantaDefaultTitle) : title;
}

QString BrevantaHelpFolder(const QString& installationFolder) {
    const QString folder = BrevantaSetting(installationFolder, "helpfolder");
    // A relative folder is resolved against the installation folder and an absolute one is kept.
    // With /srv/suite, an empty entry gives /srv/suite/Brevanta and "docs" gives /srv/suite/docs.
    return QDir(installationFolder).absoluteFilePath(folder.isEmpty() ? QStringLiteral("Brevanta") : folder);
}

void BrevantaSettings(forms::Application& app) {
    app.Title = BrevantaTitle(app.InstallationFolder);
    app.HelpFile = QDir(BrevantaHelpFolder(app.InstallationFolder)).filePath(QStringLiteral("BREVANTA.HLP"));
}

BrevantaParts::~BrevantaParts() {
    // The windows go before the data module they show.
    login.reset();
    // The window holds a reference to the additions, so it goes first. The data module is the
    // first member declared and is therefore destroyed last, after this body.
    window.reset();
    data.reset();
}

std::unique_ptr<shared::ProgramParts> CreateBrevanta(forms::Application& app) {
    auto parts = std::make_unique<BrevantaParts>();
    // The closures below refer to the object on the heap, which stays in place when the pointer is
    // returned.
    BrevantaParts& p = *parts;
    p.dm = shared::OpenLoanData(app);
    p.data = std::make_unique<TdmLOANSAdditions>(*p.dm);
    p.login = forms::CreateForm<TfmLogin>(app, *p.dm, p.vars, nullptr,
                                          LoginOptions{.cancelDisconnects = true});
    app.SetMainForm(p.login.get());
    // The catch-up commits each run with its own transaction, so the grid's
    // browse transaction ends first; the grid then shows what the runs changed.
    p.progress = std::make_unique<shared::ProgressWindow>(p.login.get());
    p.login->CatchUp = [&p, run = LoginCatchUp(*p.dm, p.vars, app.Clock.Source(), {}, p.progress->Reporter())] {
        p.window->Protocol().CommitBrowse();
        run();
        p.window->Protocol().ReopenGrid();
    };
    // Its creation reads the grid, before anyone has logged in.
    BrevantaForms forms;
    // The window is still null here, so its owner function reads the pointer only when a form is
    // made. The table must be complete now, as the next line moves it into the window.
    AddDeskForms(forms, {app, *p.dm, *p.data, p.vars, [&p]() -> QWidget* { return p.window.get(); }, &p.launcher});
    p.window = std::make_unique<TfmBREVANTA>(app, *p.dm, *p.data, p.vars, p.helpViewer, p.launcher, std::move(forms));
    p.login->ShowMainWindow = [&p] { p.window->Show(); };
    // Shown last, once both callbacks are set and the main window exists.
    p.login->Show();
    return parts;
}

int RunBrevanta(int argc, char** argv) {
    return shared::ProgramStart(argc, argv, QStringLiteral("BREVANTA.HLP"), CreateBrevanta, BrevantaSettings);
}

} // namespace brevanta
