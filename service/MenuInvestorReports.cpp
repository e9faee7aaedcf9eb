// The Reports menu's investor commands: each opens the data module's tables
// its report reads, in this order, then shows its dialog once (its OK runs
// the report), previews directly, prints through a runner it creates and
// frees, or, for the checks, shows the dialog until it is passed or left and
// then prints the checks it numbered.
#include "service/MENU.h"

#include "service/reports/INVESTORS.h"
#include "service/reports/INVESTORSDIALOG.h"
#include "service/reports/INVESTORSPRINT.h"
#include "shared/LoanData.h"

#include <initializer_list>

namespace {

// Turns a table list into a step that the run shape calls before it makes the dialog or report.
// Order in the braces is the order of opening, so a changed list changes that order too.
shared::Step OpenInvestorTables(std::initializer_list<db::Table*> tables)
{
    // The capture is by value: the caller's braced array is gone once its statement ends, but the
    // vector travels with the step. The tables themselves stay the data module's.
    return [list = std::vector<db::Table*>(tables)] {
        for (db::Table* t : list) t->Open();
    };
}

} // namespace

// clang-format off
void TfmMENU::InvestorSummaryReport1Click() {
    // These four tables, in this order, also serve the distribution summary, the statements and
    // the check register; a change to what one of them reads need not apply to the others.
    shapes_.DialogRun(OpenInvestorTables({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taINVESTORACTIVITY, &dm_.taINVESTORLOANS}),
                      [this] { return forms::CreateForm<TfmINVESTORS01DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::InvestorFundingPercentagesReport1Click() {
    // The funding percentages also read LOANS, but neither balances nor activity. The report is
    // given no vars_, so no choices reach it that way.
    shapes_.DirectRun(OpenInvestorTables({&dm_.taINVESTORS, &dm_.taINVESTORLOANS, &dm_.taLOANS}),
                      [this] { forms::CreateForm<TrfINVESTORS09>(app_, dm_, this)->PreviewWith({}, {}); });
}

void TfmMENU::DistributionSummaryReport1Click() {
    shapes_.DialogRun(OpenInvestorTables({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taINVESTORACTIVITY, &dm_.taINVESTORLOANS}),
                      [this] { return forms::CreateForm<TfmINVESTORS02DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::DistributionStatements1Click() {
    shapes_.DialogRun(OpenInvestorTables({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taINVESTORACTIVITY, &dm_.taINVESTORLOANS}),
                      [this] { return forms::CreateForm<TfmINVESTORS03DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::DistributionChecks1Click() {
    // The print step receives nothing from the dialog step, so what the dialog settles has to
    // reach it through what both are given, such as vars_ and the data module. LOANS is opened
    // second, before the balances.
    shapes_.MainWindowRun(OpenInvestorTables({&dm_.taINVESTORS, &dm_.taLOANS, &dm_.taINVESTORBALANCES, &dm_.taINVESTORACTIVITY, &dm_.taINVESTORLOANS}),
                          [this] { return forms::CreateForm<TfmINVESTORS04DIALOG>(app_, dm_, vars_, this); },
                          [this] { forms::CreateForm<TfmINVESTORS04>(app_, dm_, vars_, this); });
}

void TfmMENU::DistributionCheckRegister1Click() {
    shapes_.DialogRun(OpenInvestorTables({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taINVESTORACTIVITY, &dm_.taINVESTORLOANS}),
                      [this] { return forms::CreateForm<TfmINVESTORS05DIALOG>(app_, dm_, vars_, this); });
}

void TfmMENU::MailingLabels2Click() {
    shapes_.DirectRun(OpenInvestorTables({&dm_.taINVESTORS}),
                      [this] { forms::CreateForm<TfmINVESTORS06>(app_, dm_, this); });
}

void TfmMENU::Form1099onIRSPreprintedFormsClick() {
    // The three 1099 items open the same tables. The two forms do their printing while being
    // created; the summary is a report that must be told to preview.
    shapes_.DirectRun(OpenInvestorTables({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taCOMPANYS}),
                      [this] { forms::CreateForm<TfmINVESTORS07IRS>(app_, dm_, this); });
}

void TfmMENU::Form1099InterestPayments1Click() {
    shapes_.DirectRun(OpenInvestorTables({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taCOMPANYS}),
                      [this] { forms::CreateForm<TfmINVESTORS07>(app_, dm_, this); });
}

void TfmMENU::Form1099SummaryReport1Click() {
    shapes_.DirectRun(OpenInvestorTables({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taCOMPANYS}),
                      [this] { forms::CreateForm<TrfINVESTORS08>(app_, dm_, this)->PreviewWith({}, {}); });
}
