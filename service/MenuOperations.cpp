// The Operations menu of the Reports menu: each command opens the data
// module's tables its report reads, in this order, then shows the report's
// dialog once (its OK runs the report), runs the dialog in the main
// window's retry loop before the report, or previews the report directly.
// The gate of each item is in its row.
#include "service/MENU.h"

#include "service/reports/OPERATIONS01.h"
#include "service/reports/OPERATIONS02.h"
#include "service/reports/OPERATIONS03.h"
#include "service/reports/OPERATIONS04.h"
#include "service/reports/OPERATIONS05.h"
#include "service/reports/OPERATIONS06.h"
#include "service/reports/OPERATIONS07.h"
#include "service/reports/OPERATIONS08.h"
#include "service/reports/OPERATIONS09.h"
#include "service/reports/OPERATIONS10.h"
#include "service/reports/OPERATIONS11.h"
#include "service/reports/OPERATIONS12.h"
#include "service/reports/OPERATIONS13.h"
#include "service/reports/OPERATIONS14.h"
#include "service/reports/OPERATIONS15.h"
#include "service/reports/OPERATIONS16.h"
#include "service/reports/OPERATIONS17.h"
#include "shared/LoanData.h"

#include <initializer_list>

namespace {

// Gives the commands below their opening step. It has to be complete before the dialog or report
// is created, since some dialogs read a table while they are being made; a table left out of the
// braces is not opened here.
shared::Step OperationsOpen(std::initializer_list<db::Table*> tables)
{
    // Copies the pointers, not the tables. The lambda changes nothing it holds, so running the
    // step again calls Open on the same tables in the same order.
    return [list = std::vector<db::Table*>(tables)] {
        // If an Open throws, the loop ends there: the tables before it stay as they are and the
        // later ones are not reached.
        for (db::Table* t : list) t->Open();
    };
}

} // namespace

