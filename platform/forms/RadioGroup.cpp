/*
 * Lays out one radio button per item in a grid, using the item's index as the button's id in an
 * exclusive group. Changing the items or the columns rebuilds the buttons and keeps the choice by
 * position.
 */
#include "platform/forms/RadioGroup.h"

#include "platform/forms/EventHost.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace forms {

RadioGroup::RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items,
                       int columns)
    : QGroupBox(caption, parent), columns_(columns < 1 ? 1 : columns), group_(new QButtonGroup(this)),
      grid_(new QGridLayout(this))
{
    setObjectName(name);
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // A new choice toggles two buttons, the old one off and the new one on; only the latter
        // counts as a click.
        if (checked) Dispatch(this, OnClick);
    });
    SetItems(items);
}

void RadioGroup::SetItems(const QStringList& items)
{
    items_ = items;
    Rebuild();
}

void RadioGroup::SetColumns(int columns)
{
    columns_ = columns < 1 ? 1 : columns;
    Rebuild();
}

void RadioGroup::Rebuild()
{
    // Read before the buttons go, since the group holds the only record of the choice.
    const int chosen = ItemIndex();
    for (auto* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    // Rounds up and fills column by column: 5 items in 2 columns make 3 rows, with items 0 to 2 in
    // the first column and 3 and 4 in the second.
    const int rows = (static_cast<int>(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        button->setObjectName(objectName() + QString::number(i));
        group_->addButton(button, i);
        grid_->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    if (chosen >= 0 && chosen < items_.size()) {
        // Restoring the choice is no new choice, so OnClick must stay quiet.
        const QSignalBlocker block(group_);
        group_->button(chosen)->setChecked(true);
    }
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::SetItemIndex(int index)
{
    // Any index outside the items, such as -1, clears the choice, and does so without OnClick.
    if (index >= 0 && index < items_.size()) {
        group_->button(index)->setChecked(true);
        return;
    }
    // Exclusive groups will not uncheck their last button by themselves.
    if (auto* checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

} // namespace forms
