#pragma once
// The base of the programs' main windows: a caption, a menu bar built from
// named items, a client area for panels, speed buttons and the picture, an
// optional status bar, and printer setup. Its handlers run through the
// application's guard like a form's.
#include "platform/forms/EventHost.h"
#include "platform/forms/Form.h"
#include "platform/forms/MouseEvents.h"

#include <QMainWindow>
#include <functional>
#include <memory>

namespace forms {

class MenuItem;
class StatusBar;

class MainWindow : public QMainWindow, public EventHost {
    Q_OBJECT
public:
    explicit MainWindow(Application& app, QWidget* parent = nullptr, const QString& name = {});
    ~MainWindow() override;

    Application& App() const override { return app_; }
    bool RunHandler(const std::function<void()>& handler) override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // A top-level menu of the menu bar; its items are added to it.
    MenuItem* AddMenu(const QString& name, const QString& caption, int helpContext = 0);
    // Any item of the menu tree by name; throws when there is none.
    MenuItem* Item(const QString& name) const;

    // The area under the menu: panels align in it; its mouse events are the
    // window's own (FormClick, FormMouseMove, ...).
    WithMouseEvents<QWidget>* Client() const { return client_; }
    // Puts a status bar named NAME at the bottom (or into PARENT, a panel).
    StatusBar* AddStatusBar(const QString& name, QWidget* parent = nullptr);

    void DoCreate();
    void Show();
    // Closes the window as its title bar does.
    void Close() { close(); }

    // The printer setup dialog, through the modal hook; mrOk or mrCancel.
    int ShowPrinterSetup();

    // F1 on a highlighted item of this window's menus runs SHOW with the
    // item's help context, through the window's guard, for as long as the
    // window lives. Menus are popups of their own, outside the window, so the
    // key is watched application-wide.
    void ShowMenuHelpOnF1(std::function<void(int helpContext)> show);

    // The window opens in the middle of its screen (the class library's
    // screen-centre position) rather than where the window system puts it.
    bool CentreOnScreen = false;

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void(CloseAction&)> OnClose;
    std::function<void(bool& canClose)> OnCloseQuery;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Application& app_;
    WithMouseEvents<QWidget>* client_;
    bool created_ = false;
    bool centred_ = false;
    std::unique_ptr<QObject> menuHelpKey_;
};

} // namespace forms
