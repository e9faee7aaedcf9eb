// The notes of a loan: both commands ask for the loan and the day of the
// note (TfmCOMMENTS01), open to every security level. Adding edits that
// day's note in TfmCOMMENTS02, shown again like an add form while it refuses
// its entry; modifying offers every note of the loan in TfmCOMMENTS03.
#include "service/MENU.h"

#include "platform/db/Table.h"
#include "platform/forms/Form.h"
#include "service/COMMENTS01.h"
#include "service/COMMENTS02.h"
#include "service/COMMENTS03.h"
#include "shared/LoanData.h"

namespace {

// The loans for the borrower's name and the report, the notes, the employees
// the editor checks; the pickers may have closed the loans.
void OpenNoteTables(TdmLOANS& dm) {
    for (db::Table* table : {&dm.taLOANS, &dm.taCOMMENTS, &dm.taEMPLOYEES})
        if (!table->Active()) table->Open();
}

} // namespace

void TfmMENU::AddNewNotesCommentsClick() {
    shapes_.SelectAndEdit(
        {.openTables = [this] { dm_.taLOANS.Open(); },
         .create = [this] { return forms::CreateForm<TfmCOMMENTS01>(app_, dm_, vars_, this); }},
        {.openTables = [this] { OpenNoteTables(dm_); },
         .create = [this] { return forms::CreateForm<TfmCOMMENTS02>(app_, dm_, vars_, this); }},
        true);
}

// The comment date must pass its test but is not used: the browser offers
// every note of the loan.
void TfmMENU::ModifyExistingNotesCommentsClick() {
    shapes_.SelectAndEdit(
        {.openTables = [this] { dm_.taLOANS.Open(); },
         .create = [this] { return forms::CreateForm<TfmCOMMENTS01>(app_, dm_, vars_, this); }},
        {.openTables =
             [this] {
                 dm_.taCOMMENTS.SetFilter("LOAN", QString(vars_.SelectedLoan));
                 OpenNoteTables(dm_);
             },
         .create = [this] { return forms::CreateForm<TfmCOMMENTS03>(app_, dm_, vars_, this); }},
        false,
        [this] {
            dm_.taCOMMENTS.Close();
            dm_.taCOMMENTS.ClearFilter();
        });
}
