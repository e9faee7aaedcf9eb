#pragma once
// Message boxes: the one way the suite asks the user something or tells them
// something. Every box goes through a hook, so tests read and answer them.
#include "platform/forms/ModalResult.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace forms {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Warning, Stop, Question };

struct MessageBoxRequest {
    QString text;
    QString caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

// Shows the box and returns the button pressed (mrOk, mrYes, ...).
int ShowMessageBox(QWidget* parent, const QString& text, const QString& caption,
                   Buttons buttons = Buttons::Ok, Icon icon = Icon::None);

// The first button of a set: what Enter answers.
int FirstButton(Buttons buttons);

// Replaces the real box while the scope lives; scopes nest and the previous
// hook comes back when the inner one ends, so every test starts clean.
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

class MessageBoxHookScope {
public:
    explicit MessageBoxHookScope(MessageBoxHook hook);
    ~MessageBoxHookScope();
    MessageBoxHookScope(const MessageBoxHookScope&) = delete;
    MessageBoxHookScope& operator=(const MessageBoxHookScope&) = delete;

private:
    MessageBoxHook hook_;
    MessageBoxHook* previous_;
};

// For tests: records every box and answers it, from the queue of answers
// while it lasts, else with the box's first button (OK, Yes, Retry, Abort).
class MessageBoxRecorder {
public:
    MessageBoxRecorder();

    void QueueAnswer(int answer) { answers_.push_back(answer); }
    const std::vector<MessageBoxRequest>& Messages() const { return messages_; }
    int Count() const { return static_cast<int>(messages_.size()); }
    // The last box shown; an empty request when none was.
    MessageBoxRequest Last() const;
    QStringList Texts() const;
    void Clear() { messages_.clear(); }

private:
    int Answer(const MessageBoxRequest& request);

    std::vector<MessageBoxRequest> messages_;
    std::deque<int> answers_;
    MessageBoxHookScope scope_;
};

} // namespace forms
