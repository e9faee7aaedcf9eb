/*
 * Puts a scroll area into a panel and returns the widget it scrolls, on which the caller places
 * its boxes. One focus connection then keeps the focused box in view.
 */
#include "platform/forms/ScrollPanel.h"

#include "platform/forms/AlignLayout.h"
#include "platform/forms/EntryKeeping.h"

#include <QApplication>
#include <QScrollArea>

namespace forms {

QWidget* ScrollingClient(QWidget* panel)
{
    auto* area = new QScrollArea(panel);
    area->setObjectName(panel->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    // The client is stretched to fill the view and scrolls once its minimum size is larger.
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    auto* client = new QWidget;
    client->setObjectName(panel->objectName() + QStringLiteral("Entries"));
    area->setWidget(client);
    SetAlign(area, Align::Client);
    // The view follows the focus: Tab to a box below the visible part brings it in.
    QObject::connect(qApp, &QApplication::focusChanged, area, [client](QWidget*, QWidget* now) {
        // The signal covers the whole application and passes null when the focus leaves it.
        if (now && client->isAncestorOf(now)) ScrollIntoView(now);
    });
    return client;
}

void SetScrolledSize(QWidget* client, int width, int height) { client->setMinimumSize(width, height); }

} // namespace forms
