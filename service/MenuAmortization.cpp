// The payment calculator and the amortization schedule of the View menu:
// each a dialog shown again while it refuses its entry (the main-window
// run), whose OK stores the figures through its stored procedure, then the
// report over the work table.
#include "service/MENU.h"

#include "platform/db/Table.h"
#include "platform/forms/Form.h"
#include "service/transactions/VIEW07.h"
#include "service/transactions/VIEW07DIALOG.h"
#include "service/transactions/VIEW08.h"
#include "service/transactions/VIEW08DIALOG.h"
#include "shared/LoanData.h"

void TfmMENU::PaymentCalculator1Click() {
    shapes_.MainWindowRun(
        {}, [this] { return forms::CreateForm<TvfVIEW07DIALOG>(app_, dm_, vars_, this); },
        [this] {
            dm_.taCALCULATOR.Open();
            auto view = forms::CreateForm<TvfVIEW07>(app_, dm_, this);
            view->Preview();
        });
}

// The dialog shows the loan picker itself, through the main window's picker step.
void TfmMENU::AmortizationSchedule1Click() {
    const auto openTables = [this] {
        for (db::Table* table : {&dm_.taAMORTIZATION, &dm_.taLOANS, &dm_.taSCHEDULE})
            if (!table->Active()) table->Open();
    };
    shapes_.MainWindowRun(
        [this] { if (!dm_.taLOANS.Active()) dm_.taLOANS.Open(); },
        [this] {
            return forms::CreateForm<TvfVIEW08DIALOG>(app_, dm_, vars_, [this] { shapes_.PickerStep(); }, this);
        },
        [this, openTables] {
            openTables();
            auto view = forms::CreateForm<TvfVIEW08>(app_, dm_, this);
            view->Preview();
        });
}
