/*
 * Carries a dialog through creation, showing and closing. Handlers run through the application's
 * guard, and a modal result set inside one waits until the outermost handler returns. ShowModal
 * prepares the form, then enters Qt's loop or hands the form to the current hook. Close, accept
 * and done take a modal form through SetModalResult to ApplyModalResult, which asks the close
 * handlers, marks the form closed and queues the end of the loop.
 */
#include "platform/forms/Form.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/DBNavigator.h"
#include "platform/db/DataSource.h"
#include "platform/forms/EntryKeeping.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/ScreenFit.h"
#include "platform/db/OpenFresh.h"
#include "platform/text/Exception.h"

#include <QAbstractSpinBox>
#include <algorithm>
#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace forms {

namespace {
// Points into the innermost live ModalHookScope; null makes ShowModal run the real loop. Scopes
// must end in the reverse order of their start, or this would point into one that is gone.
ModalHook* currentHook = nullptr;
}

ModalHookScope::ModalHookScope(ModalHook hook) : hook_(std::move(hook)), previous_(currentHook)
{
    currentHook = &hook_;
}

ModalHookScope::~ModalHookScope() { currentHook = previous_; }

Form::Form(Application& app, QWidget* parent, const QString& name) : QDialog(parent), app_(app)
{
    setObjectName(name);
}

Form::~Form() = default;

void Form::DoCreate()
{
    if (created_) return;
    // Set before the handler runs, so that a create handler which shows the form does not fire
    // itself again.
    created_ = true;
    if (OnCreate) RunHandler(OnCreate);
}

bool Form::RunHandler(const std::function<void()>& handler)
{
    // Handlers nest: a result set at depth 2 is only stored, and is applied when the count is back
    // at 0.
    ++handlerDepth_;
    const bool ok = app_.HandleGuarded(handler);
    --handlerDepth_;
    if (handlerDepth_ == 0) ApplyModalResult();
    // A form that stays open after a refused entry goes on in the box refused;
    // one that closes is shown again on it.
    if (handlerDepth_ == 0 && showingModal_ && !closed_ && !refusedEntry_.isEmpty()) FocusRefusedEntry();
    return ok;
}

bool Form::FocusRefusedEntry()
{
    if (refusedEntry_.isEmpty()) return false;
    QWidget* refused = findChild<QWidget*>(refusedEntry_);
    // Forgotten before the box is judged, so a refusal moves the focus once and a missing or
    // disabled box is not tried again.
    refusedEntry_.clear();
    if (!refused || !refused->isEnabled()) return false;
    refused->setFocus(Qt::OtherFocusReason);
    ScrollIntoView(refused);
    return true;
}

int Form::ShowModal()
{
    if (showingModal_) throw text::Exception(QStringLiteral("Cannot make a visible window modal"));
    DoCreate();
    PrepareShowing();
    // A result set by OnCreate is wiped here and closes nothing: showingModal_ is still false
    // while that handler runs.
    modalResult_ = mrNone;
    closed_ = false;
    showingModal_ = true;
    // Runs on each way out, exceptions included. closed_ and modalResult_ stay as they are until
    // the next showing.
    struct Reset {
        Form* form;
        ~Reset() { form->showingModal_ = false; form->hooked_ = false; }
    } reset{this};

    if (!currentHook) return ExecModal();

    // This path does not show the window, so the focus and the handlers that showEvent and event
    // would take care of are run here. hooked_ goes up first: a show handler that closes the form
    // must not queue an end for a loop that never starts.
    hooked_ = true;
    FocusFirstEntry();
    if (OnShow) RunHandler(OnShow);
    if (OnActivate && !closed_) RunHandler(OnActivate);
    int scripted = mrNone;
    if (!closed_) scripted = (*currentHook)(*this);
    if (!closed_) {
        if (scripted != mrNone)
            SetModalResult(scripted);
        else
            Close();
    }
    // A form that refuses to close would hang a real user, not a test.
    if (!closed_) return mrCancel;
    return modalResult_;
}

int Form::ExecModal()
{
    const int result = exec();
    return closed_ ? result : mrCancel;  // the loop ended by Terminate
}

void Form::Show()
{
    DoCreate();
    // A window already on screen is only raised; its lists are not read again under the user.
    if (!isVisible()) PrepareShowing();
    show();
    raise();
}

