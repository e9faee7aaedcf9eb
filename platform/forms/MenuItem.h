#pragma once
// A menu item: a named command (objectName = the item's name) with a
// caption whose '&' marks the access key, a help context number and a click
// handler run through the guard. An item with children opens a submenu.
#include <QAction>
#include <functional>

class QMenu;

namespace forms {

class MenuItem : public QAction {
    Q_OBJECT
public:
    MenuItem(QObject* parent, const QString& name, const QString& caption, int helpContext = 0);

    // Adds a child item, turning this item into a submenu.
    MenuItem* Add(const QString& name, const QString& caption, int helpContext = 0);
    // Makes the item a submenu even before it has children.
    QMenu* MakeSubMenu();
    // A separator line among the children.
    void AddSeparator();
    QMenu* SubMenu() const { return subMenu_; }
    QList<MenuItem*> Items() const;

    QString Caption() const { return text(); }
    int HelpContext = 0;
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    std::function<void()> OnClick;
    // What a user's click does; nothing when the item is disabled.
    void Click();

private:
    QMenu* subMenu_ = nullptr;
};

} // namespace forms
