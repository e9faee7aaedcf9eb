#pragma once
// TfmMENU: the main window of service. It is built from the menu and speed
// button tables (MenuTable.h); every command, from its menu item or a speed
// button, runs through RunCommand: the security gate first, then its handler,
// inside the application's error guard.
#include "platform/forms/EventHost.h"
#include "service/CommandShapes.h"
#include "service/MainVariables.h"
#include "service/MenuTable.h"

#include <QDateTime>
#include <QMainWindow>
#include <QString>
#include <map>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class TdmLOANS;
namespace forms { class Application; }
namespace help { class HelpViewer; }

namespace service {
// Panel 0 of the status bar at a moment: "Status:  " then the short date and
// the long time.
QString StatusPanelText(const QDateTime& when);
QString UserPanelText(const QString& employeeID);
QString VersionPanelText();
}

class TfmMENU : public QMainWindow, public forms::EventHost {
    Q_OBJECT
public:
    TfmMENU(forms::Application& app, TdmLOANS& dm, MainVariables& vars, help::HelpViewer& help,
            QWidget* parent = nullptr);
    ~TfmMENU() override;

    forms::Application& App() const override { return app_; }
    bool RunHandler(const std::function<void()>& handler) override;

    // Runs the command of menu item NAME as choosing it does: the gate, then
    // its handler (none while its form is not built). False when refused.
    bool RunCommand(const QString& name);
    QAction* MenuItem(const QString& name) const;
    QPushButton* SpeedButton(int number) const;  // 1 to 8
    QString StatusPanel(int panel) const;        // 0 to 2
    service::CommandShapes& Shapes() { return shapes_; }

    // Commands of the Help and File menus.
    void About1Click();
    void Contents1Click();
    void Exitsystem1Click();

    void FormCreate();
    void FormShow();
    // Panel 0: the date and time of the last refresh; there is no running clock.
    void RefreshStatus();

    QFrame* paTop = nullptr;
    QFrame* paMiddle = nullptr;
    QLabel* imSplash = nullptr;
    QFrame* paBottom = nullptr;
    QStatusBar* stMenu = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildSpeedButtons();
    void BuildStatusBar();
    void CloseConnection();

    forms::Application& app_;
    TdmLOANS& dm_;
    MainVariables& vars_;
    help::HelpViewer& help_;
    service::CommandShapes shapes_;
    std::map<QString, QAction*> items_;
    QPushButton* speedButtons_[8] = {};
    QLabel* panels_[3] = {};
};
