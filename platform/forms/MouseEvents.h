#pragma once
// Click, double-click and mouse-move handlers for a widget class, each run
// through the guard of the form or window the widget sits on.
#include "platform/forms/EventHost.h"

#include <QMouseEvent>
#include <functional>

namespace forms {

template <class Base>
class WithMouseEvents : public Base {
public:
    using Base::Base;

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnMouseMove;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        Base::mousePressEvent(event);
        Dispatch(this, OnClick);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        Base::mouseDoubleClickEvent(event);
        Dispatch(this, OnDblClick);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        Base::mouseMoveEvent(event);
        Dispatch(this, OnMouseMove);
    }
};

} // namespace forms
