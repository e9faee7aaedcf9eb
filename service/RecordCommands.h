#pragma once
// The add and modify commands of the records a loan or an investor has
// several of (coborrowers, vehicles, schedule phases; shares, activity,
// balances), written once over their descriptions: the add shape over the
// description's tables, and the select-and-edit shape with its selection
// dialog, the editor once over the description's tables, and the edited
// table showing every row again at the end.
#include "platform/db/Table.h"
#include "platform/forms/Form.h"
#include "shared/CommandShapes.h"
#include "shared/LoanData.h"
#include "shared/RecordEditing.h"
#include "shared/tables/ReferenceTable.h"

namespace recordcommand {

template <class AddForm>
shared::FormStep RecordAdd(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                           const reference::ReferenceTable& record) {
    return {.openTables = [&dm, &record] { reference::OpenTables(dm, record); },
            .create = [&app, &dm, &vars, parent] { return forms::CreateForm<AddForm>(app, dm, vars, parent); },
            .reread = {record.maintained ? &(dm.*record.maintained) : nullptr}};
}

// SEARCHED is the table the dialog finds its key in: taLOANS for a loan
// (followed by the picker step), taINVESTORS for an investor (no picker).
template <class Dialog, class Editor>
void RecordModify(shared::CommandShapes& shapes, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                  QWidget* parent, const reference::ReferenceTable& record,
                  db::Table TdmLOANS::*searched = &TdmLOANS::taLOANS) {
    shapes.SelectAndEdit(
        {.openTables = [&dm, searched] { (dm.*searched).Open(); },
         .create = [&app, &dm, &vars, parent] { return forms::CreateForm<Dialog>(app, dm, vars, parent); },
         .loanSelection = searched == &TdmLOANS::taLOANS},
        {.openTables = [&dm, &record] { reference::OpenTables(dm, record); },
         .create = [&app, &dm, &vars, parent] { return forms::CreateForm<Editor>(app, dm, vars, parent); }},
        false, [&dm, &record] { shared::LeaveSelectedLoan(dm.*record.maintained); });
}

} // namespace recordcommand
