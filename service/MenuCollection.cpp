// The Collection menu. The letters: each refuses level "1", opens LOANS and
// DAILY, shows its dialog while it leaves RetryEntry at 1, then prints the
// letter when "Print" was ticked and hands it to the e-mail program when
// "Email" was ticked, in that order. The reports: each opens the data
// module's tables it names, in that order, then shows its date dialog in the
// retry loop before the report, or previews the report at once. The gate of
// each item is in its row.
#include "service/MENU.h"

#include "service/reports/BVEMAIL.h"
#include "service/reports/COLLECTION.h"
#include "service/reports/COLLECTION05.h"
#include "service/reports/COLLECTION06.h"
#include "service/reports/COLLECTION07.h"
#include "service/reports/COLLECTION08.h"
#include "service/reports/COLLECTION08DIALOG.h"
#include "service/reports/COLLECTION09.h"
#include "service/reports/COLLECTION09DIALOG.h"
#include "service/reports/COLLECTION09LN.h"
#include "service/reports/COLLECTION10.h"
#include "service/reports/COLLECTION11.h"
#include "service/reports/COLLECTION12.h"
#include "service/reports/COLLECTION13.h"
#include "service/reports/COLLECTION14.h"
#include "service/reports/COLLECTION15.h"
#include "service/reports/COLLECTIONDIALOG.h"
#include "service/reports/CollectionRangeDialog.h"
#include "service/ViewMember.h"
#include "shared/LoanData.h"

#include <initializer_list>

// Only the address is kept, so the caller still owns the wait and must keep it alive as long as
// this window may hand off a letter or statement. A new wait counts from the next call of
// HandOffWait; a reference already given out still points to the former one.
void TfmMENU::SetRequestWait(email::RequestWait& wait) { requestWait_ = &wait; }

email::RequestWait& TfmMENU::HandOffWait() {
    // The wait box is built on the first call that finds no wait set, and later calls return the
    // same one. ownRequestWait_ owns it, while requestWait_ is the pointer that is used, so a wait
    // set by the caller is returned without being owned or deleted here.
    if (!requestWait_) {
        ownRequestWait_ = std::make_unique<email::WaitBox>(app_, this);
        requestWait_ = ownRequestWait_.get();
    }
    return *requestWait_;
}

namespace {

// A letter command: its dialog (made by DIALOG), its print runner and its hand-off form.
template <class Runner, class HandOff>
void Letter(shared::CommandShapes& shapes, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
            QWidget* window, const shared::FormFactory& dialog, shell::Launcher& launcher,
            email::RequestWait& wait) {
    // The print and hand-off steps capture by reference, including the parameter window itself,
    // and dialog may refer to a temporary of the caller. The steps are therefore valid only until
    // this function returns: LetterRun has to run them before it returns and must not store them
    // for later.
    shapes.LetterRun(
        [&dm] {
            dm.taLOANS.Open();
            dm.taDAILY.Open();
        },
        dialog, [&] { forms::CreateForm<Runner>(app, dm, vars, window); },
        [&] { forms::CreateForm<HandOff>(app, dm, vars, launcher, wait, window); });
}

shared::Step CollectionOpen(std::initializer_list<db::Table*> tables) {
    // The tables are copied into a vector because the array behind an initializer_list ends with
    // the caller's statement, while the step may run later. The copy keeps the order of the list,
    // which is the order of opening. Only pointers are held, so the data module must outlive the
    // step.
    return [list = std::vector<db::Table*>(tables)] {
        for (db::Table* t : list) t->Open();
    };
}

// A report after its date dialog: the dialog in the retry loop, then the
// report made (it reads the variables the dialog wrote) and previewed.
template <class Dialog, class Report>
void CollectionAfterDialog(shared::CommandShapes& shapes, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                           QWidget* window, std::initializer_list<db::Table*> tables) {
    // The dialog and the report never meet: the dialog gets vars but not the data module, and the
    // report gets the same vars afterwards, so vars is the only link passed between them here. A
    // dialog that also needs the data module does not fit this template.
    shapes.MainWindowRun(
        CollectionOpen(tables), [&app, &vars, window] { return forms::CreateForm<Dialog>(app, vars, window); },
        [&app, &dm, &vars, window] { forms::CreateForm<Report>(app, dm, vars, window)->Preview(); });
}

// Reports without a dialog, previewed one after the other: each opens
// only once the one before was closed.
template <class... Reports>
void CollectionDirect(shared::CommandShapes& shapes, forms::Application& app, TdmLOANS& dm, QWidget* window,
                      std::initializer_list<db::Table*> tables) {
    // The fold over the comma runs the reports strictly from left to right. Each one sits in its
    // own lambda, called on the spot, so that its temporary owner is destroyed at the end of that
    // call. Without the inner lambda all the temporaries would live until the whole fold ended,
    // and the first report would still exist while the last was shown. If one preview throws, the
    // reports after it are not made.
    shapes.DirectRun(CollectionOpen(tables),
                     [&app, &dm, window] { ([&] { forms::CreateForm<Reports>(app, dm, window)->Preview(); }(), ...); });
}

} // namespace

