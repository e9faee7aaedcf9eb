#include "service/MENU.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/HelpViewer.h"
#include "platform/text/Dates.h"
#include "shared/ABOUTBOXFORM.h"
#include "shared/LoanData.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <vector>

namespace service {

QString StatusPanelText(const QDateTime& when) {
    return "Status:  " + text::DateToStr(when.date()) + " " + when.time().toString("h:mm:ss AP");
}

QString UserPanelText(const QString& employeeID) { return "User: " + employeeID; }

QString VersionPanelText() { return QStringLiteral("Version: 2.9.0.0"); }

} // namespace service

TfmMENU::TfmMENU(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                 help::HelpViewer& help, QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      dm_(dm),
      vars_(vars),
      help_(help),
      shapes_(dm.dbLOANS, vars, app, service::LoanPickers{&dm.taLOANS, {}, {}}) {
    setObjectName("fmMENU");
    setWindowTitle(app.Title);
    resize(817, 514);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    paTop = new QFrame(central);
    paTop->setObjectName("paTop");
    paTop->setFixedHeight(1);
    paMiddle = new QFrame(central);
    paMiddle->setObjectName("paMiddle");
    imSplash = new QLabel(paMiddle);
    imSplash->setObjectName("imSplash");
    imSplash->setAlignment(Qt::AlignCenter);
    imSplash->setScaledContents(true);
    auto* middle = new QVBoxLayout(paMiddle);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(imSplash);
    paBottom = new QFrame(central);
    paBottom->setObjectName("paBottom");
    layout->addWidget(paTop);
    layout->addWidget(paMiddle, 1);
    layout->addWidget(paBottom);
    setCentralWidget(central);

    BuildMenu();
    BuildSpeedButtons();
    BuildStatusBar();

    for (QWidget* w : std::vector<QWidget*>{central, paMiddle, imSplash, stMenu}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    RunHandler([this] { FormCreate(); });
}

TfmMENU::~TfmMENU() = default;

bool TfmMENU::RunHandler(const std::function<void()>& handler) {
    return app_.HandleGuarded(handler);
}

void TfmMENU::BuildMenu() {
    std::vector<QMenu*> open;  // the submenu at each depth being filled
    for (const service::MenuEntry& e : service::MenuTree()) {
        open.resize(e.depth);
        QAction* item;
        if (service::HasChildren(e)) {
            QMenu* menu = e.depth == 0 ? menuBar()->addMenu(e.caption)
                                       : open.back()->addMenu(e.caption);
            menu->setObjectName(QString(e.name) + "Menu");
            item = menu->menuAction();
            open.push_back(menu);
        } else {
            item = open.back()->addAction(e.caption);
            item->setEnabled(e.handler != nullptr);
            const QString name = e.name;
            connect(item, &QAction::triggered, this, [this, name] { RunCommand(name); });
        }
        item->setObjectName(e.name);
        item->setProperty("HelpContext", service::EffectiveHelpContext(e));
        items_[e.name] = item;
    }
}

void TfmMENU::BuildSpeedButtons() {
    int i = 0;
    for (const service::SpeedButtonEntry& b : service::SpeedButtons()) {
        auto* button = new QPushButton(b.caption, paMiddle);
        button->setObjectName(b.name);
        button->setGeometry(10 + 100 * i, 10, 90, 40);
        const service::MenuEntry* command = service::FindMenuEntry(b.command);
        button->setEnabled(command && command->handler);
        const QString name = b.command;
        connect(button, &QPushButton::clicked, this, [this, name] { RunCommand(name); });
        button->raise();
        speedButtons_[i++] = button;
    }
}

void TfmMENU::BuildStatusBar() {
    stMenu = new QStatusBar(paBottom);
    stMenu->setObjectName("stMenu");
    stMenu->setSizeGripEnabled(false);
    const int widths[3] = {275, 150, 150};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(stMenu);
        panels_[i]->setObjectName(QString("stMenuPanel%1").arg(i));
        panels_[i]->setFixedWidth(widths[i]);
        stMenu->addWidget(panels_[i]);
    }
    auto* bottom = new QVBoxLayout(paBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(stMenu);
}

bool TfmMENU::RunCommand(const QString& name) {
    const service::MenuEntry* entry = service::FindMenuEntry(name);
    if (!entry || entry->gate == service::Gate::Submenu) return false;
    if (!service::GateAllows(entry->gate, vars_.CurrentSecurityCode)) {
        forms::ShowMessageBox(this, "Access Denied", "Invalid Security Level", forms::Buttons::Ok);
        return false;
    }
    if (entry->handler) RunHandler([this, entry] { (this->*(entry->handler))(); });
    return true;
}

QAction* TfmMENU::MenuItem(const QString& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QPushButton* TfmMENU::SpeedButton(int number) const {
    return number >= 1 && number <= 8 ? speedButtons_[number - 1] : nullptr;
}

QString TfmMENU::StatusPanel(int panel) const {
    return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString();
}

void TfmMENU::FormCreate() {
    RefreshStatus();
    panels_[1]->setText(service::UserPanelText(vars_.CurrentEmployeeID));
    panels_[2]->setText(service::VersionPanelText());
}

void TfmMENU::FormShow() { FormCreate(); }

void TfmMENU::RefreshStatus() {
    panels_[0]->setText(service::StatusPanelText(QDateTime::currentDateTime()));
}

void TfmMENU::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    RunHandler([this] { FormShow(); });
}

bool TfmMENU::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: RefreshStatus(); break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMENU::CloseConnection() {
    // Closing the connection fires the data module's after-disconnect event,
    // which ends the program.
    if (dm_.dbLOANS.Connected()) dm_.dbLOANS.Close();
}

void TfmMENU::closeEvent(QCloseEvent* event) {
    RunHandler([this] {
        CloseConnection();
        // Without a connection nothing else would end the program, and the
        // login window it keeps as its main window is hidden.
        app_.Terminate();
    });
    event->accept();
}

void TfmMENU::Exitsystem1Click() { CloseConnection(); }

void TfmMENU::About1Click() {
    auto box = forms::CreateForm<TAboutBox>(app_, this);
    box->ShowModal();
}

void TfmMENU::Contents1Click() {
    help_.ShowContext(app_.HelpFile, 0);
    if (!help_.ErrorText().isEmpty())
        forms::ShowMessageBox(this, help_.ErrorText(), app_.Title, forms::Buttons::Ok);
}
