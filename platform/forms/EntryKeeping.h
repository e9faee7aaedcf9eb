#pragma once
// What keeps a form's entries from a stray key or a stray turn of the wheel:
//  - a list or spin box takes the wheel only while it has the focus; else the
//    wheel scrolls the form around it (a scrolling area) and the choice stays;
//  - the boxes the user typed into since the form was first shown, and
//    whether any of them now differs from what it first showed;
//  - bringing a box into view in the scrolling areas around it.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QWidget;

namespace forms {

// Scrolls every scrolling area around BOX so that BOX shows.
void ScrollIntoView(QWidget* box);

// Lists and spin boxes of ROOT: no focus from the wheel, and a wheel turned
// over one that has no focus scrolls the area around it instead.
void GuardWheel(QWidget* root);

class TypedEntries : public QObject {
    Q_OBJECT
public:
    explicit TypedEntries(QObject* parent) : QObject(parent) {}

    // Notes what every entry box of ROOT shows now and watches what the
    // user types into them; only the first call counts.
    void Watch(QWidget* root);
    bool Watching() const { return watching_; }
    // True when a box the user typed into shows something other than what
    // it first showed.
    bool Changed() const;

private:
    void Typed(QWidget* box);

    bool watching_ = false;
    QHash<QWidget*, QString> first_;
    QSet<QWidget*> typed_;
};

} // namespace forms
