// The loan record commands of the main window: a new loan (the add shape),
// a loan's master row and its balances (the select-and-edit shape). After a
// save with "Print Loan Documents" the borrower record of SelectedLoan is
// printed, once the transaction has been committed.
#include "service/MENU.h"

#include "platform/db/Table.h"
#include "platform/forms/Form.h"
#include "service/BALANCES.h"
#include "service/COBORROWER.h"
#include "service/COBORROWERADD.h"
#include "service/PROPERTIES.h"
#include "service/RecordCommands.h"
#include "service/PROPERTIESADD.h"
#include "service/SCHEDULE.h"
#include "service/SCHEDULEADD.h"
#include "service/LoanEntries.h"
#include "shared/RecordEditing.h"
#include "service/SETUP.h"
#include "service/SETUPADD.h"
#include "service/VIEW01LN.h"
#include "shared/LoanData.h"
#include "shared/SelectDialogs.h"

namespace {

void PrintBorrowerRecord(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent) {
    auto view = forms::CreateForm<TvfVIEW01LN>(app, dm, vars, parent);
    view->Print();
}

} // namespace

void TfmMENU::AddNewBorrowerInformation1Click() {
    shapes_.Add({.openTables = [this] { loanrecord::OpenLoanTables(dm_); },
                 .create = [this] { return forms::CreateForm<TfmSETUPADD>(app_, dm_, vars_, this); },
                 .print = [this] { PrintBorrowerRecord(app_, dm_, vars_, this); },
                 .reread = {&dm_.taLOANS}});
}

// The select-and-edit shape, with the editor shown like an add form: a post
// that fails leaves RetryEntry at 1, and the editor comes back with the edits
// in a new transaction instead of losing them.
void TfmMENU::ModifyExistingBorrowerInformation1Click() {
    shapes_.SelectAndEdit(
        {.openTables = [this] { loanrecord::OpenLoanTables(dm_); },
         .create = [this] { return forms::CreateForm<TfmSETUPDIALOG>(app_, dm_, vars_, this); }},
        {.openTables = [this] { loanrecord::OpenLoanTables(dm_); },
         .create = [this] { return forms::CreateForm<TfmSETUP>(app_, dm_, vars_, this); },
         .print = [this] { PrintBorrowerRecord(app_, dm_, vars_, this); }},
        true, [this] { shared::LeaveSelectedLoan(dm_.taLOANS); });
}

void TfmMENU::LoanInformation1Click() {
    shapes_.SelectAndEdit(
        {.openTables = [this] { dm_.taLOANS.Open(); },
         .create = [this] { return forms::CreateForm<TfmBALANCESDIALOG>(app_, dm_, vars_, this); }},
        {.openTables =
             [this] {
                 for (db::Table* table : {&dm_.taLOANS, &dm_.taBORROWERTYPE, &dm_.taSTATES, &dm_.taLOANREPS,
                                          &dm_.taBROKERS, &dm_.taCOMPANYS, &dm_.taBRANCHS, &dm_.taAMORTIZE,
                                          &dm_.taRATES, &dm_.taRATEINDEX, &dm_.taLOANTYPE, &dm_.taFREQUENCY,
                                          &dm_.taBANKSTATUS})
                     if (!table->Active()) table->Open();
             },
         .create = [this] { return forms::CreateForm<TfmBALANCES>(app_, dm_, vars_, this); }},
        false, [this] { shared::LeaveSelectedLoan(dm_.taLOANS); });
}

void TfmMENU::AddNewCoborrowerInformation1Click() {
    shapes_.Add(recordcommand::RecordAdd<TfmCOBORROWERADD>(app_, dm_, vars_, this, loanrecord::Coborrowers()));
}

void TfmMENU::ModifyExistingCoborrowerInformation1Click() {
    recordcommand::RecordModify<TfmCOBORROWERDIALOG, TfmCOBORROWER>(shapes_, app_, dm_, vars_, this, loanrecord::Coborrowers());
}

void TfmMENU::AddNewPropertyInformation1Click() {
    shapes_.Add(recordcommand::RecordAdd<TfmPROPERTYADD>(app_, dm_, vars_, this, loanrecord::Vehicles()));
}

void TfmMENU::ModifyExistingPropertyInformation1Click() {
    recordcommand::RecordModify<TfmPROPERTIESDIALOG, TfmPROPERTY>(shapes_, app_, dm_, vars_, this, loanrecord::Vehicles());
}

void TfmMENU::AddPaymentScheduleInformation1Click() {
    shapes_.Add(recordcommand::RecordAdd<TfmSCHEDULEADD>(app_, dm_, vars_, this, loanrecord::Schedules()));
}

void TfmMENU::ModifyExistingPaymentScheduleInformation1Click() {
    recordcommand::RecordModify<TfmSCHEDULEDIALOG, TfmSCHEDULE>(shapes_, app_, dm_, vars_, this, loanrecord::Schedules());
}
