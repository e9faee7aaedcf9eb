// The Tables menu: for each reference table an add command (the add form,
// shown again while an entry is refused) and a modify command (the
// maintenance form, shown once). Both open the table's tables first and run
// in the main window's transaction; the gate lets level "4" only through.
#include "service/MENU.h"

#include "service/transactions/TableForms.h"
#include "shared/LoanData.h"

namespace {

template <class AddForm>
void AddCommand(service::CommandShapes& shapes, const reference::FormContext& context) {
    shapes.Add({.openTables = [context] { reference::OpenTables(context.dm, AddForm::Description()); },
                .create = [context] { return forms::CreateForm<AddForm>(context); },
                .print = {}});
}

template <class EditForm>
void ModifyCommand(service::CommandShapes& shapes, const reference::FormContext& context) {
    shapes.EditOnce({.openTables = [context] { reference::OpenTables(context.dm, EditForm::Description()); },
                     .create = [context] { return forms::CreateForm<EditForm>(context); },
                     .print = {}});
    // After a rollback the component still holds what the form wrote: read the rows again.
    db::Table& table = context.dm.*EditForm::Description().maintained;
    if (table.Active()) table.Refresh();
}

} // namespace

#define LOANS_TABLE_COMMANDS(ITEM, ITEM_MODIFY, NAME)                                  \
    void TfmMENU::ITEM##Click() { AddCommand<Tfm##NAME##ADD>(shapes_, {app_, dm_, vars_}); } \
    void TfmMENU::ITEM_MODIFY##Click() { ModifyCommand<Tfm##NAME>(shapes_, {app_, dm_, vars_}); }

LOANS_TABLE_COMMANDS(AddNewAccounts1, ModifyExistingAccounts1, ACCOUNTS)
LOANS_TABLE_COMMANDS(AddNewAppraisers1, ModifyExistingAppraisers1, APPRAISERS)
LOANS_TABLE_COMMANDS(AddNewBranches1, ModifyExistingBranches1, BRANCHS)
LOANS_TABLE_COMMANDS(AddNewBrokers1, ModifyExistingBrokers1, BROKERS)
LOANS_TABLE_COMMANDS(AddNewCompanies1, ModifyExistingCompanies1, COMPANYS)
LOANS_TABLE_COMMANDS(AddNewCounties1, ModifyExistingCounties1, COUNTYS)
LOANS_TABLE_COMMANDS(AddNewEmployees1, ModifyExistingEmployees1, EMPLOYEES)
LOANS_TABLE_COMMANDS(AddNewInterestRates1, ModifyExistingInterestRates1, RATES)
LOANS_TABLE_COMMANDS(AddNewInvestors1, ModifyExistingInvestors1, INVESTORS)
LOANS_TABLE_COMMANDS(AddNewLoanReps1, ModifyExistingLoanReps1, LOANREPS)
LOANS_TABLE_COMMANDS(AddNewLoanTypes1, ModifyExistingLoanTypes1, LOANTYPE)
LOANS_TABLE_COMMANDS(AddNewTransactions1, ModifyExistingTransactions1, TRANSACTIONS)

#undef LOANS_TABLE_COMMANDS
