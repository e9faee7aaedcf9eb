/*
 * Aligns a bevelled frame in its parent and sizes it along the one dimension its alignment leaves
 * free.
 */
#include "platform/forms/Panel.h"

namespace forms {

Panel::Panel(QWidget* parent, const QString& name, Align align, int extent) : QFrame(parent)
{
    setObjectName(name);
    SetBevel(true);
    // Must precede SetExtent, which reads it to choose between width and height.
    align_ = align;
    if (extent > 0) SetExtent(extent);
    forms::SetAlign(this, align);
}

void Panel::SetAlign(Align align)
{
    align_ = align;
    forms::SetAlign(this, align);
}

void Panel::SetExtent(int extent)
{
    if (align_ == Align::Left || align_ == Align::Right)
        resize(extent, height());
    else
        resize(width(), extent);
    // The parent's layout is told to drop what it has worked out from the old size.
    if (parentWidget() && parentWidget()->layout()) parentWidget()->layout()->invalidate();
}

void Panel::SetBevel(bool raised)
{
    setFrameShape(raised ? QFrame::Panel : QFrame::NoFrame);
    setFrameShadow(QFrame::Raised);
}

} // namespace forms
