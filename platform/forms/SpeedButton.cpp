/*
 * Paints a tool button whose caption may wrap and sends every press through one check before its
 * handler runs. The clicked signal and a direct call both end in Click, which hands OnClick to
 * Dispatch.
 */
#include "platform/forms/SpeedButton.h"

#include "platform/forms/EventHost.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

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

void SpeedButton::paintEvent(QPaintEvent*)
{
    // The bevel as the style draws it, the caption wrapped within it.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Cleared so that the style draws the bevel alone; the caption would otherwise be painted
    // twice.
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const QRect room = rect().adjusted(3, 3, -3, -3);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
}

void SpeedButton::Click()
{
    // Visibility is asked relative to the window, so a button on a form not yet shown still runs.
    if (!isEnabled() || !isVisibleTo(window())) return;
    Dispatch(this, OnClick);
}

} // namespace forms
