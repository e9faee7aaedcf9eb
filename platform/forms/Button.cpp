/*
 * Turns a press into a guarded call, run by the form found up the parent chain or, without one, by
 * Dispatch.
 */
#include "platform/forms/Button.h"

#include "platform/forms/Form.h"

namespace forms {

namespace {
Form* FormOf(QWidget* widget)
{
    for (QObject* o = widget->parent(); o; o = o->parent())
        if (auto* form = qobject_cast<Form*>(o)) return form;
    return nullptr;
}
} // namespace

Button::Button(QWidget* parent, const QString& name, const QString& caption, int modalResult)
    : QPushButton(caption, parent), modalResult_(modalResult)
{
    setObjectName(name);
    setAutoDefault(false);  // only the Default button answers Enter
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void Button::Click()
{
    Form* form = FormOf(this);
    // Visibility is judged relative to the form, so a hidden panel in between blocks the press but
    // a form not yet shown does not.
    if (!isEnabled() || !(form ? isVisibleTo(form) : !isHidden())) return;
    if (form && form->ModalEnded()) return;
    if (!form) {
        Dispatch(this, OnClick);
        return;
    }
    form->RunHandler([this, form] {
        // Set before OnClick, so the handler can still replace it.
        if (modalResult_ != mrNone) form->SetModalResult(modalResult_);
        if (OnClick) OnClick();
    });
}

} // namespace forms