void TfmMENU::DelinquentPayment10DayNotice1Click() {
    // The runner and the hand-off form must belong to the same letter: runners 01 to 04 go with
    // BVEMAIL 3 to 6, so the number of the e-mail form is the runner's plus two. ProgramLauncher
    // and HandOffWait are evaluated as arguments, before the dialog is shown, so the first use
    // builds the wait box even when no e-mail is asked for.
    Letter<TfmCOLLECTION01, TfmBVEMAIL3>(
        shapes_, app_, dm_, vars_, this, [this] { return forms::CreateForm<TfmCOLLECTION01DIALOG>(app_, vars_, this); },
        ProgramLauncher(), HandOffWait());
}

void TfmMENU::DelinquentPaymentCollectionLetter1Click() {
    Letter<TfmCOLLECTION02, TfmBVEMAIL4>(
        shapes_, app_, dm_, vars_, this, [this] { return forms::CreateForm<TfmCOLLECTION02DIALOG>(app_, vars_, this); },
        ProgramLauncher(), HandOffWait());
}

void TfmMENU::DelinquentPaymentDemandLetter1Click() {
    Letter<TfmCOLLECTION03, TfmBVEMAIL5>(
        shapes_, app_, dm_, vars_, this, [this] { return forms::CreateForm<TfmCOLLECTION03DIALOG>(app_, vars_, this); },
        ProgramLauncher(), HandOffWait());
}

void TfmMENU::ReturnedCheckNotificationLetter1Click() {
    // This dialog also takes the data module, unlike those of the other three letters. That
    // difference is why Letter receives a ready factory instead of the dialog's class.
    Letter<TfmCOLLECTION04, TfmBVEMAIL6>(
        shapes_, app_, dm_, vars_, this,
        [this] { return forms::CreateForm<TfmCOLLECTION04DIALOG>(app_, dm_, vars_, this); }, ProgramLauncher(),
        HandOffWait());
}

// clang-format off
void TfmMENU::LateChargeSummaryReportByBranchClick() {
    // The BB dialog and the BB report go together, and the by-branch form of the command also
    // opens BRANCHS, which the all-branches form below leaves out.
    CollectionAfterDialog<TfmCOLLECTION05DIALOGBB, TrfCOLLECTION05BB>(shapes_, app_, dm_, vars_, this,
                                                                      {&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS});
}

void TfmMENU::LateChargeSummaryReportAllBranchesClick() {
    CollectionAfterDialog<TfmCOLLECTION05DIALOG, TrfCOLLECTION05>(shapes_, app_, dm_, vars_, this,
                                                                  {&dm_.taLOANS, &dm_.taDAILY});
}

void TfmMENU::CurrentAccountsReportByBranchClick() {
    CollectionDirect<TrfCOLLECTION1400BB>(shapes_, app_, dm_, this, {&dm_.taLOANS});
}

void TfmMENU::CurrentAccountsReportAllBranchesClick() {
    CollectionDirect<TrfCOLLECTION1400>(shapes_, app_, dm_, this, {&dm_.taLOANS});
}

void TfmMENU::DelinquentAccountsReportByBranchClick() {
    // Three reports from one command: 1430BB is previewed first, closing it brings 1460BB, and
    // closing that brings 1490BB. LOANS is named once for all three, and the order of the template
    // arguments is the order on the screen.
    CollectionDirect<TrfCOLLECTION1430BB, TrfCOLLECTION1460BB, TrfCOLLECTION1490BB>(shapes_, app_, dm_, this,
                                                                                    {&dm_.taLOANS});
}

void TfmMENU::DelinquentAccountsReportAllBranchesClick() {
    CollectionDirect<TrfCOLLECTION1430, TrfCOLLECTION1460, TrfCOLLECTION1490>(shapes_, app_, dm_, this,
                                                                              {&dm_.taLOANS});
}

void TfmMENU::AgingReportByCustomerNameByBranchClick() {
    CollectionDirect<TrfCOLLECTION06BB>(shapes_, app_, dm_, this, {&dm_.taLOANS, &dm_.taBRANCHS});
}

void TfmMENU::AgingReportByCustomerNameAllBranchesClick() {
    CollectionDirect<TrfCOLLECTION06>(shapes_, app_, dm_, this, {&dm_.taLOANS});
}

void TfmMENU::AgingReportByBranch1Click() {
    CollectionDirect<TrfCOLLECTION07>(shapes_, app_, dm_, this, {&dm_.taLOANS, &dm_.taBRANCHS});
}

