/*
 * Takes one record's editor from filtered open through repeated post or cancel to close, with the
 * filter set at the start staying on until LeaveSelectedLoan clears it.
 */
#include "shared/RecordEditing.h"

#include "platform/db/Table.h"
#include "platform/forms/DBNavigator.h"

namespace shared {

void EditSelectedLoan(db::Table& table, forms::DBNavigator& navigator, const QString& keyField, const QString& key) {
    table.SetFilter(keyField, key);
    if (!table.Active()) table.Open();
    table.FindKey({key});
    navigator.BtnClick(forms::NavigateBtn::Edit);
}

void PostAndEditAgain(db::Table& table) {
    // An insert or edit already under way goes straight to Post.
    if (table.State() != db::DataSetState::Insert && table.State() != db::DataSetState::Edit) table.Edit();
    table.Post();
    table.Edit();
}

void CancelAndEditAgain(forms::DBNavigator& navigator) {
    // Cancel comes first, so Edit begins again without the dropped changes.
    navigator.BtnClick(forms::NavigateBtn::Cancel);
    navigator.BtnClick(forms::NavigateBtn::Edit);
}

void LeaveSelectedLoan(db::Table& table) {
    table.Cancel();
    table.ClearFilter();
}

} // namespace shared
