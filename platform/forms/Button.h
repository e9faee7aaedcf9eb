#pragma once
// A push button that can carry a modal result. Pressing it sets its form's
// modal result, runs OnClick through the guard and then closes the form with
// that result, also when the handler raised, as the class library did.
#include "platform/forms/ModalResult.h"

#include <QPushButton>
#include <functional>

namespace forms {

class Button : public QPushButton {
    Q_OBJECT
public:
    Button(QWidget* parent, const QString& name, const QString& caption = {}, int modalResult = mrNone);

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    // Default: Enter presses it. Cancel: Esc presses it.
    bool Default() const { return isDefault(); }
    void SetDefault(bool value) { setDefault(value); }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    std::function<void()> OnClick;

    // What a user's press does; nothing when the button is disabled or hidden.
    void Click();

private:
    int modalResult_;
    bool cancel_ = false;
};

} // namespace forms
