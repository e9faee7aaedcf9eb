/*
 * Shows a row of tool buttons that act on the data set behind link_ and enables them by that data
 * set's state. A press goes through Click, which checks the button and dispatches to BtnClick,
 * where the data set is called. UpdateButtons runs when the link reports a change and again after
 * an action. The constructor must fill buttons_ before the source is attached, since the other
 * methods look the buttons up there.
 */
#include "platform/forms/DBNavigator.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/forms/EventHost.h"
#include "platform/forms/MessageBox.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QToolButton>

namespace forms {

namespace {

struct ButtonInfo {
    NavigateBtn button;
    const char* name;
    const char* caption;
    const char* hint;
};

// The order here is the order on screen, as the constructor adds the buttons to the layout in
// turn.
const ButtonInfo allButtons[] = {
    {NavigateBtn::First, "First", "|<", "First record"},
    {NavigateBtn::Prior, "Prior", "<", "Prior record"},
    {NavigateBtn::Next, "Next", ">", "Next record"},
    {NavigateBtn::Last, "Last", ">|", "Last record"},
    {NavigateBtn::Insert, "Insert", "+", "Insert record"},
    {NavigateBtn::Delete, "Delete", "-", "Delete record"},
    {NavigateBtn::Edit, "Edit", "^", "Edit record"},
    {NavigateBtn::Post, "Post", "\u2713", "Post edit"},
    {NavigateBtn::Cancel, "Cancel", "x", "Cancel edit"},
    {NavigateBtn::Refresh, "Refresh", "\u21bb", "Refresh data"},
};

} // namespace

DBNavigator::DBNavigator(QWidget* parent, const QString& name, db::DataSource* source)
    : QWidget(parent), link_([this] { UpdateButtons(); }, {})
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& info : allButtons) {
        auto* b = new QToolButton(this);
        // The object name joins both names: a navigator called "nav" gets "navFirst", "navPrior"
        // and so on.
        b->setObjectName(name + QLatin1String(info.name));
        b->setText(QString::fromUtf8(info.caption));
        b->setToolTip(QString::fromLatin1(info.hint));
        layout->addWidget(b);
        buttons_[info.button] = b;
        const NavigateBtn which = info.button;
        connect(b, &QToolButton::clicked, this, [this, which] { Click(which); });
    }
    // Attached last, because the link's callback runs UpdateButtons, which uses every entry of
    // buttons_.
    link_.SetDataSource(source);
}

void DBNavigator::SetVisibleButtons(const std::vector<NavigateBtn>& visible)
{
    // Buttons missing from the list are hidden, so an empty list hides them all. The order of the
    // list has no effect.
    for (auto& [which, b] : buttons_)
        b->setVisible(std::find(visible.begin(), visible.end(), which) != visible.end());
}

// isHidden tells only whether the button itself was hidden, so the answer holds even before the
// window is shown.
bool DBNavigator::IsButtonVisible(NavigateBtn button) const { return !buttons_.at(button)->isHidden(); }

bool DBNavigator::IsButtonEnabled(NavigateBtn button) const { return buttons_.at(button)->isEnabled(); }

void DBNavigator::SetShowHint(bool show)
{
    for (const auto& info : allButtons)
        buttons_[info.button]->setToolTip(show ? QString::fromLatin1(info.hint) : QString());
}

void DBNavigator::UpdateButtons()
{
    db::DataSet* set = link_.DataSet();
    const bool active = set && set->Active();
    const bool editing = link_.Editing();
    const bool browsing = active && !editing;
    // A closed data set counts as empty, and the test order keeps IsEmpty from being called on a
    // null set.
    const bool empty = !active || set->IsEmpty();
    const bool canModify = active && (!link_.DataSource() || link_.DataSource()->Enabled);
    // Moving is offered only where there is a row to move to: on the first
    // row nothing goes back, on the last nothing goes on, whether or not the
    // data set has tried to move past it yet. A row being inserted has no
    // place yet; moving from it is always possible.
    const bool inserting = active && set->State() == db::DataSetState::Insert;
    // RecNo counts from 1. On row 1 of 5 up is false and down is true; on row 5 of 5 it is the
    // reverse.
    const int row = active ? set->RecNo() : 0;
    const bool up = active && !empty && !set->Bof() && (inserting || row > 1);
    const bool down = active && !empty && !set->Eof() && (inserting || row < set->RecordCount());
    buttons_[NavigateBtn::First]->setEnabled(up);
    buttons_[NavigateBtn::Prior]->setEnabled(up);
    buttons_[NavigateBtn::Next]->setEnabled(down);
    buttons_[NavigateBtn::Last]->setEnabled(down);
    buttons_[NavigateBtn::Insert]->setEnabled(canModify);
    // Delete stays available during an edit, while Edit needs a row that is not being edited yet.
    buttons_[NavigateBtn::Delete]->setEnabled(canModify && !empty);
    buttons_[NavigateBtn::Edit]->setEnabled(canModify && browsing);
    buttons_[NavigateBtn::Post]->setEnabled(canModify && editing);
    buttons_[NavigateBtn::Cancel]->setEnabled(canModify && editing);
    buttons_[NavigateBtn::Refresh]->setEnabled(active);
}

// Does nothing without an open data set. An error thrown by the data set skips the UpdateButtons
// call at the end, which Click makes up for.
void DBNavigator::BtnClick(NavigateBtn button)
{
    db::DataSet* set = link_.DataSet();
    if (!set || !set->Active()) return;
    const bool editing = link_.Editing();
    switch (button) {
    case NavigateBtn::First: set->First(); break;
    case NavigateBtn::Prior: set->Prior(); break;
    case NavigateBtn::Next: set->Next(); break;
    case NavigateBtn::Last: set->Last(); break;
    case NavigateBtn::Insert: set->Insert(); break;
    case NavigateBtn::Delete:
        // These breaks leave the switch, so an empty set or a declined question still reaches
        // UpdateButtons.
        if (set->IsEmpty()) break;
        // With ConfirmDelete off the row is deleted without a question.
        if (ConfirmDelete) {
            const int answer = ShowMessageBox(this, QStringLiteral("Delete record?"), QStringLiteral("Confirm"),
                                              Buttons::OkCancel, Icon::Question);
            if (answer != mrOk && answer != mrYes) break;
        }
        set->Delete();
        break;
    case NavigateBtn::Edit:
        if (!editing) set->Edit();
        break;
    case NavigateBtn::Post:
        if (editing) set->Post();
        break;
    case NavigateBtn::Cancel:
        if (editing) set->Cancel();
        break;
    case NavigateBtn::Refresh:
        // A changed row is written first, as moving away from it would.
        if (editing) {
            // An edit with no changes is cancelled, so nothing is written for it. If Post throws,
            // Refresh is not reached and the edit is not discarded by it.
            if (set->Modified())
                set->Post();
            else
                set->Cancel();
        }
        set->Refresh();
        break;
    }
    UpdateButtons();
}

void DBNavigator::Click(NavigateBtn button)
{
    QToolButton* b = buttons_.at(button);
    // isVisibleTo asks whether the button would show once its window does, so a press also works
    // in a window not shown yet.
    if (!b->isEnabled() || !b->isVisibleTo(window())) return;
    Dispatch(this, [&] { BtnClick(button); });
    // Repeated here because BtnClick may have ended early with an error that Dispatch handled.
    UpdateButtons();
}

} // namespace forms
