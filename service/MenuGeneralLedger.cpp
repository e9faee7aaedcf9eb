// The General Ledger and Directories menus of the Reports menu: each command
// opens the data module's tables its report reads, in this order, then
// either shows the report's dialog once (its OK runs the report) or
// previews the report directly. The gate of each item is in its row.
#include "service/MENU.h"

#include "service/reports/DIRECTORIES.h"
#include "service/reports/GL01.h"
#include "service/reports/GL02.h"
#include "service/reports/GL025.h"
#include "service/reports/GL03DIALOG.h"
#include "service/reports/GL04DIALOG.h"
#include "shared/LoanData.h"

#include <initializer_list>

namespace {

shared::Step Open(std::initializer_list<db::Table*> tables)
{
    // The list is copied because the array behind an initializer_list ends with the caller's
    // statement, and the step may run after that. The tables open in the order written at the
    // call.
    return [list = std::vector<db::Table*>(tables)] {
        for (db::Table* t : list) t->Open();
    };
}

} // namespace

// clang-format off
void TfmMENU::GLJournalEntries1Click() {
    // The factory only returns the dialog, and DialogRun shows it. The dialog is given both the
    // data module and vars_, because the report is started from inside it and not by a later step
    // here.
    shapes_.DialogRun(Open({&dm_.taLOANS, &dm_.taDAILY, &dm_.taTRANSACTIONS}),
                      [this] { return forms::CreateForm<TfmGL01DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::GLTransactionCodeListing1Click() {
    // The report is held by a temporary owner that lasts until the end of the statement, so
    // Preview must be finished with the report when it returns. The directory commands below rely
    // on the same rule.
    shapes_.DirectRun(Open({&dm_.taTRANSACTIONS}),
                      [this] { forms::CreateForm<TrfGL02>(app_, dm_, this)->Preview(); });
}

void TfmMENU::GLTransactionSummaryByBranchClick() {
    // By-branch commands pair a BB dialog with BRANCHS among the tables; the all-branches command
    // after each uses the dialog without BB and leaves that table out.
    shapes_.DialogRun(Open({&dm_.taLOANS, &dm_.taDAILY, &dm_.taBRANCHS, &dm_.taTRANSACTIONS}),
                      [this] { return forms::CreateForm<TfmGL025DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::GLTransactionSummaryAllBranchesClick() {
    shapes_.DialogRun(Open({&dm_.taLOANS, &dm_.taDAILY, &dm_.taTRANSACTIONS}),
                      [this] { return forms::CreateForm<TfmGL025DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::ByBranchClick() {
    // These two commands read MONTHLY where the transaction summaries read DAILY.
    shapes_.DialogRun(Open({&dm_.taLOANS, &dm_.taMONTHLY, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmGL03DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::AllBranchesClick() {
    shapes_.DialogRun(Open({&dm_.taLOANS, &dm_.taMONTHLY}),
                      [this] { return forms::CreateForm<TfmGL03DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::MonthEndSummaryByBranchClick() {
    // The month-end summaries need both DAILY and MONTHLY open before the dialog appears.
    shapes_.DialogRun(Open({&dm_.taLOANS, &dm_.taDAILY, &dm_.taMONTHLY, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmGL04DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::MonthEndSummaryAllBranchesClick() {
    shapes_.DialogRun(Open({&dm_.taLOANS, &dm_.taDAILY, &dm_.taMONTHLY}),
                      [this] { return forms::CreateForm<TfmGL04DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::AppraisersDirectory1Click() {
    // The directories get no vars_, so no earlier selection or date can change what they list.
    // Their class numbers follow the order of the commands, from 01 for appraisers to 08 for loan
    // reps.
    shapes_.DirectRun(Open({&dm_.taAPPRAISERS}),
                      [this] { forms::CreateForm<TrfDIRECTORIES01>(app_, dm_, this)->Preview(); });
}

void TfmMENU::BorrowersDirectory1Click() {
    // The borrowers come from LOANS, the loan table itself; the other directories each open a
    // table of their own.
    shapes_.DirectRun(Open({&dm_.taLOANS}),
                      [this] { forms::CreateForm<TrfDIRECTORIES02>(app_, dm_, this)->Preview(); });
}

void TfmMENU::BranchesDirectory1Click() {
    shapes_.DirectRun(Open({&dm_.taBRANCHS}),
                      [this] { forms::CreateForm<TrfDIRECTORIES03>(app_, dm_, this)->Preview(); });
}

void TfmMENU::BrokersDirectory1Click() {
    shapes_.DirectRun(Open({&dm_.taBROKERS}),
                      [this] { forms::CreateForm<TrfDIRECTORIES04>(app_, dm_, this)->Preview(); });
}

void TfmMENU::CompaniesDirectory1Click() {
    shapes_.DirectRun(Open({&dm_.taCOMPANYS}),
                      [this] { forms::CreateForm<TrfDIRECTORIES05>(app_, dm_, this)->Preview(); });
}

void TfmMENU::EmployeesDirectory1Click() {
    shapes_.DirectRun(Open({&dm_.taEMPLOYEES}),
                      [this] { forms::CreateForm<TrfDIRECTORIES06>(app_, dm_, this)->Preview(); });
}

void TfmMENU::InvestorsDirectory1Click() {
    shapes_.DirectRun(Open({&dm_.taINVESTORS}),
                      [this] { forms::CreateForm<TrfDIRECTORIES07>(app_, dm_, this)->Preview(); });
}

void TfmMENU::LoanRepsDirectory1Click() {
    shapes_.DirectRun(Open({&dm_.taLOANREPS}),
                      [this] { forms::CreateForm<TrfDIRECTORIES08>(app_, dm_, this)->Preview(); });
}
