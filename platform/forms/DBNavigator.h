#pragma once
// The record navigator: a row of buttons that move through, edit, post,
// cancel, delete and refresh the rows of a data source. Delete asks
// "Delete record?" first.
#include "platform/forms/FieldDataLink.h"

#include <QWidget>
#include <map>
#include <vector>

class QToolButton;

namespace forms {

enum class NavigateBtn { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    DBNavigator(QWidget* parent, const QString& name, db::DataSource* source = nullptr);

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    db::DataSource* DataSource() const { return link_.DataSource(); }

    // The buttons shown, in the fixed order First ... Refresh.
    void SetVisibleButtons(const std::vector<NavigateBtn>& buttons);
    bool IsButtonVisible(NavigateBtn button) const;
    bool IsButtonEnabled(NavigateBtn button) const;
    void SetShowHint(bool show);
    bool ConfirmDelete = true;

    // The button's action, whether or not it is shown (the class library's
    // BtnClick, which forms call from their handlers); errors go to the caller.
    void BtnClick(NavigateBtn button);
    // What a user's press does: nothing on a hidden or disabled button,
    // errors shown by the default error box.
    void Click(NavigateBtn button);

    QToolButton* Button(NavigateBtn button) const { return buttons_.at(button); }

private:
    void UpdateButtons();

    FieldDataLink link_;
    std::map<NavigateBtn, QToolButton*> buttons_;
};

} // namespace forms
