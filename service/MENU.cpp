/*
 * Builds the main menu window and keeps its status bar current. The constructor lays out three
 * panels, loads the splash picture, has commands_ create the menu and speed buttons, and connects
 * the handlers before DoCreate. Clicks and pointer moves rewrite the time in the first status
 * panel. Leaving the program runs through CloseConnection, because the data module's disconnect
 * event is what ends it.
 */
#include "service/MENU.h"

#include "platform/forms/AlignLayout.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StatusBar.h"
#include "platform/help/HelpViewer.h"
#include "platform/text/Dates.h"
#include "shared/ABOUTBOXFORM.h"
#include "shared/BORROWERGRID.h"
#include "shared/LoanData.h"
#include "shared/SEARCHGRID.h"

#include <QDir>
#include <QFont>
#include <QMenuBar>
#include <QSettings>
#include <vector>

namespace service {

// Gives a 12-hour time without a leading zero: 14:07:09 becomes "2:07:09 PM".
QString StatusPanelText(const QDateTime& when) {
    return "Status:  " + text::DateToStr(when.date()) + " " + when.time().toString("h:mm:ss AP");
}

QString UserPanelText(const QString& employeeID) { return "User: " + employeeID; }

QString VersionPanelText() { return QStringLiteral("Version: 2.9.0.0"); }

} // namespace service

// The security code is passed as a function, so each call reads the value current at that moment
// instead of a copy taken while the window is built. The two grid pickers likewise create their
// form when they are called.
TfmMENU::TfmMENU(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                 help::HelpViewer& help, QWidget* parent)
    : forms::MainWindow(app, parent, QStringLiteral("fmMENU")),
      app_(app),
      dm_(dm),
      vars_(vars),
      help_(help),
      shapes_(dm.dbLOANS, vars, app,
              shared::LoanPickers{
                  &dm.taLOANS,
                  [this] { return forms::CreateForm<TfmBORROWERGRID>(app_, dm_, vars_, this); },
                  [this] { return forms::CreateForm<TfmSEARCHGRID>(app_, dm_, vars_, this); }}),
      commands_(*this, service::MenuTree(), service::SpeedButtons(),
                [this] { return vars_.CurrentSecurityCode.Value(); }) {
    // F1 on a highlighted menu item opens its page.
    ShowMenuHelpOnF1([this](int context) { ShowHelpContext(context); });
    SetCaption(app.Title);
    resize(817, 514);
    menuBar()->setObjectName(QStringLiteral("mmMainMenu"));
    setFont(QFont("MS Sans Serif", 8));

    paTop = new forms::Panel(Client(), "paTop", forms::Align::Top, 1);
    paBottom = new forms::Panel(Client(), "paBottom", forms::Align::Bottom, 22);
    paMiddle = new forms::Panel(Client(), "paMiddle", forms::Align::Client);
    imSplash = new forms::Image(paMiddle, "imSplash");
    imSplash->SetStretch(true);
    forms::SetAlign(imSplash, forms::Align::Client);
    // If loans.ini or its splash entry is missing, splash.jpg is used. A relative name is looked
    // up in the installation folder; an absolute path is taken as it stands.
    QSettings settings(QDir(app.InstallationFolder).filePath("loans.ini"), QSettings::IniFormat);
    imSplash->LoadFromFile(QDir(app.InstallationFolder)
                               .filePath(settings.value("Product/splash", "splash.jpg").toString()));

    stMenu = AddStatusBar("stMenu", paBottom);
    stMenu->setSizeGripEnabled(false);
    forms::SetAlign(stMenu, forms::Align::Client);
    stMenu->AddPanel(275, "Status");
    stMenu->AddPanel(150, "User");
    stMenu->AddPanel(150, "Version");
    stMenu->AddPanel(0);  // takes the rest, so the three panels start at the left

    commands_.BuildMenu();
    commands_.BuildSpeedButtons(paMiddle);

    // Clicks and moves over the window, the picture or the status bar refresh panel 0.
    auto refresh = [this] { RefreshStatus(); };
    Client()->OnClick = Client()->OnDblClick = Client()->OnMouseMove = refresh;
    imSplash->OnClick = imSplash->OnDblClick = imSplash->OnMouseMove = refresh;
    stMenu->OnClick = stMenu->OnDblClick = stMenu->OnMouseMove = refresh;
    // Without tracking, Qt reports pointer moves only while a button is held down, and merely
    // passing over the window would not refresh the time.
    for (QWidget* w : std::vector<QWidget*>{paTop, paMiddle, paBottom, imSplash, stMenu})
        w->setMouseTracking(true);

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    CentreOnScreen = true;
    OnClose = [this](forms::CloseAction&) { FormClose(); };
    // Comes last because FormCreate writes to the panels of stMenu, and the handlers must be
    // assigned before they can run.
    DoCreate();
}

TfmMENU::~TfmMENU() = default;

bool TfmMENU::RunCommand(const QString& name) { return commands_.RunCommand(name); }

// Searches all descendants by object name and returns null when no item has that name.
forms::MenuItem* TfmMENU::MenuItem(const QString& name) const {
    return findChild<forms::MenuItem*>(name);
}

forms::SpeedButton* TfmMENU::SpeedButton(int number) const { return commands_.SpeedButton(number); }

QString TfmMENU::StatusPanel(int panel) const { return stMenu->PanelText(panel); }

void TfmMENU::FormCreate() {
    RefreshStatus();
    stMenu->SetPanelText(1, service::UserPanelText(vars_.CurrentEmployeeID));
    stMenu->SetPanelText(2, service::VersionPanelText());
}

// Fills the panels again on showing, so an employee ID set after the window was created still
// appears.
void TfmMENU::FormShow() { FormCreate(); }

// Takes the time at the moment of the call, so the panel tells when the window was last touched or
// shown and is not a running clock.
void TfmMENU::RefreshStatus() {
    stMenu->SetPanelText(0, service::StatusPanelText(QDateTime::currentDateTime()));
}

// The test makes a second call harmless, for instance when the window closes after Exit has
// already dropped the connection.
void TfmMENU::CloseConnection() {
    // Closing the connection fires the data module's after-disconnect event,
    // which ends the program.
    if (dm_.dbLOANS.Connected()) dm_.dbLOANS.Close();
}

void TfmMENU::FormClose() {
    CloseConnection();
    // Without a connection nothing else would end the program, and the login
    // window it keeps as its main window is hidden.
    app_.Terminate();
}

void TfmMENU::Printersetup1Click() { ShowPrinterSetup(); }

// Leaves the ending of the program to the disconnect event and does not close the window itself.
void TfmMENU::Exitsystem1Click() { CloseConnection(); }

void TfmMENU::About1Click() {
    auto box = forms::CreateForm<TAboutBox>(app_, this);
    box->ShowModal();
}

void TfmMENU::Contents1Click() { ShowHelpContext(0); }
