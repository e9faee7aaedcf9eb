// The Loan Payoffs and Call Loans menus of the Reports menu. The payoff
// worksheet finds one loan (its selector, the pickers), then either hands the
// worksheet to the e-mail program or shows the fee dialog once, whose OK
// prints it. The maturity and paid-off reports are dialog or direct runs;
// the balloon reports and letters direct runs over a window of months from
// today. The gate of each item is in its row.
#include "service/MENU.h"

#include "service/reports/BVEMAIL.h"
#include "service/reports/CALLLOAN.h"
#include "service/reports/PAYOFF01DIALOG.h"
#include "service/reports/PAYOFF01DIALOG1.h"
#include "service/reports/PAYOFF02.h"
#include "service/reports/PAYOFF03.h"
#include "service/reports/PAYOFF04.h"
#include "service/reports/PAYOFF05.h"
#include "shared/LoanData.h"

#include <initializer_list>

namespace {

shared::Step PayoffsOpen(std::initializer_list<db::Table*> tables)
{
    return [list = std::vector<db::Table*>(tables)] {
        for (db::Table* t : list) t->Open();
    };
}

// A balloon command: LOANS, then the member's report over its window.
template <class Member>
void Balloon(shared::CommandShapes& shapes, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
             QWidget* window)
{
    shapes.DirectRun(PayoffsOpen({&dm.taLOANS}), [&] {
        auto form = forms::CreateForm<Member>(app, dm, window);
        RunBalloonReport(*form, vars);
    });
}

} // namespace

// clang-format off
void TfmMENU::LoanPayoffWorksheet1Click() {
    shared::SelectionStep selector{
        PayoffsOpen({&dm_.taLOANS}),
        [this] { return forms::CreateForm<TfmPAYOFF01DIALOG1>(app_, dm_, vars_, this); }};
    selector.beforeEachShowing = [this] { vars_.EmailRequested = 0; };
    shapes_.OneLoanThenLetter(selector, [this] {
        if (vars_.EmailRequested == 1) {
            PayoffsOpen({&dm_.taLOANS, &dm_.taDAILY})();
            forms::CreateForm<TfmBVEMAIL2>(app_, dm_, vars_, ProgramLauncher(), HandOffWait(), this);
            vars_.EmailRequested = 0;
            return;
        }
        // The fee dialog, shown once: its OK prints the worksheet.
        shapes_.DialogRun(PayoffsOpen({&dm_.taLOANS, &dm_.taDAILY}),
                          [this] { return forms::CreateForm<TfmPAYOFF01DIALOG>(app_, dm_, vars_, this); });
    });
}

void TfmMENU::MatureLoansSummaryReportByBranchClick() {
    shapes_.DialogRun(PayoffsOpen({&dm_.taLOANS, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmPAYOFF02DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::MatureLoansSummaryReportAllBranchesClick() {
    shapes_.DialogRun(PayoffsOpen({&dm_.taLOANS}),
                      [this] { return forms::CreateForm<TfmPAYOFF02DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::PaidOffLoanSummaryReportByBranchClick() {
    shapes_.DialogRun(PayoffsOpen({&dm_.taLOANS, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmPAYOFF03DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::PaidOffLoanSummaryReportAllBranchesClick() {
    shapes_.DialogRun(PayoffsOpen({&dm_.taLOANS}),
                      [this] { return forms::CreateForm<TfmPAYOFF03DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::MaturityReportForAllLoansByBranchClick() {
    shapes_.DirectRun(PayoffsOpen({&dm_.taLOANS, &dm_.taBRANCHS}),
                      [this] { forms::CreateForm<TrfPAYOFF04BB>(app_, dm_, this)->PreviewAll(); });
}

void TfmMENU::MaturityReportForAllLoansAllBranchesClick() {
    shapes_.DirectRun(PayoffsOpen({&dm_.taLOANS}),
                      [this] { forms::CreateForm<TrfPAYOFF04>(app_, dm_, this)->PreviewAll(); });
}

void TfmMENU::MaturityReportForNewLoansByBranchClick() {
    shapes_.DialogRun(PayoffsOpen({&dm_.taLOANS, &dm_.taBRANCHS}),
                      [this] { return forms::CreateForm<TfmPAYOFF05DIALOGBB>(app_, dm_, vars_, this); });
}

void TfmMENU::MaturityReportForNewLoansAllBranchesClick() {
    shapes_.DialogRun(PayoffsOpen({&dm_.taLOANS}),
                      [this] { return forms::CreateForm<TfmPAYOFF05DIALOG>(app_, dm_, vars_, this); });
}

// The Call Loans items: each handler runs what its item's caption names.
void TfmMENU::N30DayBalloonPaymentSummary1Click() { Balloon<TrfCALLLOAN01>(shapes_, app_, dm_, vars_, this); }
void TfmMENU::N90DayBalloonPaymentSummary1Click() { Balloon<TrfCALLLOAN02>(shapes_, app_, dm_, vars_, this); }
void TfmMENU::N90DayBalloonPaymentNotification1Click() { Balloon<TrfCALLLOAN03>(shapes_, app_, dm_, vars_, this); }
void TfmMENU::N90DaySolicitationLetter1Click() { Balloon<TrfCALLLOAN04>(shapes_, app_, dm_, vars_, this); }
void TfmMENU::N120DayBalloonPaymentSummary1Click() { Balloon<TrfCALLLOAN05>(shapes_, app_, dm_, vars_, this); }
void TfmMENU::N120DayBalloonPaymentNotification1Click() { Balloon<TrfCALLLOAN06>(shapes_, app_, dm_, vars_, this); }
void TfmMENU::N120DaySolicitationLetter1Click() { Balloon<TrfCALLLOAN07>(shapes_, app_, dm_, vars_, this); }
// clang-format on
