#pragma once
// The class library's form: a dialog shown modally (ShowModal returns the
// modal result) or modelessly, with create/show/activate/close events whose
// handlers run through the application's guard.
#include "platform/forms/EventHost.h"
#include "platform/forms/ModalResult.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace forms {

class Application;
class Button;
class Form;
class TypedEntries;

enum class CloseAction { None, Hide, Free, Minimize };

// A test's stand-in for the modal loop: it receives the shown form, fills
// its named widgets and presses a button. ShowModal returns the result the
// button carried; the script's own return value is used only when it closed
// nothing (mrNone then closes the form as its title bar would).
using ModalHook = std::function<int(Form&)>;

// Installs a modal hook while it lives; scopes nest.
class ModalHookScope {
public:
    explicit ModalHookScope(ModalHook hook);
    ~ModalHookScope();
    ModalHookScope(const ModalHookScope&) = delete;
    ModalHookScope& operator=(const ModalHookScope&) = delete;

private:
    ModalHook hook_;
    ModalHook* previous_;
};

class Form : public QDialog, public EventHost {
    Q_OBJECT
public:
    explicit Form(Application& app, QWidget* parent = nullptr, const QString& name = {});
    ~Form() override;

    Application& App() const override { return app_; }
    bool RunHandler(const std::function<void()>& handler) override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Shows the form modally and returns how it ended. The same object can
    // be shown again; what was typed stays in its widgets.
    int ShowModal();
    bool ShowingModal() const { return showingModal_; }
    // Shown modally and already closed: its buttons no longer answer.
    bool ModalEnded() const { return showingModal_ && closed_; }
    // Modeless show and hide (the login window).
    void Show();
    void Hide() { hide(); }

    int ModalResult() const { return modalResult_; }
    // Setting a result closes a modal form once the current handler returns.
    void SetModalResult(int result);
    // Closes the form as its title bar does: a modal form ends with mrCancel.
    void Close();

    // Fires OnCreate, once. CreateForm calls it; ShowModal and Show call it
    // when nobody did.
    void DoCreate();

    // Where typing goes when the form opens: the first box in tab order that
    // takes an entry (not read-only, not a button), else the first control
    // that is not a push button, else none. The tab order is not changed.
    QWidget* FirstEntry() const;
    // Where typing starts instead, when the first box is one the form
    // ignores (the loan number when numbers are automatic); null: FirstEntry.
    void SetFirstEntry(QWidget* box) { firstEntry_ = box; }
    // The box a refused entry names: the next showing puts the focus in it
    // and scrolls it into view. By name among the form's children.
    void SetRefusedEntry(const QString& box) { refusedEntry_ = box; }
    QString RefusedEntry() const { return refusedEntry_; }

    // Esc and the close box first ask "Discard the entries typed in
    // <caption>?" when an entry typed since the form was first shown differs
    // from what it showed then (record editors, add and posting forms). Yes
    // goes on as Esc or the close box would; No keeps the form, its entries
    // and the focus. The cancel button itself never asks.
    void SetAskBeforeDiscarding(bool ask) { askBeforeDiscarding_ = ask; }
    bool EntriesTyped() const;

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void()> OnActivate;
    std::function<void(CloseAction&)> OnClose;
    std::function<void(bool& canClose)> OnCloseQuery;

    template <class T>
    T* FindChild(const QString& name) const { return findChild<T*>(name); }

protected:
    // The real modal loop; the printer setup dialog runs its own.
    virtual int ExecModal();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void reject() override;
    void accept() override;
    void done(int result) override;

private:
    // Each time the form is shown: its code pickers and lookup lists offer
    // the rows as they are now (their data sets read again once each),
    // keeping the choices made.
    void ReadListsAgain();
    // Before each showing: the lists, the wheel guard, the entries watched.
    void PrepareShowing();
    // False when the user answered No to the discard question.
    bool MayDiscard();
    void FocusFirstEntry();
    // The focus into the box of the last refused entry, scrolled into view;
    // false when none was named or it is gone.
    bool FocusRefusedEntry();
    void ApplyModalResult();
    bool CloseQueryAndClose();

    Application& app_;
    int modalResult_ = mrNone;
    int handlerDepth_ = 0;
    bool created_ = false;
    bool showingModal_ = false;
    bool hooked_ = false;
    bool closed_ = false;
    bool finishing_ = false;
    QWidget* firstEntry_ = nullptr;
    QString refusedEntry_;
    bool askBeforeDiscarding_ = false;
    TypedEntries* typed_ = nullptr;
};

// Constructs a form of class F and fires its create event, as the class
// library's CreateForm did.
template <class F, class... Args>
std::unique_ptr<F> CreateForm(Args&&... args)
{
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    form->DoCreate();
    return form;
}

// Throws a clear error when ROOT has no child of that name and class.
[[noreturn]] void ThrowMissingChild(const QObject& root, const QString& name, const char* className);

template <class T>
T* Find(const QObject& root, const QString& name)
{
    if (auto* child = root.findChild<T*>(name)) return child;
    ThrowMissingChild(root, name, T::staticMetaObject.className());
}

} // namespace forms
