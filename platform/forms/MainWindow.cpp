/*
 * Runs a top-level window's life cycle and sends its handlers through the application's guard by
 * way of RunHandler. Show runs OnCreate once, before the window appears; showEvent then fits and
 * perhaps centres the window and runs OnShow; closeEvent asks OnCloseQuery and then OnClose before
 * it accepts. Menus hang off the window as MenuItem objects, which is how Item finds them by name
 * and how the F1 filter tells this window's items from another's.
 */
#include "platform/forms/MainWindow.h"
#include "platform/forms/ScreenFit.h"

#include "platform/forms/Application.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PrinterSetupDialog.h"
#include "platform/forms/StatusBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QMenuBar>

namespace forms {

namespace {

// Watches the key presses of every menu while the window lives.
class MenuHelpKey : public QObject {
public:
    MenuHelpKey(MainWindow& window, std::function<void(int)> show)
        : window_(window), show_(std::move(show)) {
        qApp->installEventFilter(this);
    }

    // Returning false lets the key travel on; true swallows it, which happens only when the
    // highlighted action is a MenuItem of this window. Plain actions, such as separators, fail the
    // cast and pass through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        QAction* active = nullptr;
        if (auto* menu = qobject_cast<QMenu*>(watched))
            active = menu->activeAction();
        else if (auto* bar = qobject_cast<QMenuBar*>(watched))
            active = bar->activeAction();
        auto* item = qobject_cast<MenuItem*>(active);
        if (!item || !Owns(item)) return false;
        // The item's number already is its own or the one it inherits.
        const int context = item->HelpContext;
        window_.RunHandler([this, context] { show_(context); });
        return true;
    }

private:
    // Items hang off their parent item and the top ones off the window.
    bool Owns(const QObject* item) const {
        for (const QObject* o = item; o; o = o->parent())
            if (o == &window_) return true;
        return false;
    }

    MainWindow& window_;
    std::function<void(int)> show_;
};

} // namespace

MainWindow::MainWindow(Application& app, QWidget* parent, const QString& name)
    : QMainWindow(parent), app_(app), client_(new WithMouseEvents<QWidget>(this))
{
    setObjectName(name);
    client_->setObjectName(name + QLatin1String("Client"));
    // Without tracking, Qt reports mouse moves only while a button is held.
    client_->setMouseTracking(true);
    setCentralWidget(client_);
}

MainWindow::~MainWindow() = default;

void MainWindow::ShowMenuHelpOnF1(std::function<void(int helpContext)> show) {
    menuHelpKey_ = std::make_unique<MenuHelpKey>(*this, std::move(show));
}

bool MainWindow::RunHandler(const std::function<void()>& handler) { return app_.HandleGuarded(handler); }

MenuItem* MainWindow::AddMenu(const QString& name, const QString& caption, int helpContext)
{
    auto* item = new MenuItem(this, name, caption, helpContext);
    item->MakeSubMenu();
    menuBar()->addAction(item);
    return item;
}

MenuItem* MainWindow::Item(const QString& name) const { return Find<MenuItem>(*this, name); }

StatusBar* MainWindow::AddStatusBar(const QString& name, QWidget* parent)
{
    auto* bar = new StatusBar(parent ? parent : this, name);
    if (!parent) setStatusBar(bar);
    return bar;
}

void MainWindow::DoCreate()
{
    if (created_) return;
    // Set before the handler runs, so an OnCreate that itself calls Show does not start a second
    // time.
    created_ = true;
    if (OnCreate) RunHandler(OnCreate);
}

void MainWindow::Show()
{
    DoCreate();
    show();
    raise();
}

int MainWindow::ShowPrinterSetup()
{
    PrinterSetupDialog dialog(app_, this);
    return dialog.ShowModal();
}

void MainWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) HoldWithinScreen(this);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; skipping them leaves the window where the user put it.
    if (CentreOnScreen && !centred_ && !event->spontaneous()) {
        centred_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            // With an available area of 1920 by 1040 at the origin and a frame of 800 by 600, the
            // top left corner lands at 560, 220.
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QMainWindow::showEvent(event);
    if (OnShow) RunHandler(OnShow);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    // A false from RunHandler counts as a refusal, whatever the handler had set canClose to, and
    // OnClose is then not asked.
    if (OnCloseQuery && !RunHandler([&] { OnCloseQuery(canClose); })) canClose = false;
    CloseAction action = CloseAction::Hide;
    if (canClose && OnClose) RunHandler([&] { OnClose(action); });
    if (canClose && action != CloseAction::None)
        event->accept();
    else
        event->ignore();
}

} // namespace forms
