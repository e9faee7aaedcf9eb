#pragma once
// What Ornavel's collateral and vehicle forms share: the editors' navigator
// and the record view each form's command prints.
#include "platform/forms/DBNavigator.h"
#include "shared/tables/RecordForms.h"

namespace ornavel {

// The editors move between the loan's records, delete, edit, post, cancel
// and refresh; OK writes nothing while the loan box is blank.
inline RecordEditing CollateralEditing() {
    using B = forms::NavigateBtn;
    return {.buttons = {B::Prior, B::Next, B::Delete, B::Edit, B::Post, B::Cancel, B::Refresh},
            .okSkipsBlankKey = true};
}

// The record view VIEW of SelectedLoan.
template <class View>
RecordViewFactory ViewOf() {
    return [](const reference::FormContext& c) { return forms::CreateForm<View>(c.app, c.dm, *c.selection); };
}

} // namespace ornavel
