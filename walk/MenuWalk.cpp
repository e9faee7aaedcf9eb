/*
 * Runs a program's commands one at a time and, while each runs, inspects and leaves the windows it
 * opens, collecting what went wrong. RunCommand() calls the command, which may block in a dialog's
 * own event loop; a timer firing inside that loop drives Tick(), which hands a new window to
 * Visit() and then to Leave(). Message boxes and URLs do not pass through Tick(): hooks installed
 * by the constructor record them. The per-command state (command_, before_, visited_, attempts_,
 * the counters) is reset at the start of RunCommand(), so commands must run one after another, not
 * nested.
 */
#include "walk/MenuWalk.h"
#include "walk/UrlRecorder.h"

#include "platform/forms/Application.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace walk {

namespace {

QString NameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A window of its own: not a menu, tooltip or the drop-down of a list.
bool IsWindow(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

// Goes depth first, so INTO ends up in menu order. An item with a submenu is not added itself, and
// an empty submenu adds nothing.
void Leaves(const QList<forms::MenuItem*>& items, QList<forms::MenuItem*>& into)
{
    for (forms::MenuItem* item : items) {
        if (item->isSeparator()) continue;
        if (item->SubMenu())
            Leaves(item->Items(), into);
        else
            into << item;
    }
}

} // namespace

// The hooks last as long as the walk, not one command. Kept behind a pointer, they spare the
// header the message box and recorder types.
struct MenuWalk::Hooks {
    explicit Hooks(forms::MessageBoxHook hook) : boxes(std::move(hook)) {}
    forms::MessageBoxHookScope boxes;
    UrlRecorder urls;
};

MenuWalk::MenuWalk(forms::Application& app, const QString& folder) : app_(app)
{
    app_.Printer().setOutputFormat(QPrinter::PdfFormat);
    app_.Printer().setOutputFileName(folder + QStringLiteral("/walk-printer.pdf"));
    hooks_ = std::make_unique<Hooks>([this](const forms::MessageBoxRequest& box) {
        // The counter and messages_ must grow together: RunCommand() takes the last
        // boxesThisCommand_ entries of messages_ as this command's own.
        ++boxesThisCommand_;
        messages_ << command_ + ": " + box.text;
        if (box.text.trimmed().isEmpty()) Fault(QStringLiteral("a message box without text (caption \"%1\")").arg(box.caption));
        // An expected refusal must match the whole text: "Invalid Loan Amount." does not excuse a
        // longer message that contains it.
        if (box.icon == forms::Icon::Stop && box.caption == app_.Title && !expectedRefusals_.contains(box.text))
            Fault(QStringLiteral("error box: %1").arg(box.text));
        return forms::FirstButton(box.buttons);  // Enter
    });
    // Qt calls the slot by its name, so UrlRecorder::Open must keep its name and its QUrl
    // parameter.
    for (const char* scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &hooks_->urls, "Open");
    clock_.start();
    timer_ = new QTimer;
    // Only sets the pace; the timer runs from RunCommand()'s start to its end.
    timer_->setInterval(50);
    QObject::connect(timer_, &QTimer::timeout, [this] { Tick(); });
}

MenuWalk::~MenuWalk()
{
    // Qt keeps a plain pointer to the recorder for the whole process, so the schemes are released
    // before hooks_ destroys it.
    for (const char* scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    delete timer_;
    hooks_.reset();
}

void MenuWalk::Fault(const QString& text)
{
    // The command's name is part of the line, without "(OK)": a fault met in both passes is listed
    // once, the same fault under two commands twice.
    const QString line = command_ + ": " + text;
    if (!faults_.contains(line)) faults_ << line;
}

void MenuWalk::Settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void MenuWalk::WalkMenus(QMainWindow& window, const std::function<bool(const forms::MenuItem&)>& readOnly,
                         const QStringList& skip)
{
    main_ = &window;
    window.show();
    Settle(100);
    QList<forms::MenuItem*> items;
    for (QAction* top : window.menuBar()->actions())
        if (auto* item = qobject_cast<forms::MenuItem*>(top)) Leaves({item}, items);
    if (items.isEmpty()) Fault(QStringLiteral("no menu commands found"));
    QStringList again;
    for (forms::MenuItem* item : items) {
        const QString name = item->objectName();
        if (skip.contains(name)) continue;
        if (!item->isEnabled()) {
            command_ = name;
            Fault(QStringLiteral("cannot be reached: the item is disabled"));
            continue;
        }
        // Running the command may delete its own item, so the pointer is checked before the click
        // and again before READONLY sees the item.
        QPointer<forms::MenuItem> held(item);
        RunCommand(name, [held] { if (held) held->Click(); });
        if (readOnly && held && readOnly(*held)) again << name;
    }
    // By name again: a command may have built its menus anew.
    QPointer<QMainWindow> held(&window);
    for (const QString& name : again) {
        auto* item = held ? held->findChild<forms::MenuItem*>(name) : nullptr;
        if (!item) {
            command_ = name;
            Fault(QStringLiteral("cannot be reached again: the item is gone"));
            continue;
        }
        QPointer<forms::MenuItem> found(item);
        RunCommand(name, [found] { if (found) found->Click(); }, true);
    }
}

void MenuWalk::RunCommand(const QString& name, const std::function<void()>& run, bool ok)
{
    command_ = name;
    ok_ = ok;
    windowsThisCommand_ = 0;
    boxesThisCommand_ = 0;
    const qsizetype urlsBefore = hooks_->urls.urls.size();
    // Windows visible now belong to the time before the command: neither Tick() nor the clean-up
    // below touches them.
    before_.clear();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) before_ << w;
    visited_.clear();
    attempts_.clear();
    lastAction_.clear();
    timer_->start();
    try {
        run();
    } catch (const std::exception& e) {
        Fault(QStringLiteral("uncaught error: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        Fault(QStringLiteral("uncaught error"));
    }
    // Windows of their own the command left open are looked at and closed.
    auto open = [this] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && IsWindow(w) && w != main_ && !before_.contains(w)) ++n;
        return n;
    };
    QElapsedTimer t;
    t.start();
    Settle(30);
    while (leaving_ && open() > 0 && t.elapsed() < 15000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (leaving_ && w->isVisible() && IsWindow(w) && w != main_ && !before_.contains(w)) {
            Fault(QStringLiteral("%1 stayed open").arg(NameOf(w)));
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            else
                w->hide();
        }
    timer_->stop();
    // Must be spelt as Visit() spells Opened::command, or the windows are not found for the
    // listing.
    QString line = name + (ok ? QStringLiteral(" (OK)") : QString());
    QStringList what;
    for (const Opened& o : opened_)
        if (o.command == line) what << o.window;
    // Cuts the command's name off again: "login: Invalid Check Number." is listed as "Invalid
    // Check Number." in quotes.
    for (qsizetype i = messages_.size() - boxesThisCommand_; i < messages_.size(); ++i)
        what << QStringLiteral("\"%1\"").arg(messages_[i].mid(messages_[i].indexOf(QLatin1String(": ")) + 2));
    for (qsizetype i = urlsBefore; i < hooks_->urls.urls.size(); ++i) what << QStringLiteral("opens ") + hooks_->urls.urls[i];
    walked_ << line + (what.isEmpty() ? QString() : QStringLiteral(": ") + what.join(QStringLiteral(", ")));
}

QString MenuWalk::Listing() const { return walked_.join(QLatin1Char('\n')); }

void MenuWalk::Tick()
{
    static bool inTick = false;  // a window's checks may run a nested loop
    if (inTick) return;
    inTick = true;
    // While a modal window is up the others take no input, so they are looked at but left only
    // once it has gone.
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !IsWindow(w) || w == main_ || before_.contains(w)) continue;
        if (!visited_.contains(w)) {
            visited_ << w;
            Visit(w);
            if (leaving_ && (!modal || modal == w)) Leave(w);
            continue;
        }
        // A window never acted on counts as last touched at -100000, so at clock 500 the gap is
        // 100500 and it is left at once; otherwise a try gets 3 seconds to work.
        if (leaving_ && (!modal || modal == w) && clock_.elapsed() - lastAction_.value(w, -100000) > 3000) Leave(w);
    }
    inTick = false;
}

