#include "platform/forms/SpeedButton.h"

#include "platform/forms/EventHost.h"

namespace forms {

SpeedButton::SpeedButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] { Click(); });
}

void SpeedButton::Click()
{
    if (!isEnabled() || !isVisibleTo(window())) return;
    Dispatch(this, OnClick);
}

} // namespace forms
