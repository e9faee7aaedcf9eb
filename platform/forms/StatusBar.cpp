/*
 * Keeps the panels as child labels in the order they were added. That position is the index by
 * which their texts are read and set, and both go through the bounds check in Panel.
 */
#include "platform/forms/StatusBar.h"

#include "platform/text/Exception.h"

#include <QLabel>

namespace forms {

StatusBar::StatusBar(QWidget* parent, const QString& name) : WithMouseEvents<QStatusBar>(parent)
{
    setObjectName(name);
    setSizeGripEnabled(false);
    setMouseTracking(true);
}

void StatusBar::AddPanel(int width, const QString& text)
{
    auto* panel = new QLabel(text, this);
    // Numbered before it is added, so the first panel of a bar named "sb" is "sbPanel0".
    panel->setObjectName(objectName() + QLatin1String("Panel") + QString::number(panels_.size()));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMouseTracking(true);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (width > 0) panel->setFixedWidth(width);
    // Stretch 1 gives a panel without a fixed width the room left over.
    addPermanentWidget(panel, width > 0 ? 0 : 1);
    panels_.push_back(panel);
}

QLabel* StatusBar::Panel(int index) const
{
    if (index < 0 || index >= PanelCount())
        throw text::Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return panels_[index];
}

QString StatusBar::PanelText(int index) const { return Panel(index)->text(); }

void StatusBar::SetPanelText(int index, const QString& text) { Panel(index)->setText(text); }

} // namespace forms
