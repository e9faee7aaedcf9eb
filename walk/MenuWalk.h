#pragma once
// A walk over a program's commands on a real screen, as a user takes it:
// each command run through its named menu action, every window it opens
// looked at and left (a dialog by Esc, a message box by Enter, a window of
// its own by its close box), then the read-only commands run again with OK
// on their defaults. What the user would trip over is collected as faults:
// an error box, a message box without text, a window larger than the
// screen or reaching outside it, a navigator button without a tooltip, a
// figure, date, code or year box narrower than its longest value, a window
// Esc does not close, a command that cannot be reached.
//
//   walk::MenuWalk walk(app, folder.path());
//   walk.WalkMenus(*window, [](const forms::MenuItem& item) { return IsReport(item); });
//   EXPECT_EQ(walk.Faults(), QStringList());
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QMainWindow;
class QTimer;
class QWidget;

namespace forms {
class Application;
class MenuItem;
}

namespace walk {

// One window a command opened.
struct Opened {
    QString command;
    QString window;  // its objectName, else its class
    QString caption;
};

class MenuWalk {
public:
    // The program's printer is pointed at a PDF file in FOLDER, so nothing
    // reaches a printer queue.
    MenuWalk(forms::Application& app, const QString& folder);
    ~MenuWalk();
    MenuWalk(const MenuWalk&) = delete;
    MenuWalk& operator=(const MenuWalk&) = delete;

    // Walks every command of WINDOW's menus (items without children), in
    // menu order, leaving every window by Esc; then the commands READONLY
    // names once more, with OK on their first window. SKIP names items not
    // run (the program's own end). Windows there before the walk are left.
    void WalkMenus(QMainWindow& window, const std::function<bool(const forms::MenuItem&)>& readOnly,
                   const QStringList& skip = {});

    // Runs one command by hand (a program's one dialog, a button): RUN opens
    // what the command opens; with OK its first window is answered by its
    // default button, else by Esc.
    void RunCommand(const QString& name, const std::function<void()>& run, bool ok = false);

    // While false, the windows that open are looked at but left open (a
    // program's start: its login window, then its main window).
    void SetLeaving(bool leave) { leaving_ = leave; }

    // An error box (the stop icon under the program's title) whose text
    // matches is a refusal the walk expects, not a fault.
    void ExpectRefusal(const QString& text) { expectedRefusals_ << text; }
    // The windows of KIND (objectName) are left by their own CLOSE button,
    // not Esc (a window whose Esc the program keeps for something else).
    void CloseBy(const QString& window, const QString& button) { closeButtons_[window] = button; }

    QStringList Faults() const { return faults_; }
    QStringList Walked() const { return walked_; }
    const std::vector<Opened>& Windows() const { return opened_; }
    QStringList MessageTexts() const { return messages_; }
    // The command names walked and what each opened, one line each.
    QString Listing() const;

private:
    void Tick();
    void Visit(QWidget* window);
    void Leave(QWidget* window);
    void Check(QWidget* window, const QString& name);
    void Fault(const QString& text);
    void Settle(int ms);

    struct Hooks;
    forms::Application& app_;
    std::unique_ptr<Hooks> hooks_;
    QTimer* timer_ = nullptr;
    QElapsedTimer clock_;                   // when each window was last acted on
    QPointer<QWidget> main_;
    QList<QPointer<QWidget>> before_;       // windows there before the command
    QList<QPointer<QWidget>> visited_;
    QHash<QWidget*, int> attempts_;
    QHash<QWidget*, qint64> lastAction_;
    QString command_;
    bool ok_ = false;
    bool leaving_ = true;                       // this pass answers the first window by OK
    int windowsThisCommand_ = 0;
    int boxesThisCommand_ = 0;
    QStringList expectedRefusals_;
    QHash<QString, QString> closeButtons_;
    QStringList faults_;
    QStringList walked_;
    QStringList messages_;
    std::vector<Opened> opened_;
};

// Faults of one window's boxes: each figure, date, code or year box (edits,
// code lists, year and month lists, spin boxes) narrower at its own font than
// the longest value it can hold.
QStringList NarrowBoxes(QWidget& window);

// Faults of one window's navigators: a shown button without a tooltip.
QStringList NavigatorsWithoutHints(QWidget& window);

} // namespace walk
