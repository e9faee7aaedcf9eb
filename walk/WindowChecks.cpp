// What a window shows whole: each figure, date, code or year box at least as
// wide as its longest value, each navigator button with its tooltip.
#include "walk/MenuWalk.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace walk {

namespace {

// Compares, in pixels, the longest value a box may have to show with the room it gives its text,
// and returns one line of text for each box that falls short. Line edits, combo boxes and spin
// boxes are taken in three passes. A line edit's longest value comes from its code picker's table,
// its bound field, or its own name and limit, in that order, and an empty value means the box is
// not measured. A separate check looks for navigator buttons without a tooltip. Nothing is kept
// from one call to the next.
const QString kMoney = QStringLiteral("-9,999,999.99");
const QString kRate = QStringLiteral("99.9999");
const QString kDate = QStringLiteral("12/31/2099");
const QString kYear = QStringLiteral("2099");

// True if one of the words occurs anywhere in the name, in either case. A word inside a longer one
// counts too, so callers test the words that must win first.
bool Named(const QString& name, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (name.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
    return false;
}

// The room a line edit gives its text.
int TextRoom(const QLineEdit& box)
{
    // QLineEdit keeps its own initStyleOption protected, so the option is filled by hand here. The
    // frame width has to be 0 for a frameless box, or the style would take off a border that is
    // not drawn.
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.contentsRect();
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.features = QStyleOptionFrame::None;
    QRect room = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    room.adjust(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    return room.width() - 4;  // the line edit's own margin of 2 on each side
}

int ComboRoom(const QComboBox& list)
{
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    // The edit field leaves out the drop-down arrow; the 4 is taken off as in TextRoom.
    return list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list).width() - 4;
}

// The longest value of a field shown in a box, or nothing for a text that
// is no figure, date, code or year.
QString LongestOf(const db::Field& field, const QString& boxName)
{
    const QString name = field.FieldName().toUpper();
    switch (field.DataType()) {
    // Negative, because the minus sign needs room as well; the field formats the value itself, so
    // its own display format is what gets measured.
    case db::FieldType::Money: return field.DisplayTextOf(-9999999.99);
    case db::FieldType::Float:
        return field.DisplayTextOf(Named(name, {"RATE", "PERCENT", "FACTOR"}) ? 99.9999 : -9999999.99);
    case db::FieldType::Date: return field.DisplayTextOf(QDate(2099, 12, 31));
    case db::FieldType::Integer:
        if (Named(name, {"YEAR"})) return kYear;
        // A field without a maximum is taken to hold five digits.
        return field.DisplayTextOf(field.MaxValue ? int(*field.MaxValue) : 99999);
    case db::FieldType::String:
    case db::FieldType::FixedChar:
        if (Named(name, {"YEAR"})) return kYear;
        // Nines stand in for the characters: a CODE field of size 4 gives "9999". A text longer
        // than 12, or without a size, is not measured.
        if (Named(name, {"CODE", "LOAN", "ZIP", "STATE", "NUMBER"}) && field.Size() > 0 && field.Size() <= 12)
            return QString(field.Size(), QLatin1Char('9'));
        return {};
    case db::FieldType::Boolean: return {};
    }
    Q_UNUSED(boxName);
    return {};
}

// A plain box's longest value, from its name and its limit.
QString LongestOf(const forms::Edit& box)
{
    const QString name = box.objectName();
    // The order of these tests decides: "deYearNumber" is a year although "Number" is listed
    // below, and "deInterestRate" is a rate, not an amount.
    if (Named(name, {"Date"})) return kDate;
    if (Named(name, {"Year"})) return kYear;
    if (Named(name, {"Rate", "Percent"})) return kRate;
    // kMoney has 13 characters. A limit of 10 gives ten nines, since the full figure could not be
    // entered; a limit of 13 or more, or none, gives kMoney.
    if (Named(name, {"Amount", "Payment", "Balance", "Total", "Fee", "Charge", "Principal", "Interest"}))
        return box.MaxLength() > 0 && box.MaxLength() < kMoney.size() ? QString(box.MaxLength(), QLatin1Char('9'))
                                                                        : kMoney;
    // "deLoanTypeCode" with a limit of 2 gives "99"; without a limit there is no length to go by,
    // and the box is passed over.
    if (box.MaxLength() > 0 && box.MaxLength() <= 12 &&
        Named(name, {"Code", "Loan", "Number", "Zip", "Month", "Day", "Term", "Investor", "Company", "Branch"}))
        return QString(box.MaxLength(), QLatin1Char('9'));
    return {};
}

} // namespace

QStringList NarrowBoxes(QWidget& window)
{
    QStringList faults;
    // Code boxes of a code picker hold the codes of its table.
    QHash<const QLineEdit*, QString> codes;
    // The longest code is the widest in the box's font, not the one with the most characters, as
    // letters differ in width.
    for (forms::CodePicker* picker : window.findChildren<forms::CodePicker*>()) {
        if (!picker->CodeBox()) continue;
        QString longest;
        for (const QString& code : picker->Codes())
            if (picker->CodeBox()->fontMetrics().horizontalAdvance(code) >
                picker->CodeBox()->fontMetrics().horizontalAdvance(longest))
                longest = code;
        // Stored even when the picker has no codes: the box then gets an empty value and is
        // skipped, instead of being judged by its field or name.
        codes[picker->CodeBox()] = longest;
    }
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        // isVisibleTo also holds for a window not yet shown. The line edits inside combo and spin
        // boxes are passed over here, since the later passes go by the outer widget, and so are
        // boxes that mask their text.
        if (!box->isVisibleTo(&window) || qobject_cast<QComboBox*>(box->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(box->parentWidget()) || box->echoMode() != QLineEdit::Normal)
            continue;
        QString longest;
        if (codes.contains(box))
            longest = codes.value(box);
        else if (auto* bound = qobject_cast<forms::DBEdit*>(box); bound && bound->Field())
            longest = LongestOf(*bound->Field(), box->objectName());
        else if (auto* edit = qobject_cast<forms::Edit*>(box))
            longest = LongestOf(*edit);
        if (longest.isEmpty()) continue;
        const int needs = box->fontMetrics().horizontalAdvance(longest);
        const int room = TextRoom(*box);
        // Setting the variable, even to nothing, prints the measure of each line edit that has a
        // longest value, whether it fits or not.
        if (qEnvironmentVariableIsSet("LOANS_WALK_MEASURES"))
            qInfo("%s %s: %d of %d for \"%s\"", qPrintable(window.objectName()), qPrintable(box->objectName()), room,
                  needs, qPrintable(longest));
        // A value exactly as wide as the room still fits.
        if (needs > room)
            faults << QStringLiteral("%1 shows %2 px of the %3 px \"%4\" needs").arg(box->objectName()).arg(room)
                          .arg(needs).arg(longest);
    }
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
        // Only lists named for a year, month or code are measured, and by the items they hold at
        // this moment; an empty list is skipped below.
        if (!list->isVisibleTo(&window) || !Named(list->objectName(), {"Year", "Month", "Code"})) continue;
        QString longest;
        for (int i = 0; i < list->count(); ++i)
            if (list->fontMetrics().horizontalAdvance(list->itemText(i)) > list->fontMetrics().horizontalAdvance(longest))
                longest = list->itemText(i);
        if (longest.isEmpty()) continue;
        const int needs = list->fontMetrics().horizontalAdvance(longest);
        const int room = ComboRoom(*list);
        if (needs > room)
            faults << QStringLiteral("%1 shows %2 px of the %3 px \"%4\" needs").arg(list->objectName()).arg(room)
                          .arg(needs).arg(longest);
    }
    for (QSpinBox* spin : window.findChildren<QSpinBox*>()) {
        if (!spin->isVisibleTo(&window)) continue;
        const QString longest = spin->prefix() + QString::number(spin->maximum()) + spin->suffix();
        QLineEdit* inner = spin->findChild<QLineEdit*>();
        if (!inner) continue;
        const int needs = spin->fontMetrics().horizontalAdvance(longest);
        // The inner line edit's width already excludes the up and down buttons.
        const int room = inner->width() - 4;
        if (needs > room)
            faults << QStringLiteral("%1 shows %2 px of the %3 px \"%4\" needs").arg(spin->objectName()).arg(room)
                          .arg(needs).arg(longest);
    }
    return faults;
}

// A tooltip of blanks counts as none. The line names the navigator, not the button, so two bare
// buttons on one navigator give the same line twice.
QStringList NavigatorsWithoutHints(QWidget& window)
{
    QStringList faults;
    for (forms::DBNavigator* navigator : window.findChildren<forms::DBNavigator*>())
        for (QToolButton* button : navigator->findChildren<QToolButton*>())
            if (button->isVisibleTo(&window) && button->toolTip().trimmed().isEmpty())
                faults << QStringLiteral("%1: a button without a tooltip").arg(navigator->objectName());
    return faults;
}

} // namespace walk