void MenuWalk::Visit(QWidget* window)
{
    ++windowsThisCommand_;
    const QString name = NameOf(window);
    opened_.push_back({command_ + (ok_ ? QStringLiteral(" (OK)") : QString()), name, window->windowTitle()});
    Check(window, name);
}

void MenuWalk::Check(QWidget* window, const QString& name)
{
    const QRect frame = window->frameGeometry();
    const QScreen* screen = window->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // The size is judged first, so a window too large is not also reported as reaching outside.
    if (frame.width() > 1280 || frame.height() > 1024)
        Fault(QStringLiteral("%1 is %2 x %3, larger than 1280 x 1024").arg(name).arg(frame.width()).arg(frame.height()));
    else if (!area.contains(frame))
        Fault(QStringLiteral("%1 at %2,%3 %4 x %5 reaches outside the screen").arg(name).arg(frame.x()).arg(frame.y())
                  .arg(frame.width()).arg(frame.height()));
    for (const QString& f : NavigatorsWithoutHints(*window)) Fault(name + ": " + f);
    for (const QString& f : NarrowBoxes(*window)) Fault(name + ": " + f);
}

// One try at closing the window; Tick() calls it again while the window stays.
void MenuWalk::Leave(QWidget* window)
{
    const int attempt = ++attempts_[window];
    lastAction_[window] = clock_.elapsed();
    const QString name = NameOf(window);
    // Left, it ended the program: a program's own window outside a test
    // goes with the message loop that Terminate ends.
    if (attempt > 1 && app_.Terminated()) {
        window->hide();
        return;
    }
    // The fifth call stops asking and forces the window away, so that a blocked command can
    // return.
    if (attempt > 4) {
        Fault(QStringLiteral("%1 did not close").arg(name));
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->hide();
        return;
    }
    QPointer<QWidget> w(window);
    // Acts only after Tick() has returned: a click may open a modal loop, and inside Tick() the
    // inTick guard would keep the windows opened there from being handled.
    auto later = [w](std::function<void(QWidget*)> act) {
        QTimer::singleShot(0, [w, act] { if (w && w->isVisible()) act(w); });
    };
    // Comes before OK and Esc, at each try; if the button is not found, the usual ways follow.
    if (const auto close = closeButtons_.find(name); close != closeButtons_.end()) {
        if (auto* button = window->findChild<QAbstractButton*>(close.value())) {
            later([button = QPointer<QAbstractButton>(button)](QWidget*) { if (button) button->click(); });
            return;
        }
    }
    // OK is tried once, on the command's first window. If that window stays, or another opens, the
    // next steps leave it without OK.
    if (ok_ && windowsThisCommand_ == 1 && attempt == 1 && visited_.size() && visited_.first() == window) {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                later([button = QPointer<QPushButton>(button)](QWidget*) { if (button) button->click(); });
                return;
            }
    }
    if (!qobject_cast<QDialog*>(window) && !window->isModal()) {
        later([](QWidget* w) { w->close(); });
        return;
    }
    later([](QWidget* w) {
        // Esc goes to the box with the focus, as from the keyboard, so that box may use the key
        // before the window does.
        QWidget* to = w->focusWidget() ? w->focusWidget() : w;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
        if (w && w->isVisible()) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w->focusWidget() ? w->focusWidget() : w, &release);
        }
    });
}

} // namespace walk
