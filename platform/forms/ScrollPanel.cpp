#include "platform/forms/ScrollPanel.h"

#include "platform/forms/AlignLayout.h"

#include <QScrollArea>

namespace forms {

QWidget* ScrollingClient(QWidget* panel)
{
    auto* area = new QScrollArea(panel);
    area->setObjectName(panel->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    auto* client = new QWidget;
    client->setObjectName(panel->objectName() + QStringLiteral("Entries"));
    area->setWidget(client);
    SetAlign(area, Align::Client);
    return client;
}

void SetScrolledSize(QWidget* client, int width, int height) { client->setMinimumSize(width, height); }

} // namespace forms
