/*
 * Lays out the main window and ties its life to the database connection. Menu choices and
 * RunCommand both go through the shared command menu, which asks for the current security code
 * through a callback. The status bar is filled in stages: time and version at creation, the user
 * when the window is shown, and the time again on each click. Closing the window drops the
 * connection and then ends the application.
 */
#include "ornavel/KAVUMENU.h"

#include "ornavel/KavuMenuTable.h"
#include "platform/forms/AlignLayout.h"
#include "platform/forms/Application.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Panel.h"
#include "platform/forms/StatusBar.h"
#include "platform/text/Dates.h"
#include "shared/ABOUTBOXFORM.h"
#include "shared/BORROWERGRID.h"
#include "shared/LoanData.h"
#include "shared/ProgramStart.h"
#include "shared/SEARCHGRID.h"

#include <QDir>
#include <QFont>
#include <QMenuBar>
#include <QSettings>
#include <vector>

namespace ornavel {

// The AP marker makes the hour a 12-hour one without a leading zero: 15:04:05 shows as "3:04:05
// PM".
QString StatusPanelText(const QDateTime& when) {
    return "Status:  " + text::DateToStr(when.date()) + " " + when.time().toString("h:mm:ss AP");
}

QString UserPanelText(const QString& employeeID) { return "User: " + employeeID; }

// The callbacks given to shapes_ and commands_ use app_, dm_ and vars_, which are declared ahead
// of them and so are initialised first. The security code is fetched when the callback runs, so a
// later change of level counts.
TfmKAVUMENU::TfmKAVUMENU(forms::Application& app, TdmLOANS& dm, KavuVariables& vars, QWidget* parent)
    : forms::MainWindow(app, parent, QStringLiteral("fmKAVUMENU")),
      app_(app),
      dm_(dm),
      vars_(vars),
      shapes_(dm.dbLOANS, vars, app,
              shared::LoanPickers{
                  &dm.taLOANS,
                  [this] { return forms::CreateForm<TfmBORROWERGRID>(app_, dm_, vars_, this); },
                  [this] { return forms::CreateForm<TfmSEARCHGRID>(app_, dm_, vars_, this); }}),
      commands_(*this, MenuTree(), {}, [this] { return vars_.CurrentSecurityCode.Value(); }) {
    SetCaption(shared::MakerTitle(shared::MakerName(app.InstallationFolder), app.Title));
    resize(817, 514);
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    setFont(QFont("MS Sans Serif", 8));

    auto* paBottom = new forms::Panel(Client(), "paBottom", forms::Align::Bottom, 22);
    paMiddle = new forms::Panel(Client(), "paMiddle", forms::Align::Client);
    imSplash = new forms::Image(paMiddle, "imSplash");
    imSplash->SetStretch(true);
    forms::SetAlign(imSplash, forms::Align::Client);
    // The picture's name comes from loans.ini in the installation folder, with splash.jpg when the
    // key is missing; a relative name is looked up in that same folder.
    QSettings settings(QDir(app.InstallationFolder).filePath("loans.ini"), QSettings::IniFormat);
    imSplash->LoadFromFile(
        QDir(app.InstallationFolder).filePath(settings.value("Product/splash", "splash.jpg").toString()));

    stMenu = AddStatusBar("stMenu", paBottom);
    stMenu->setSizeGripEnabled(false);
    forms::SetAlign(stMenu, forms::Align::Client);
    stMenu->AddPanel(230, "Status");
    stMenu->AddPanel(230, "User");
    stMenu->AddPanel(230, "Version");
    stMenu->AddPanel(0);  // takes the rest, so the three panels start at the left

    commands_.BuildMenu();

    // A click on the window, its picture or the status bar refreshes panel 0.
    auto refresh = [this] { RefreshStatus(); };
    Client()->OnClick = refresh;
    imSplash->OnClick = refresh;
    stMenu->OnClick = refresh;

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    CentreOnScreen = true;
    OnClose = [this](forms::CloseAction&) { FormClose(); };
    // Comes last because FormCreate writes to panels 0 and 2, which must exist by then.
    DoCreate();
}

TfmKAVUMENU::~TfmKAVUMENU() = default;

bool TfmKAVUMENU::RunCommand(const QString& name) { return commands_.RunCommand(name); }

// Searches all levels below the window and gives null for a name that no item has.
forms::MenuItem* TfmKAVUMENU::MenuItem(const QString& name) const { return findChild<forms::MenuItem*>(name); }

QString TfmKAVUMENU::StatusPanel(int panel) const { return stMenu->PanelText(panel); }

void TfmKAVUMENU::FormCreate() {
    RefreshStatus();
    stMenu->SetPanelText(2, QStringLiteral("Version: ") + QLatin1String(kVersion));
}

// The user is read here rather than at creation, so each showing displays the current employee.
void TfmKAVUMENU::FormShow() {
    RefreshStatus();
    stMenu->SetPanelText(1, UserPanelText(vars_.CurrentEmployeeID));
}

void TfmKAVUMENU::RefreshStatus() { stMenu->SetPanelText(0, StatusPanelText(QDateTime::currentDateTime())); }

// The test for an open connection makes a second call harmless, as when Exit System is followed by
// the window closing.
void TfmKAVUMENU::CloseConnection() {
    // The data module's after-disconnect event ends the program.
    if (dm_.dbLOANS.Connected()) dm_.dbLOANS.Close();
}

void TfmKAVUMENU::FormClose() {
    CloseConnection();
    // The login window, the application's main window, is hidden: nothing
    // else would end the program.
    app_.Terminate();
}

void TfmKAVUMENU::PrinterSetupClick() { ShowPrinterSetup(); }

// Relies on the disconnect to end the program and does not call Terminate itself.
void TfmKAVUMENU::ExitSystemClick() { CloseConnection(); }

void TfmKAVUMENU::AboutClick() {
    auto box = forms::CreateForm<TAboutBox>(app_, this, QStringLiteral("Version ") + QLatin1String(kVersion));
    box->ShowModal();
}

} // namespace ornavel
