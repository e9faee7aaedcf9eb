/*
 * Fills a list widget from strings and passes its click and double-click signals to the owner's
 * handlers through Dispatch. Replacing the items clears the old ones first, so the lists never
 * mix.
 */
#include "platform/forms/ListBox.h"

#include "platform/forms/EventHost.h"

namespace forms {

ListBox::ListBox(QWidget* parent, const QString& name, const QStringList& items) : QListWidget(parent)
{
    setObjectName(name);
    SetItems(items);
    connect(this, &QListWidget::itemClicked, this, [this] { Dispatch(this, OnClick); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Dispatch(this, OnDblClick); });
}

void ListBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
}

QStringList ListBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i) items << item(i)->text();
    return items;
}

} // namespace forms
