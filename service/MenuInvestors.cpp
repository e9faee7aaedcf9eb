// The investors' commands: a share in a loan, an activity row and a month of
// balances (the add shape, shown again while an entry is refused), the
// editors of one investor's rows (the select-and-edit shape after the
// investor selection dialog, which has no picker step, ending with the
// edited table unfiltered), and the two investor runs of the Processing menu
// (the edit-once shape: a run is committed with its log record or leaves
// nothing).
#include "service/MENU.h"

#include "platform/db/Table.h"
#include "platform/forms/Form.h"
#include "service/transactions/DISTRIBUTIONS.h"
#include "service/transactions/INVESTORACTIVITY.h"
#include "service/transactions/INVESTORACTIVITYADD.h"
#include "service/transactions/INVESTORBALANCES.h"
#include "service/transactions/INVESTORBALANCESADD.h"
#include "service/transactions/INVESTORHISTORY.h"
#include "service/transactions/INVESTORLOANS.h"
#include "service/transactions/INVESTORLOANSADD.h"
#include "shared/LoanData.h"
#include "shared/RecordEditing.h"
#include "shared/SelectDialogs.h"

namespace {

// An investor record's add command: the tables of its description, then the add form.
template <class AddForm>
shared::FormStep InvestorAdd(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                             const reference::ReferenceTable& record) {
    return {.openTables = [&dm, &record] { reference::OpenTables(dm, record); },
            .create = [&app, &dm, &vars, parent] { return forms::CreateForm<AddForm>(app, dm, vars, parent); }};
}

// An investor record's modify command: the investor selection dialog over
// INVESTORS, then the editor once over the description's tables, shown again
// with its entries after a post the database refused; at the end the
// editor's table shows every row again.
template <class Dialog, class Editor>
void InvestorModify(shared::CommandShapes& shapes, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                    QWidget* parent, const reference::ReferenceTable& record) {
    shapes.SelectAndEdit(
        {.openTables = [&dm] { dm.taINVESTORS.Open(); },
         .create = [&app, &dm, &vars, parent] { return forms::CreateForm<Dialog>(app, dm, vars, parent); },
         .loanSelection = false},
        {.openTables = [&dm, &record] { reference::OpenTables(dm, record); },
         .create = [&app, &dm, &vars, parent] { return forms::CreateForm<Editor>(app, dm, vars, parent); }},
        false, [&dm, &record] { shared::LeaveSelectedLoan(dm.*record.maintained); });
}

} // namespace

void TfmMENU::AddNewInvestorInformation1Click() {
    shapes_.Add(InvestorAdd<TfmINVESTORLOANSADD>(app_, dm_, vars_, this, investor::InvestorLoans()));
}

void TfmMENU::ModifyExistingInvestorInformation1Click() {
    InvestorModify<TfmINVESTORLOANSDIALOG, TfmINVESTORLOANS>(shapes_, app_, dm_, vars_, this,
                                                             investor::InvestorLoans());
}

void TfmMENU::AddNewInvestorAccountActivity1Click() {
    shapes_.Add(InvestorAdd<TfmINVESTORACTIVITYADD>(app_, dm_, vars_, this, investor::InvestorActivity()));
}

void TfmMENU::ModifyExistingInvestorAccountActivity1Click() {
    InvestorModify<TfmINVESTORACTIVITYDIALOG, TfmINVESTORACTIVITY>(shapes_, app_, dm_, vars_, this,
                                                                   investor::InvestorActivity());
}

void TfmMENU::AddNewInvestorAccountBalances1Click() {
    shapes_.Add(InvestorAdd<TfmINVESTORBALANCESADD>(app_, dm_, vars_, this, investor::InvestorBalances()));
}

void TfmMENU::ModifyExistingInvestorAccountBalances1Click() {
    InvestorModify<TfmINVESTORBALANCESDIALOG, TfmINVESTORBALANCES>(shapes_, app_, dm_, vars_, this,
                                                                   investor::InvestorBalances());
}

void TfmMENU::InvestorDistributions1Click() {
    shapes_.EditOnce({.openTables = [this] { dm_.taINVESTORACTIVITY.Open(); },
                      .create = [this] { return forms::CreateForm<TfmDISTRIBUTIONS>(app_, dm_, vars_, this); }});
}

void TfmMENU::InvestorHistoryClick() {
    shapes_.EditOnce({.openTables =
                          [this] {
                              for (db::Table* table : {&dm_.taINVESTORACTIVITY, &dm_.taINVESTORBALANCES,
                                                       &dm_.taINVESTORLOANS, &dm_.taINVESTORS, &dm_.taDAILY,
                                                       &dm_.taMONTHLY, &dm_.taLOANS})
                                  if (!table->Active()) table->Open();
                          },
                      .create = [this] { return forms::CreateForm<TfmINVESTORHISTORY>(app_, dm_, vars_, this); }});
}
