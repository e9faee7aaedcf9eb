/*
 * Passes each change of a check box's state, ticking or unticking, to OnClick through Dispatch.
 */
#include "platform/forms/CheckBox.h"

#include "platform/forms/EventHost.h"

namespace forms {

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption) : QCheckBox(caption, parent)
{
    setObjectName(name);
    connect(this, &QCheckBox::stateChanged, this, [this] { Dispatch(this, OnClick); });
}

} // namespace forms
