#pragma once
// A combo box with fixed items: editable (DropDown: any text may be typed)
// or list-only (DropDownList: one of the items or nothing).
#include <QComboBox>
#include <QStringList>
#include <functional>

namespace forms {

enum class ComboStyle { DropDown, DropDownList };

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    ComboBox(QWidget* parent, const QString& name, ComboStyle style = ComboStyle::DropDownList,
             const QStringList& items = {});

    void SetItems(const QStringList& items);
    QStringList Items() const;
    // -1: nothing chosen.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    // The typed text, or the chosen item of a list-only box. Setting it on a
    // list-only box chooses the item with that text, or nothing.
    QString Text() const { return currentText(); }
    void SetText(const QString& value);

    // What a user's choice does: sets the item and runs OnChange.
    void Choose(int index);
    void Choose(const QString& item);

    // The user chose an item or typed.
    std::function<void()> OnChange;
};

} // namespace forms
