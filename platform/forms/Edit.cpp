/*
 * Passes a line edit's text changes and loss of focus on to the OnChange and OnExit handlers
 * through Dispatch.
 */
#include "platform/forms/Edit.h"

#include "platform/forms/EventHost.h"

namespace forms {

Edit::Edit(QWidget* parent, const QString& name, int maxLength) : QLineEdit(parent)
{
    setObjectName(name);
    SetMaxLength(maxLength);
    // The lambda calls the virtual Changed, so a derived class can step in before OnChange runs.
    connect(this, &QLineEdit::textChanged, this, [this] { Changed(); });
}

void Edit::SetMaxLength(int length)
{
    maxLength_ = length;
    // Qt has no "no limit" value, so 0 or less becomes QLineEdit's default maximum, while
    // maxLength_ keeps the number given.
    setMaxLength(length > 0 ? length : 32767);
}

void Edit::Changed() { Dispatch(this, OnChange); }

void Edit::Exit() { Dispatch(this, OnExit); }

void Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Exit();
}

} // namespace forms