// clang-format off
void TfmMENU::LoanTrialBalanceByBranchClick() {
    // The lambda returns the dialog instead of running it, leaving the shape to show it and to
    // decide when it ends. BRANCHS is opened for the by-branch form and left out of the
    // all-branches one.
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS01DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::LoanTrialBalanceAllBranchesClick() {
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS01DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::CreditRatingTrialBalanceByCustomerByBranchClick() {
    // A direct report has no dialog, so nothing is returned to the shape: the report is a
    // temporary that lasts until Preview comes back. It is not given vars_ either, unlike the
    // reports that follow a dialog.
    shapes_.DirectRun(OperationsOpen({&dm_.taLOANS, &dm_.taBRANCHS}),
                      [this] { forms::CreateForm<TrfOPERATIONS05BB>(app_, dm_, this)->Preview(); });
}

void TfmMENU::CreditRatingTrialBalanceByCustomerAllBranchesClick() {
    shapes_.DirectRun(OperationsOpen({&dm_.taLOANS}),
                      [this] { forms::CreateForm<TrfOPERATIONS05>(app_, dm_, this)->Preview(); });
}

void TfmMENU::CreditRatingTrialBalanceByCoborrowerByBranchClick() {
    // Opens the same two tables as the customer version; COBORROWERS is not among them.
    shapes_.DirectRun(OperationsOpen({&dm_.taLOANS, &dm_.taBRANCHS}),
                      [this] { forms::CreateForm<TrfOPERATIONS06BB>(app_, dm_, this)->Preview(); });
}

void TfmMENU::CreditRatingTrialBalanceByCoborrowerAllBranchesClick() {
    shapes_.DirectRun(OperationsOpen({&dm_.taLOANS}),
                      [this] { forms::CreateForm<TrfOPERATIONS06>(app_, dm_, this)->Preview(); });
}
void TfmMENU::NewLoanRegisterByBranchClick() {
    // DAILY is opened after LOANS and before BRANCHS. The late charge and loan fee items below use
    // the same lists, three tables by branch and two for all branches.
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS03DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::NewLoanRegisterAllBranchesClick() {
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY}),
                      [this] { return forms::CreateForm<TfmOPERATIONS03DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::WaivedLateChargesReportByBranchClick() {
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS04DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::WaivedLateChargesReportAllBranchesClick() {
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY}),
                      [this] { return forms::CreateForm<TfmOPERATIONS04DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::NewLoanFeesReportByBranchClick() {
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS13DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::NewLoanFeesReportAllBranchesClick() {
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY}),
                      [this] { return forms::CreateForm<TfmOPERATIONS13DIALOG>(app_, dm_, vars_, this); });
}
void TfmMENU::DailyTransactionsBatchReportByBranchClick() {
    // TRANSACTIONS is added to the LOANS and DAILY pair of the registers above, and comes last,
    // after BRANCHS.
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS, &dm_.taTRANSACTIONS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS12DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::DailyTransactionsBatchReportAllBranchesClick() {
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taTRANSACTIONS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS12DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::DailyTransactionsByEmployeeByBranchClick() {
    // The employee version adds EMPLOYEES to the four tables of the batch report. The order is
    // LOANS, DAILY, BRANCHS, EMPLOYEES, TRANSACTIONS.
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS, &dm_.taEMPLOYEES,
                                      &dm_.taTRANSACTIONS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS12EDIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::DailyTransactionsByEmployeeAllBranchesClick() {
    // Not simply the by-branch list without BRANCHS: here TRANSACTIONS opens before EMPLOYEES, the
    // reverse of the order above.
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taTRANSACTIONS, &dm_.taEMPLOYEES}),
                      [this] { return forms::CreateForm<TfmOPERATIONS12EDIALOG>(app_, dm_, vars_, this); });
}

// TRANSACTIONS is opened for the dialog's code list, which is read when the
// dialog is made (closed, the list would be empty).
void TfmMENU::PostedTransactionsReportByBranchClick() {
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS, &dm_.taTRANSACTIONS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS17DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::PostedTransactionsReportAllBranchesClick() {
    // This dialog needs TRANSACTIONS open for the same reason as its by-branch twin, so the table
    // must stay in the list even if the report itself could do without it.
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taTRANSACTIONS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS17DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::ProcessingLogReportClick() {
    // The log report works from its own pair of tables, the types first and then the log; LOANS is
    // not opened.
    shapes_.DialogRun(OperationsOpen({&dm_.taPROCESSINGTYPE, &dm_.taPROCESSINGLOG}),
                      [this] { return forms::CreateForm<TfmOPERATIONS14DIALOG>(app_, dm_, vars_, this); });
}
void TfmMENU::BranchOperationsSummaryByBranchClick() {
    // The dialog is created without the data module, unlike the other dialogs here. Dialog and
    // report share vars_, which is how the entries can reach a report that is created in a later
    // step of its own.
    shapes_.MainWindowRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS}),
                          [this] { return forms::CreateForm<TfmOPERATIONS02DIALOGBB>(app_, vars_, this); },
                          [this] { forms::CreateForm<TrfOPERATIONS02BB>(app_, dm_, vars_, this)->Preview(); });
}

void TfmMENU::BranchOperationsSummaryAllBranchesClick() {
    // Keep the dialog and the report as separate steps: the shape may show the dialog more than
    // once, and the report should be created after it is passed, when vars_ is settled.
    shapes_.MainWindowRun(OperationsOpen({&dm_.taLOANS, &dm_.taDAILY}),
                          [this] { return forms::CreateForm<TfmOPERATIONS02DIALOG>(app_, vars_, this); },
                          [this] { forms::CreateForm<TrfOPERATIONS02>(app_, dm_, vars_, this)->Preview(); });
}
void TfmMENU::AccountStatusReportForOneAccountStatusCodeClick() {
    // BRANCHS is opened although the item has no by-branch twin. The one-code and all-codes items
    // use the same three tables and differ in the dialog they create.
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taACCOUNTSTATUS, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS15ONEDIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::AccountStatusReportForAllAccountStatusCodesClick() {
    shapes_.DialogRun(OperationsOpen({&dm_.taLOANS, &dm_.taACCOUNTSTATUS, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmOPERATIONS15ALLDIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::ACHPaymentsDueReportClick() {
    // Here the dialog does get the data module, so it can use the open tables as well as vars_.
    // SCHEDULE is opened with LOANS and COMPANYS, and no journal table is needed.
    shapes_.MainWindowRun(OperationsOpen({&dm_.taLOANS, &dm_.taCOMPANYS, &dm_.taSCHEDULE}),
                          [this] { return forms::CreateForm<TfmOPERATIONS16DIALOG>(app_, dm_, vars_, this); },
                          [this] { forms::CreateForm<TrfOPERATIONS16>(app_, dm_, vars_, this)->Preview(); });
}
void TfmMENU::BorrowerDatabaseListingClick() {
    // The database listings from here on open one table each and preview at once, with no dialog
    // and no vars_.
    shapes_.DirectRun(OperationsOpen({&dm_.taLOANS}),
                      [this] { forms::CreateForm<TrfOPERATIONS07>(app_, dm_, this)->Preview(); });
}

void TfmMENU::CoborrowerDatabaseListing1Click() {
    // The coborrower listing opens COBORROWERS without LOANS, so a change that needs loan data in
    // it must add LOANS to this list.
    shapes_.DirectRun(OperationsOpen({&dm_.taCOBORROWERS}),
                      [this] { forms::CreateForm<TrfOPERATIONS08>(app_, dm_, this)->Preview(); });
}

void TfmMENU::InvestorDatabaseListing1Click() {
    shapes_.DirectRun(OperationsOpen({&dm_.taINVESTORS}),
                      [this] { forms::CreateForm<TrfOPERATIONS11>(app_, dm_, this)->Preview(); });
}

void TfmMENU::PropertyDatabaseListing1Click() {
    shapes_.DirectRun(OperationsOpen({&dm_.taPROPERTY}),
                      [this] { forms::CreateForm<TrfOPERATIONS09>(app_, dm_, this)->Preview(); });
}

void TfmMENU::PaymentScheduleDatabaseListing1Click() {
    // SCHEDULE alone is opened, where the ACH report above opens it together with LOANS and
    // COMPANYS.
    shapes_.DirectRun(OperationsOpen({&dm_.taSCHEDULE}),
                      [this] { forms::CreateForm<TrfOPERATIONS10>(app_, dm_, this)->Preview(); });
}
// clang-format on
