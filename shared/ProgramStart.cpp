#include "shared/ProgramStart.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/DesktopHelpViewer.h"
#include "platform/reportproject/ProjectFile.h"
#include "platform/shell/ProcessLauncher.h"
#include "platform/text/Exception.h"
#include "platform/text/PrivateFiles.h"
#include "server/Installation.h"
#include "shared/LoanData.h"
#include "shared/help/HelpBook.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace shared {

QString ProductName(const QString& installationFolder) {
    QSettings settings(QDir(installationFolder).filePath("loans.ini"), QSettings::IniFormat);
    const QString name = settings.value("Product/name").toString().trimmed();
    return name.isEmpty() ? QStringLiteral("Loan Servicing") : name;
}

QString MakerName(const QString& installationFolder) {
    QSettings settings(QDir(installationFolder).filePath("loans.ini"), QSettings::IniFormat);
    return settings.value("Product/maker").toString().trimmed();
}

QString MakerTitle(const QString& maker, const QString& title) {
    return maker.isEmpty() ? title : maker + ' ' + title;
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

QString InstallShippedHelpBook(const forms::Application& app) {
    // The help book travels with the programs; the help file is read from the
    // installation folder, so a new or updated book is brought there first.
    if (app.HelpFile.isEmpty()) return {};
    const QString installed = help::DesktopHelpViewer::BookFolder(app.HelpFile);
    const QString shipped =
        QDir(shell::ProcessLauncher::ProgramFolder()).filePath(QFileInfo(installed).fileName());
    return InstallHelpBook(shipped, installed);
}

std::unique_ptr<ProgramParts> StartProgram(forms::Application& app, const QString& folder,
                                           const QString& helpFileName, const CreationOrder& create,
                                           const ProgramSettings& settings, StartNeeds needs) {
    app.Title = ProductName(folder);
    app.InstallationFolder = folder;
    app.HelpFile = QDir(folder).filePath(helpFileName);
    if (settings) settings(app);
    try {
        if (needs.loanDatabase) {
            RequireLoanDatabase(folder);
            for (const QString& warning : db::LoadAlias("LOANS", folder).warnings)
                forms::ShowMessageBox(nullptr, warning, app.Title, forms::Buttons::Ok, forms::Icon::Warning);
        }
        // Newly shipped reports reach an existing installation; a project
        // edited there with the report designer is kept.
        if (needs.shippedProject) rave::InstallProject(folder);
        // A book that cannot be brought in leaves the old one; the program runs.
        const QString error = InstallShippedHelpBook(app);
        if (!error.isEmpty()) qWarning("%s", qPrintable(error));
        return create(app);
    } catch (const std::exception& error) {
        app.ShowException(error);
        return nullptr;
    }
}

std::unique_ptr<TdmLOANS> OpenLoanData(forms::Application& app) {
    auto dm = std::make_unique<TdmLOANS>(db::LoadAlias(QStringLiteral("LOANS"), app.InstallationFolder),
                                         [&app] { app.Terminate(); });
    dm->ShowMessage = [](const QString& text, const QString& caption) {
        forms::ShowMessageBox(nullptr, text, caption, forms::Buttons::Ok);
    };
    return dm;
}

int ProgramStart(int argc, char** argv, const QString& helpFileName, const CreationOrder& create,
                 const ProgramSettings& settings, StartNeeds needs) {
    // What libraries write besides (SQLite's journal, a writer's temporaries)
    // is the user's alone too; the programs started from here get the
    // user's own umask back.
    text::UsePrivateUmask();
    QApplication qt(argc, argv);
    // The program ends only as its login and data module decide.
    QApplication::setQuitOnLastWindowClosed(false);

    forms::Application app;
    std::unique_ptr<ProgramParts> parts = StartProgram(app, db::InstallationFolder(), helpFileName, create, settings, needs);
    if (!parts) return 1;
    const int code = app.Run();
    parts.reset();
    return code;
}

} // namespace shared
