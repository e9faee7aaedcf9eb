/*
 * Makes an action run its OnClick through Dispatch and lets it grow a submenu on demand. Child
 * items are owned by their parent item, while the popup menu merely displays them.
 */
#include "platform/forms/MenuItem.h"

#include "platform/forms/EventHost.h"

#include <QMenu>

namespace forms {

MenuItem::MenuItem(QObject* parent, const QString& name, const QString& caption, int helpContext)
    : QAction(caption, parent), HelpContext(helpContext)
{
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this] { Click(); });
}

QMenu* MenuItem::MakeSubMenu()
{
    if (!subMenu_) {
        subMenu_ = new QMenu(text());
        subMenu_->setObjectName(objectName() + QLatin1String("Menu"));
        setMenu(subMenu_);
        // The menu was created without a parent and setMenu does not take ownership, so the item's
        // end has to delete it.
        connect(this, &QObject::destroyed, subMenu_, &QObject::deleteLater);
    }
    return subMenu_;
}

MenuItem* MenuItem::Add(const QString& name, const QString& caption, int helpContext)
{
    MakeSubMenu();
    // Children hang off this item, so the window finds them all by name.
    auto* item = new MenuItem(this, name, caption, helpContext);
    subMenu_->addAction(item);
    return item;
}

void MenuItem::AddSeparator()
{
    if (subMenu_) subMenu_->addSeparator();
}

QList<MenuItem*> MenuItem::Items() const
{
    // Separators are plain actions and fail the cast, so they are left out.
    QList<MenuItem*> items;
    if (subMenu_)
        for (QAction* a : subMenu_->actions())
            if (auto* item = qobject_cast<MenuItem*>(a)) items << item;
    return items;
}

void MenuItem::Click()
{
    // Code may call Click directly, without Qt's own check for a disabled action.
    if (!isEnabled()) return;
    Dispatch(this, OnClick);
}

} // namespace forms
