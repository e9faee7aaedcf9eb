/*
 * Turns a message box request into a modal result, either through the current hook or through a
 * real QMessageBox. The hook is one pointer shared by the whole program: a MessageBoxHookScope
 * points it at its own function and puts the former one back when it ends. MessageBoxRecorder
 * holds such a scope, so creating a recorder is enough to divert the boxes that follow to its
 * Answer method.
 */
#include "platform/forms/MessageBox.h"

#include <QMessageBox>
#include <QStringList>

namespace forms {

namespace {

// Null means the real box is shown. Otherwise it points into a living MessageBoxHookScope, which
// owns the function.
MessageBoxHook* currentHook = nullptr;

QMessageBox::StandardButtons StandardButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon StandardIcon(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int ResultOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Ignore: return mrIgnore;
    default: return mrCancel;  // closed by the title bar
    }
}

// Needs just the results FirstButton can give; for any other, NoButton leaves the choice of
// default to Qt.
QMessageBox::StandardButton StandardButtonOf(int result)
{
    switch (result) {
    case mrOk: return QMessageBox::Ok;
    case mrYes: return QMessageBox::Yes;
    case mrRetry: return QMessageBox::Retry;
    case mrAbort: return QMessageBox::Abort;
    default: return QMessageBox::NoButton;
    }
}

int RealMessageBox(QWidget* parent, const MessageBoxRequest& request)
{
    QMessageBox box(StandardIcon(request.icon), request.caption, request.text,
                    StandardButtons(request.buttons), parent);
    // Uses the same FirstButton as the recorder, so Enter in the real box and an unqueued answer
    // in a test agree.
    box.setDefaultButton(StandardButtonOf(FirstButton(request.buttons)));
    return ResultOf(box.exec());
}

} // namespace

int FirstButton(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return mrOk;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return mrYes;
    case Buttons::RetryCancel: return mrRetry;
    case Buttons::AbortRetryIgnore: return mrAbort;
    }
    return mrOk;
}

int ShowMessageBox(QWidget* parent, const QString& text, const QString& caption, Buttons buttons, Icon icon)
{
    const MessageBoxRequest request{text, caption, buttons, icon};
    if (currentHook) return (*currentHook)(request);
    return RealMessageBox(parent, request);
}

// The former hook is saved before the pointer moves. Scopes must end in the reverse order of their
// creation, or the pointer would be set back to a hook that is already gone.
MessageBoxHookScope::MessageBoxHookScope(MessageBoxHook hook)
    : hook_(std::move(hook)), previous_(currentHook)
{
    currentHook = &hook_;
}

MessageBoxHookScope::~MessageBoxHookScope() { currentHook = previous_; }

// The scope is the last member, so it is destroyed first and the hook is gone before the lists
// that Answer uses.
MessageBoxRecorder::MessageBoxRecorder()
    : scope_([this](const MessageBoxRequest& request) { return Answer(request); })
{
}

int MessageBoxRecorder::Answer(const MessageBoxRequest& request)
{
    messages_.push_back(request);
    // With mrNo queued, the first of two YesNo boxes gets mrNo and the second mrYes.
    if (answers_.empty()) return FirstButton(request.buttons);
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

MessageBoxRequest MessageBoxRecorder::Last() const
{
    return messages_.empty() ? MessageBoxRequest{} : messages_.back();
}

QStringList MessageBoxRecorder::Texts() const
{
    QStringList texts;
    for (const auto& m : messages_) texts << m.text;
    return texts;
}

} // namespace forms
