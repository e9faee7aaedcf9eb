// The commands of TfmKAVUMENU, each a shape of shared/CommandShapes.h naming
// its dialog, its form, the tables it opens and its print. The add and
// modify commands print after their commit and then show their form again
// (againAfterPrint); the Documents commands are a selection and the picker
// step, then the print form, with no transaction of the main window.
#include "ornavel/KAVUMENU.h"

#include "ornavel/BORROWERCHECK.h"
#include "ornavel/BROKERCHECK.h"
#include "ornavel/PRINTKAVU.h"
#include "ornavel/PROPERTY.h"
#include "ornavel/PROPERTYADD.h"
#include "ornavel/VEHICLES.h"
#include "ornavel/VEHICLESADD.h"
#include "platform/db/Table.h"
#include "platform/forms/Form.h"
#include "service/COBORROWER.h"
#include "service/COBORROWERADD.h"
#include "service/LoanEntries.h"
#include "service/LoanRecordTables.h"
#include "service/SETUP.h"
#include "service/SETUPADD.h"
#include "service/VIEW02LN.h"
#include "service/transactions/VIEW07.h"
#include "service/transactions/VIEW07DIALOG.h"
#include "shared/LoanData.h"
#include "shared/RecordEditing.h"
#include "shared/SelectDialogs.h"
#include "shared/tables/TableForms.h"

#include <initializer_list>