void Form::ReadListsAgain()
{
    const QList<CodePicker*> pickers = findChildren<CodePicker*>();
    const QList<DBLookupComboBox*> lists = findChildren<DBLookupComboBox*>();
    std::vector<db::DataSet*> sets;
    auto note = [&sets](db::DataSet* set) {
        if (set && std::find(sets.begin(), sets.end(), set) == sets.end()) sets.push_back(set);
    };
    for (CodePicker* picker : pickers) note(&picker->CodeTable());
    for (DBLookupComboBox* list : lists) note(list->ListDataSet());
    // A set whose record or rows the form shows in its boxes, grid or
    // navigator is not read again under them: its lists show its rows as read.
    std::vector<db::DataSet*> shown;
    auto showing = [&shown](const db::DataSource* source) {
        if (source && source->GetDataSet()) shown.push_back(source->GetDataSet());
    };
    for (DBEdit* box : findChildren<DBEdit*>()) showing(box->DataSource());
    for (DBGrid* grid : findChildren<DBGrid*>()) showing(grid->DataSource());
    for (DBNavigator* navigator : findChildren<DBNavigator*>()) showing(navigator->DataSource());
    // What the lists show, before their sets are read again under them.
    std::vector<QVariant> keys;
    for (DBLookupComboBox* list : lists) keys.push_back(list->KeyValue());
    // One guarded handler for the whole pass: the first error ends it, the remaining sets and
    // lists are not read again, and the showing goes on because the result is not looked at.
    RunHandler([&] {
        for (db::DataSet* set : sets)
            if (std::find(shown.begin(), shown.end(), set) == shown.end()) db::ReadAgain(*set);
        for (CodePicker* picker : pickers) picker->ReadAgain();
        for (size_t i = 0; i < size_t(lists.size()); ++i) lists[qsizetype(i)]->ReadAgain(keys[i]);
    });
}

void Form::PrepareShowing()
{
    ReadListsAgain();
    GuardWheel(this);
    HoldWithinScreen(this);
    if (askBeforeDiscarding_) {
        // The form is its parent and deletes it. Later showings reuse it, so entries are still
        // compared with the first showing.
        if (!typed_) typed_ = new forms::TypedEntries(this);
        typed_->Watch(this);
    }
}

bool Form::EntriesTyped() const { return typed_ && typed_->Changed(); }

bool Form::MayDiscard()
{
    if (!askBeforeDiscarding_ || !EntriesTyped()) return true;
    // Remembered before the question takes the focus, for the answer No to give it back.
    QWidget* focus = focusWidget();
    const int answer = ShowMessageBox(this, QStringLiteral("Discard the entries typed in %1?").arg(Caption()),
                                      app_.Title, Buttons::YesNo, Icon::Question);
    if (answer == mrYes) return true;
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    return false;
}

void Form::SetModalResult(int result)
{
    // The last call in a handler wins: mrOk followed by mrCancel ends the form with mrCancel. On a
    // form not shown modally the number is only stored.
    modalResult_ = result;
    if (handlerDepth_ == 0) ApplyModalResult();
}

void Form::Close()
{
    if (showingModal_) {
        // A form that has already ended keeps its result; a second Close does not turn it into
        // mrCancel.
        if (!closed_) SetModalResult(mrCancel);
        return;
    }
    if (CloseQueryAndClose()) hide();
}

void Form::ApplyModalResult()
{
    if (!showingModal_ || closed_ || modalResult_ == mrNone) return;
    if (!CloseQueryAndClose()) {
        // A refused close drops the result, else the next handler to end would try the same close
        // again.
        modalResult_ = mrNone;
        return;
    }
    closed_ = true;
    if (hooked_) return;
    // Queued: the loop may not have started yet (a show handler closing).
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lets a close event sent while Qt ends the dialog pass without asking the close
            // handlers a second time. QDialog::done is called directly for the same reason.
            finishing_ = true;
            QDialog::done(modalResult_);
            finishing_ = false;
        },
        Qt::QueuedConnection);
}

