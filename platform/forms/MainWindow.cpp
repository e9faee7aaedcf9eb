#include "platform/forms/MainWindow.h"

#include "platform/forms/Application.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PrinterSetupDialog.h"
#include "platform/forms/StatusBar.h"

#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QMenuBar>

namespace forms {

MainWindow::MainWindow(Application& app, QWidget* parent, const QString& name)
    : QMainWindow(parent), app_(app), client_(new WithMouseEvents<QWidget>(this))
{
    setObjectName(name);
    client_->setObjectName(name + QLatin1String("Client"));
    client_->setMouseTracking(true);
    setCentralWidget(client_);
}

MainWindow::~MainWindow() = default;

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
    if (CentreOnScreen && !centred_ && !event->spontaneous()) {
        centred_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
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
    if (OnCloseQuery && !RunHandler([&] { OnCloseQuery(canClose); })) canClose = false;
    CloseAction action = CloseAction::Hide;
    if (canClose && OnClose) RunHandler([&] { OnClose(action); });
    if (canClose && action != CloseAction::None)
        event->accept();
    else
        event->ignore();
}

} // namespace forms
