// The Tables menu: for each reference table an add command (the add form,
// shown again while an entry is refused) and a modify command (the
// maintenance form, shown once). Both open the table's tables first and run
// in the main window's transaction, and read the table again once it ends;
// the gate lets level "4" only through.
#include "service/MENU.h"

#include "shared/tables/TableForms.h"
#include "shared/LoanData.h"

namespace {

template <class AddForm>
void AddCommand(shared::CommandShapes& shapes, const reference::FormContext& context) {
    shapes.Add({.openTables = [context] { reference::OpenTables(context.dm, AddForm::Description()); },
                .create = [context] { return forms::CreateForm<AddForm>(context); },
                .print = {},
                .reread = {&(context.dm.*AddForm::Description().maintained)}});
}

template <class EditForm>
void ModifyCommand(shared::CommandShapes& shapes, const reference::FormContext& context) {
    // After a rollback the component still holds what the form wrote: the rows are read again.
    shapes.EditOnce({.openTables = [context] { reference::OpenTables(context.dm, EditForm::Description()); },
                     .create = [context] { return forms::CreateForm<EditForm>(context); },
                     .print = {},
                     .reread = {&(context.dm.*EditForm::Description().maintained)}});
}

} // namespace

// clang-format off
void TfmMENU::AddNewAccounts1Click() { AddCommand<TfmACCOUNTSADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingAccounts1Click() { ModifyCommand<TfmACCOUNTS>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewAppraisers1Click() { AddCommand<TfmAPPRAISERSADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingAppraisers1Click() { ModifyCommand<TfmAPPRAISERS>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewBranches1Click() { AddCommand<TfmBRANCHSADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingBranches1Click() { ModifyCommand<TfmBRANCHS>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewBrokers1Click() { AddCommand<TfmBROKERSADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingBrokers1Click() { ModifyCommand<TfmBROKERS>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewCompanies1Click() { AddCommand<TfmCOMPANYSADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingCompanies1Click() { ModifyCommand<TfmCOMPANYS>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewCounties1Click() { AddCommand<TfmCOUNTYSADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingCounties1Click() { ModifyCommand<TfmCOUNTYS>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewEmployees1Click() { AddCommand<TfmEMPLOYEESADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingEmployees1Click() { ModifyCommand<TfmEMPLOYEES>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewInterestRates1Click() { AddCommand<TfmRATESADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingInterestRates1Click() { ModifyCommand<TfmRATES>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewInvestors1Click() { AddCommand<TfmINVESTORSADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingInvestors1Click() { ModifyCommand<TfmINVESTORS>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewLoanReps1Click() { AddCommand<TfmLOANREPSADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingLoanReps1Click() { ModifyCommand<TfmLOANREPS>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewLoanTypes1Click() { AddCommand<TfmLOANTYPEADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingLoanTypes1Click() { ModifyCommand<TfmLOANTYPE>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::AddNewTransactions1Click() { AddCommand<TfmTRANSACTIONSADD>(shapes_, {app_, dm_, vars_}); }
void TfmMENU::ModifyExistingTransactions1Click() { ModifyCommand<TfmTRANSACTIONS>(shapes_, {app_, dm_, vars_}); }
// clang-format on
