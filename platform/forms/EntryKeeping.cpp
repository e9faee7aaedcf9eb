/*
 * Helps forms with many entry boxes: it scrolls a box into view, keeps the mouse wheel from
 * changing boxes without the focus, and tells whether the user has changed anything. TypedEntries
 * takes each box's starting value in Watch, collects the boxes the user touches through Typed, and
 * compares only those in Changed. Both sides of that comparison come from ShownValue, so they have
 * the same form.
 */
#include "platform/forms/EntryKeeping.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

namespace forms {

void ScrollIntoView(QWidget* box)
{
    if (!box) return;
    // The whole box, not only its cursor (what ensureWidgetVisible brings in).
    for (QWidget* up = box->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            // A box can sit inside the area but outside its scrolled widget, and mapTo needs a
            // true ancestor.
            if (!area->widget() || !area->widget()->isAncestorOf(box)) continue;
            const QPoint centre = box->mapTo(area->widget(), box->rect().center());
            // Half the size plus 8 pixels around the centre covers the box with a small margin: a
            // box 100 wide asks for 58 on each side. The loop goes on, so nested areas scroll too.
            area->ensureVisible(centre.x(), centre.y(), box->width() / 2 + 8, box->height() / 2 + 8);
        }
}

namespace {

class WheelGuard : public QObject {
public:
    explicit WheelGuard(QObject* parent) : QObject(parent) {}

    // Returning false lets the box handle the event as usual; returning true keeps it from the
    // box, even when no scroll area was found to take it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel) return false;
        auto* box = qobject_cast<QWidget*>(watched);
        if (!box || box->hasFocus()) return false;
        // Not the box's: the area around it scrolls, as if the box were not there.
        for (QWidget* up = box->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                QCoreApplication::sendEvent(area->viewport(), event);
                break;
            }
        return true;
    }
};

// Gives the value as text whatever the kind of box, with "1" or "0" for a button. Other widgets
// give an empty text.
QString ShownValue(const QWidget* w)
{
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(w)) return rich->toPlainText();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

} // namespace

// Can be called again after boxes were added: the guard already under ROOT is reused, and ROOT
// owns it.
void GuardWheel(QWidget* root)
{
    // Found by its name: the guard has no meta-object of its own to be found by.
    const QString name = QStringLiteral("wheelGuard");
    QObject* guard = root->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    if (!guard) {
        guard = new WheelGuard(root);
        guard->setObjectName(name);
    }
    auto guardBox = [guard](QWidget* box) {
        // With WheelFocus the wheel itself would give the box the focus, and the guard would then
        // let the event through.
        if (box->focusPolicy() == Qt::WheelFocus) box->setFocusPolicy(Qt::StrongFocus);
        box->removeEventFilter(guard);
        box->installEventFilter(guard);
    };
    for (QComboBox* box : root->findChildren<QComboBox*>()) guardBox(box);
    for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>()) guardBox(box);
}

// Takes effect once per object, and the starting values are those shown at that moment, so the
// boxes should be filled before the call. Boxes added later are not watched.
void TypedEntries::Watch(QWidget* root)
{
    if (watching_) return;
    watching_ = true;
    auto note = [this](QWidget* w) { first_.insert(w, ShownValue(w)); };
    for (QLineEdit* line : root->findChildren<QLineEdit*>()) {
        // A combo box's own line is the combo box's entry.
        if (qobject_cast<QComboBox*>(line->parentWidget())) continue;
        note(line);
        // textEdited comes from the user's editing and not from setText, so values set by the
        // program do not count as typed.
        connect(line, &QLineEdit::textEdited, this, [this, line] { Typed(line); });
    }
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        note(combo);
        connect(combo, &QComboBox::activated, this, [this, combo] { Typed(combo); });
        // Only an editable combo box has a line of its own; typing there does not emit activated.
        if (QLineEdit* line = combo->lineEdit())
            connect(line, &QLineEdit::textEdited, this, [this, combo] { Typed(combo); });
    }
    for (QPlainTextEdit* plain : root->findChildren<QPlainTextEdit*>()) {
        note(plain);
        connect(plain, &QPlainTextEdit::textChanged, this, [this, plain] {
            // textChanged also fires when the program sets the text, so the focus is taken as the
            // sign of typing.
            if (plain->hasFocus()) Typed(plain);
        });
    }
    for (QTextEdit* rich : root->findChildren<QTextEdit*>()) {
        note(rich);
        connect(rich, &QTextEdit::textChanged, this, [this, rich] {
            if (rich->hasFocus()) Typed(rich);
        });
    }
    for (QAbstractSpinBox* spin : root->findChildren<QAbstractSpinBox*>()) {
        note(spin);
        // This can fire without a change, which does no harm because Changed compares the values.
        connect(spin, &QAbstractSpinBox::editingFinished, this, [this, spin] { Typed(spin); });
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        // Push buttons are left out even when checkable, so check boxes, radio buttons and
        // checkable tool buttons remain.
        if (!button->isCheckable() || qobject_cast<QPushButton*>(button)) continue;
        note(button);
        connect(button, &QAbstractButton::clicked, this, [this, button] { Typed(button); });
    }
}

void TypedEntries::Typed(QWidget* box) { typed_.insert(box); }

// A box typed in and then put back does not count: "Ann" edited to "Anna" and back to "Ann" gives
// false.
bool TypedEntries::Changed() const
{
    for (QWidget* box : typed_)
        if (ShownValue(box) != first_.value(box)) return true;
    return false;
}

} // namespace forms