bool Form::CloseQueryAndClose()
{
    // Raised by hand, so that a result set by a close handler is stored and does not start another
    // close inside this one.
    ++handlerDepth_;
    bool canClose = true;
    // A query handler that fails counts as a refusal, whatever it put in canClose. A failing
    // OnClose does not refuse by itself: the action stands as the handler left it, Hide at first.
    if (OnCloseQuery && !app_.HandleGuarded([&] { OnCloseQuery(canClose); })) canClose = false;
    CloseAction action = CloseAction::Hide;
    if (canClose && OnClose) app_.HandleGuarded([&] { OnClose(action); });
    --handlerDepth_;
    return canClose && action != CloseAction::None;
}

namespace {

// A combo box counts even when its text cannot be edited, since picking from the list is an entry
// too. Whether the box is enabled is left to the caller.
bool TakesEntry(const QWidget* w)
{
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(w)) return !rich->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

} // namespace

QWidget* Form::FirstEntry() const
{
    // The focus chain is the tab order; a line edit inside a combo box is
    // the combo box's own part, reached through the box.
    QWidget* fallback = nullptr;
    const QWidget* start = this;
    // The chain is a ring, so the walk ends when it is back at the form.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        // Visibility is asked relative to the form, because the walk also runs while the form
        // itself is not on screen yet, where isVisible() would rule out every box.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this)) continue;
        if (w->window() != this || w->focusProxy()) continue;
        if (qobject_cast<QComboBox*>(w->parentWidget()) && qobject_cast<QLineEdit*>(w)) {
            QWidget* box = w->parentWidget();
            if (TakesEntry(box)) return box;
            continue;
        }
        if (TakesEntry(w)) return w;
        // Kept in case the walk finds no box for an entry: the first other control, such as a
        // check box. Buttons and read-only text boxes do not qualify.
        if (!fallback && !qobject_cast<QPushButton*>(w) && !qobject_cast<QToolButton*>(w) &&
            !qobject_cast<QLineEdit*>(w) &&
            !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w))
            fallback = w;
    }
    return fallback;
}

void Form::FocusFirstEntry()
{
    // A refused entry comes before the box given to SetFirstEntry, and that one, unless disabled,
    // before the tab order.
    if (FocusRefusedEntry()) return;
    // Never a button first: a space typed into a fresh form would press it.
    QWidget* w = firstEntry_ && firstEntry_->isEnabled() ? firstEntry_ : FirstEntry();
    if (w) {
        w->setFocus(Qt::TabFocusReason);
        ScrollIntoView(w);
    }
}

void Form::showEvent(QShowEvent* event)
{
    // Before the show handler, which may put the focus elsewhere itself.
    if (!event->spontaneous()) FocusFirstEntry();
    QDialog::showEvent(event);
    if (OnShow) RunHandler(OnShow);
}

bool Form::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && OnActivate) RunHandler(OnActivate);
    return handled;
}

void Form::closeEvent(QCloseEvent* event)
{
    if (finishing_) {
        event->accept();
        return;
    }
    if (showingModal_) {
        // Refused even when the form is about to end: the window goes away later, through the
        // queued done.
        event->ignore();
        if (!closed_ && MayDiscard()) Close();
        return;
    }
    if (CloseQueryAndClose())
        event->accept();
    else
        event->ignore();
}

void Form::reject()
{
    // Esc presses the form's cancel button, else closes the form.
    if (!MayDiscard()) return;
    for (auto* button : findChildren<Button*>())
        if (button->Cancel() && button->isEnabled() && button->isVisibleTo(this)) {
            button->Click();
            return;
        }
    Close();
}

void Form::accept() { SetModalResult(mrOk); }

void Form::done(int result)
{
    if (finishing_) {
        QDialog::done(result);
        return;
    }
    // Qt's Rejected becomes mrCancel; other numbers pass unchanged, so done(7) stores 7.
    SetModalResult(result == QDialog::Rejected ? int(mrCancel) : result);
}

void ThrowMissingChild(const QObject& root, const QString& name, const char* className)
{
    // A root without a name is told by its class. For a root named Main the message reads: Main
    // has no QLineEdit named 'edName'.
    const QString owner = root.objectName().isEmpty() ? QString::fromLatin1(root.metaObject()->className())
                                                      : root.objectName();
    throw text::Exception(QStringLiteral("%1 has no %2 named '%3'")
                              .arg(owner, QString::fromLatin1(className), name));
}

} // namespace forms
