#pragma once
// Driving the report designer as a user does: typing into a box and leaving
// it, picking from a list, pressing a button; the designer's messages and
// questions recorded and answered.
#include "platform/reportproject/designer/ReportDesigner.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace designertest {

// Types TEXT into the box and leaves it.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

inline void Type(QDoubleSpinBox* box, double value)
{
    box->setValue(value);
    emit box->editingFinished();
}

// Picks TEXT from the list (an editable box takes it typed when it is not there).
inline void Choose(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    if (index >= 0) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    } else {
        box->setCurrentText(text);
    }
    emit box->textActivated(text);
}

// The tree's node whose text starts with TEXT, selected.
inline bool ClickNode(QTreeWidget* tree, const QString& text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0).startsWith(text)) {
            tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

inline bool ClickReport(QListWidget* list, const QString& name)
{
    const auto found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    list->setCurrentItem(found.first());
    return true;
}

// Records what the designer tells and answers its questions with ANSWER.
struct Boxes {
    QStringList messages;
    QStringList questions;
    bool answer = true;
    void Attach(rave::ReportDesigner& d)
    {
        d.ShowMessage = [this](const QString& text) { messages << text; };
        d.Confirm = [this](const QString& question) {
            questions << question;
            return answer;
        };
    }
};

} // namespace designertest