namespace ornavel {

namespace {

// Opens the tables in the order given and leaves those already open as they are, so their position
// is not disturbed.
void OpenKavuTables(std::initializer_list<db::Table*> tables) {
    for (db::Table* table : tables)
        if (!table->Active()) table->Open();
}

// The report of SELECTEDLOAN's records in the modal preview, its tables opened first.
template <class View>
void PreviewRecords(forms::Application& app, TdmLOANS& dm, KavuVariables& vars, QWidget* parent,
                    std::initializer_list<db::Table*> tables) {
    // The view is created only after its tables are open. It stays alive until Preview() returns,
    // which is why it is held in a local.
    OpenKavuTables(tables);
    auto view = forms::CreateForm<View>(app, dm, vars, parent);
    view->Preview();
}

} // namespace

// Shared by the loan commands, after a save, and by the Documents menu. The four tables must be
// open before the form is created, because creating it is what prints; its result is not needed
// afterwards.
void TfmKAVUMENU::PrintLoanDocuments() {
    OpenKavuTables({&dm_.taLOANS, &dm_.taCOBORROWERS, &dm_.taPROPERTY, &dm_.taSCHEDULE});
    forms::CreateForm<TfmPRINTKAVU>(app_, dm_, vars_, this);
}

void TfmKAVUMENU::PaymentCalculatorClick() {
    // The empty first argument means the dialog needs no table opened for it. The calculator table
    // is opened in the last step, just before the view that shows it.
    shapes_.MainWindowRun(
        {}, [this] { return forms::CreateForm<TvfVIEW07DIALOG>(app_, dm_, vars_, this); },
        [this] {
            dm_.taCALCULATOR.Open();
            auto view = forms::CreateForm<TvfVIEW07>(app_, dm_, this);
            view->Preview();
        });
}

void TfmKAVUMENU::AddNewLoanInformationClick() {
    // The shape receives the steps as callbacks and decides when each runs; nothing is opened or
    // created on this line. The other add commands follow the same pattern, each with its own
    // tables, form and print.
    shapes_.Add({.openTables = [this] { loanrecord::OpenLoanTables(dm_); },
                 .create = [this] {
                     return forms::CreateForm<TfmSETUPADD>(app_, dm_, vars_, this, loanrecord::OrnavelLoanForms());
                 },
                 .print = [this] { PrintLoanDocuments(); },
                 .againAfterPrint = true,
                 .reread = {&dm_.taLOANS}});
}

// The editor is shown like an add form: a post that fails leaves RetryEntry
// at 1, and it comes back with the edits in a new transaction.
void TfmKAVUMENU::ModifyExistingLoanInformationClick() {
    // The first group chooses the loan and the second edits it. Both open the loan tables, so the
    // editor does not depend on what the selection left open.
    shapes_.SelectAndEdit(
        {.openTables = [this] { loanrecord::OpenLoanTables(dm_); },
         .create =
             [this] {
                 auto dialog = forms::CreateForm<TfmSETUPDIALOG>(app_, dm_, vars_, this);
                 // Replaces the dialog's own caption; the other selection dialogs in these
                 // commands keep theirs.
                 dialog->SetCaption(QStringLiteral("Modify Existing Loan Information"));
                 return dialog;
             }},
        {.openTables = [this] { loanrecord::OpenLoanTables(dm_); },
         .create = [this] {
             return forms::CreateForm<TfmSETUP>(app_, dm_, vars_, this, loanrecord::OrnavelLoanForms());
         },
         .print = [this] { PrintLoanDocuments(); },
         .againAfterPrint = true},
        true, [this] { shared::LeaveSelectedLoan(dm_.taLOANS); });
}

void TfmKAVUMENU::AddNewCoborrowerInformationClick() {
    shapes_.Add({.openTables = [this] { reference::OpenTables(dm_, loanrecord::Coborrowers()); },
                 .create = [this] {
                     // AfterSave is handed to the add form and to the editor alike, and both
                     // commands pair it with the same VIEW02LN preview.
                     return forms::CreateForm<TfmCOBORROWERADD>(app_, dm_, vars_, this, RecordPrint::AfterSave);
                 },
                 .print = [this] {
                     // The preview opens its own two tables if they are closed, so it does not
                     // rely on the form having left them open.
                     PreviewRecords<TvfVIEW02LN>(app_, dm_, vars_, this, {&dm_.taLOANS, &dm_.taCOBORROWERS});
                 },
                 .againAfterPrint = true,
                 .reread = {&dm_.taCOBORROWERS}});
}

void TfmKAVUMENU::ModifyExistingCoborrowerInformationClick() {
    shapes_.SelectAndEdit(
        {.openTables = [this] { OpenKavuTables({&dm_.taLOANS}); },
         .create = [this] { return forms::CreateForm<TfmCOBORROWERDIALOG>(app_, dm_, vars_, this); }},
        {.openTables = [this] { reference::OpenTables(dm_, loanrecord::Coborrowers()); },
         .create = [this] {
             return forms::CreateForm<TfmCOBORROWER>(app_, dm_, vars_, this, RecordPrint::AfterSave);
         },
         .print = [this] {
             PreviewRecords<TvfVIEW02LN>(app_, dm_, vars_, this, {&dm_.taLOANS, &dm_.taCOBORROWERS});
         },
         .againAfterPrint = true},
        false, [this] { shared::LeaveSelectedLoan(dm_.taCOBORROWERS); });
}

// Property and vehicle commands both work on taPROPERTY. What sets them apart is the form, the
// table description and the view: VIEW03LN here, VIEW03LNV for vehicles.
void TfmKAVUMENU::AddNewPropertyInformationClick() {
    shapes_.Add({.openTables = [this] { reference::OpenTables(dm_, loanrecord::Properties()); },
                 .create = [this] { return forms::CreateForm<TfmPROPERTYADD>(app_, dm_, vars_, this); },
                 .print = [this] {
                     PreviewRecords<TvfVIEW03LN>(app_, dm_, vars_, this, {&dm_.taLOANS, &dm_.taPROPERTY});
                 },
                 .againAfterPrint = true,
                 .reread = {&dm_.taPROPERTY}});
}

void TfmKAVUMENU::ModifyExistingPropertyInformationClick() {
    // The selection again opens only taLOANS. The edited records are previewed with the same view
    // as newly added ones, so a change to that view shows after both commands.
    shapes_.SelectAndEdit(
        {.openTables = [this] { OpenKavuTables({&dm_.taLOANS}); },
         .create = [this] { return forms::CreateForm<TfmPROPERTIESDIALOG>(app_, dm_, vars_, this); }},
        {.openTables = [this] { reference::OpenTables(dm_, loanrecord::Properties()); },
         .create = [this] { return forms::CreateForm<TfmPROPERTY>(app_, dm_, vars_, this); },
         .print = [this] {
             PreviewRecords<TvfVIEW03LN>(app_, dm_, vars_, this, {&dm_.taLOANS, &dm_.taPROPERTY});
         },
         .againAfterPrint = true},
        false, [this] { shared::LeaveSelectedLoan(dm_.taPROPERTY); });
}

void TfmKAVUMENU::AddNewVehicleInformationClick() {
    shapes_.Add({.openTables = [this] { reference::OpenTables(dm_, loanrecord::Vehicles()); },
                 .create = [this] { return forms::CreateForm<TfmVEHICLESADD>(app_, dm_, vars_, this); },
                 .print = [this] {
                     // Vehicle records are previewed from taPROPERTY, so taLOANS and taPROPERTY
                     // are opened here just as for the property commands.
                     PreviewRecords<TvfVIEW03LNV>(app_, dm_, vars_, this, {&dm_.taLOANS, &dm_.taPROPERTY});
                 },
                 .againAfterPrint = true,
                 .reread = {&dm_.taPROPERTY}});
}

void TfmKAVUMENU::ModifyExistingVehicleInformationClick() {
    shapes_.SelectAndEdit(
        {.openTables = [this] { OpenKavuTables({&dm_.taLOANS}); },
         .create = [this] { return forms::CreateForm<TfmVEHICLESDIALOG>(app_, dm_, vars_, this); }},
        {.openTables = [this] { reference::OpenTables(dm_, loanrecord::Vehicles()); },
         .create = [this] { return forms::CreateForm<TfmVEHICLES>(app_, dm_, vars_, this); },
         .print = [this] {
             PreviewRecords<TvfVIEW03LNV>(app_, dm_, vars_, this, {&dm_.taLOANS, &dm_.taPROPERTY});
         },
         .againAfterPrint = true},
        false, [this] { shared::LeaveSelectedLoan(dm_.taPROPERTY); });
}

void TfmKAVUMENU::AddNewBrokerDealerInformationClick() {
    // Copied into each callback, so the callbacks do not depend on this local variable. The form
    // and its table list come from the same class, through Description().
    const reference::FormContext context{app_, dm_, vars_};
    // No print step is given, so a broker is added without a preview and againAfterPrint has no
    // place here.
    shapes_.Add({.openTables = [context] { reference::OpenTables(context.dm, TfmBROKERSADD::Description()); },
                 .create = [context] { return forms::CreateForm<TfmBROKERSADD>(context); },
                 .reread = {&dm_.taBROKERS}});
}

void TfmKAVUMENU::ModifyExistingBrokerDealerInformationClick() {
    const reference::FormContext context{app_, dm_, vars_};
    // No loan is chosen first, since brokers are edited as a table of their own; hence EditOnce
    // instead of SelectAndEdit, with taBROKERS reread.
    shapes_.EditOnce({.openTables = [context] { reference::OpenTables(context.dm, TfmBROKERS::Description()); },
                      .create = [context] { return forms::CreateForm<TfmBROKERS>(context); },
                      .reread = {&dm_.taBROKERS}});
}

// The Documents commands: the selection dialog (its own transaction), the
// picker step, then the print form, which prints while it is created.
template <class Dialog>
static void KavuPrintCommand(shared::CommandShapes& shapes, forms::Application& app, TdmLOANS& dm,
                             KavuVariables& vars, QWidget* parent, const std::function<void()>& print) {
    // Dialog is the only type that varies; the print step comes in as a function. It is copied
    // into the callback, while vars is held by reference so that the flags below reach the
    // window's own variables.
    shapes.OneLoanThenLetter({.openTables = [&dm] { OpenKavuTables({&dm.taLOANS}); },
                              .create = [&app, &dm, &vars, parent] {
                                  return forms::CreateForm<Dialog>(app, dm, vars, parent);
                              }},
                             [&vars, print] {
                                 // Both flags are set before the print form is created, so values
                                 // left by an earlier entry cannot carry over into it.
                                 vars.RetryEntry = 0;
                                 vars.EntryCancelled = 1;
                                 print();
                             });
}

void TfmKAVUMENU::PrintLoanDocumentsClick() {
    // Prints through the same routine as the loan add and modify commands, so a change there
    // affects all three.
    KavuPrintCommand<TfmPRINTKAVUDIALOG>(shapes_, app_, dm_, vars_, this, [this] { PrintLoanDocuments(); });
}

void TfmKAVUMENU::PrintCheckToBorrowerClick() {
    KavuPrintCommand<TfmPRINTBORROWERCHECKDIALOG>(shapes_, app_, dm_, vars_, this, [this] {
        // Opens taLOANS ahead of the form. The check's rows come from the form's own queries,
        // which it opens for SelectedLoan.
        OpenKavuTables({&dm_.taLOANS});
        forms::CreateForm<TfmBORROWERCHECK>(app_, dm_, vars_, this);
    });
}

void TfmKAVUMENU::PrintCheckToBrokerDealerClick() {
    KavuPrintCommand<TfmPRINTBROKERCHECKDIALOG>(shapes_, app_, dm_, vars_, this, [this] {
        // The broker's check also names a payee, so taBROKERS is opened beside taLOANS before the
        // form is created and prints.
        OpenKavuTables({&dm_.taLOANS, &dm_.taBROKERS});
        forms::CreateForm<TfmBROKERCHECK>(app_, dm_, vars_, this);
    });
}

} // namespace ornavel