void TfmMENU::FollowupReport1Click() {
    // COMMENTS takes the place of DAILY here, as this report is about the notes and not the
    // payments.
    CollectionAfterDialog<TfmCOLLECTION10DIALOG, TrfCOLLECTION10>(shapes_, app_, dm_, vars_, this,
                                                                  {&dm_.taLOANS, &dm_.taCOMMENTS});
}

void TfmMENU::PaymentsReceivedReportByBranchClick() {
    CollectionAfterDialog<TfmCOLLECTION11DIALOGBB, TrfCOLLECTION11BB>(shapes_, app_, dm_, vars_, this,
                                                                      {&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS});
}

void TfmMENU::PaymentsReceivedReportAllBranchesClick() {
    CollectionAfterDialog<TfmCOLLECTION11DIALOG, TrfCOLLECTION11>(shapes_, app_, dm_, vars_, this,
                                                                  {&dm_.taLOANS, &dm_.taDAILY});
}

void TfmMENU::CurrentPaymentsDueReportByBranchClick() {
    CollectionAfterDialog<TfmCOLLECTION12DIALOGBB, TrfCOLLECTION12BB>(shapes_, app_, dm_, vars_, this,
                                                                      {&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS});
}

void TfmMENU::CurrentPaymentsDueReportAllBranchesClick() {
    CollectionAfterDialog<TfmCOLLECTION12DIALOG, TrfCOLLECTION12>(shapes_, app_, dm_, vars_, this,
                                                                  {&dm_.taLOANS, &dm_.taDAILY});
}

void TfmMENU::ProformaPaymentsDueReportByBranchClick() {
    // The two pro forma commands are the only ones of the Collection menu that open SCHEDULE,
    // between LOANS and DAILY.
    CollectionAfterDialog<TfmCOLLECTION15DIALOGBB, TrfCOLLECTION15BB>(
        shapes_, app_, dm_, vars_, this, {&dm_.taLOANS, &dm_.taSCHEDULE, &dm_.taDAILY, &dm_.taBRANCHS});
}

void TfmMENU::ProFormaPaymentsDueReportAllBranchesClick() {
    CollectionAfterDialog<TfmCOLLECTION15DIALOG, TrfCOLLECTION15>(shapes_, app_, dm_, vars_, this,
                                                                  {&dm_.taLOANS, &dm_.taSCHEDULE, &dm_.taDAILY});
}

void TfmMENU::ReturnedChecksReportByBranchClick() {
    CollectionAfterDialog<TfmCOLLECTION13DIALOGBB, TrfCOLLECTION13BB>(shapes_, app_, dm_, vars_, this,
                                                                      {&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS});
}

void TfmMENU::ReturnedChecksReportAllBranchesClick() {
    CollectionAfterDialog<TfmCOLLECTION13DIALOG, TrfCOLLECTION13>(shapes_, app_, dm_, vars_, this,
                                                                  {&dm_.taLOANS, &dm_.taDAILY});
}
// clang-format on

// The ledger cards and the notes reports: the view shape (its dialog records
// the kind, the member of that kind is made, then its tables open).
void TfmMENU::LedgerCards1Click() {
    // Unlike the other shapes, this one takes its tables after the report factory, so a report
    // class must not count on open tables while it is being constructed. The kind reaches the
    // factory as a character, and ViewMember takes the four classes by position: plain, LN, SSN,
    // BN. Changing their order changes which report a kind gives.
    shapes_.View([this] { return forms::CreateForm<TfmCOLLECTION08DIALOG>(app_, vars_, this); },
                 [this](QChar kind) {
                     return views::ViewMember<TrfCOLLECTION08, TrfCOLLECTION08LN, TrfCOLLECTION08SSN, TrfCOLLECTION08BN>(
                         kind, app_, dm_, vars_, this);
                 },
                 CollectionOpen({&dm_.taLOANS, &dm_.taDAILY}), views::ViewPreview);
}

void TfmMENU::LoanNotesComments2Click() {
    // The four classes stand in the same order as for the ledger cards, so one kind means the same
    // choice in both commands. Only the classes and the second table, COMMENTS instead of DAILY,
    // differ.
    shapes_.View([this] { return forms::CreateForm<TfmCOLLECTION09DIALOG>(app_, vars_, this); },
                 [this](QChar kind) {
                     return views::ViewMember<TrfCOLLECTION09, TrfCOLLECTION09LN, TrfCOLLECTION09SSN, TrfCOLLECTION09BN>(
                         kind, app_, dm_, vars_, this);
                 },
                 CollectionOpen({&dm_.taLOANS, &dm_.taCOMMENTS}), views::ViewPreview);
}
