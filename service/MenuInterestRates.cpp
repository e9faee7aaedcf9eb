// The Reports menu's interest-rate commands: each opens the data module's
// tables its report reads, in this order, then previews its listing, prints
// its Form 1098 through a runner it creates and frees, or runs the rate
// change letter (printed and mailed as its dialog asks). The gate of each
// item is in its row.
#include "service/MENU.h"

#include "service/reports/BVEMAIL.h"
#include "service/reports/INTERESTRATE.h"
#include "service/reports/INTERESTRATE03.h"
#include "service/reports/INTERESTRATE05.h"
#include "shared/LoanData.h"

#include <initializer_list>

namespace {

// Makes the opening step the run shapes take: calling this opens nothing, and the tables open when
// the shape runs the returned step. The step holds plain pointers into the data module, so the
// module must outlive it. An empty list gives a step that does nothing.
shared::Step OpenRateTables(std::initializer_list<db::Table*> tables)
{
    // The list is copied into a vector because an initializer_list doesn't own its elements: its
    // array ends with the caller's statement, while a step may be kept longer.
    return [list = std::vector<db::Table*>(tables)] {
        // Opens in list order with no test for null or for a table already active, so a list must
        // name real tables.
        for (db::Table* t : list) t->Open();
    };
}

} // namespace

// clang-format off
void TfmMENU::InterestRateEditReportByBranchClick() {
    // The by-branch items add BRANCHS to the tables of their all-branches twin; here LOANS, RATES
    // and RATEINDEX open first and BRANCHS fourth.
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS, &dm_.taRATES, &dm_.taRATEINDEX, &dm_.taBRANCHS}),
                      [this] { forms::CreateForm<TrfINTERESTRATE01BB>(app_, dm_, this)->PreviewWith({}, {}); });
}

void TfmMENU::InterestRateEditReportAllBranchesClick() {
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS, &dm_.taRATES, &dm_.taRATEINDEX}),
                      [this] { forms::CreateForm<TrfINTERESTRATE01>(app_, dm_, this)->PreviewWith({}, {}); });
}

void TfmMENU::InterestRateChangeSummaryReportByBranchClick() {
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS, &dm_.taRATES, &dm_.taRATEINDEX, &dm_.taBRANCHS}),
                      [this] { forms::CreateForm<TrfINTERESTRATE02BB>(app_, dm_, this)->PreviewWith({}, {}); });
}

void TfmMENU::InterestRateChangeSummaryReportAllBranchesClick() {
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS, &dm_.taRATES, &dm_.taRATEINDEX}),
                      [this] { forms::CreateForm<TrfINTERESTRATE02>(app_, dm_, this)->PreviewWith({}, {}); });
}

void TfmMENU::InterestRateChangeNotificationLetterClick() {
    // RATES comes before LOANS here, unlike in the listings. The second step returns its dialog
    // for the shape to show, while the print and mail steps create their form and let it go.
    // ProgramLauncher() is called inside the mail step, so a launcher set before then is used and
    // a default one is made no earlier.
    shapes_.LetterRun(OpenRateTables({&dm_.taRATES, &dm_.taLOANS, &dm_.taRATEINDEX}),
                      [this] { return forms::CreateForm<TfmINTERESTRATE03DIALOG>(app_, dm_, vars_, this); },
                      [this] { forms::CreateForm<TfmINTERESTRATE03>(app_, dm_, vars_, this); },
                      [this] { forms::CreateForm<TfmBVEMAIL7>(app_, dm_, vars_, ProgramLauncher(), HandOffWait(), this); });
}

void TfmMENU::PrimeRateAnalysisReportByBranchClick() {
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS, &dm_.taRATES, &dm_.taRATEINDEX, &dm_.taBRANCHS}),
                      [this] { forms::CreateForm<TrfINTERESTRATE04BB>(app_, dm_, this)->PreviewWith({}, {}); });
}

void TfmMENU::PrimeRateAnalysisReportAllBranchesClick() {
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS, &dm_.taRATES, &dm_.taRATEINDEX}),
                      [this] { forms::CreateForm<TrfINTERESTRATE04>(app_, dm_, this)->PreviewWith({}, {}); });
}

void TfmMENU::Form1098onIRSPreprintedFormsClick() {
    // Nothing is called on the created form: the printing happens while it is being created.
    // COMPANYS is opened and the rate tables are not.
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS, &dm_.taCOMPANYS}),
                      [this] { forms::CreateForm<TfmINTERESTRATE05IRS>(app_, dm_, this); });
}

void TfmMENU::Form1098InterestExpense1Click() {
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS, &dm_.taCOMPANYS}),
                      [this] { forms::CreateForm<TfmINTERESTRATE05>(app_, dm_, this); });
}

void TfmMENU::Form1098SummaryReport1Click() {
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS, &dm_.taCOMPANYS}),
                      [this] { forms::CreateForm<TrfINTERESTRATE06>(app_, dm_, this)->PreviewWith({}, {}); });
}

void TfmMENU::ReserveInterestReportByBranchClick() {
    // Needs no rate tables: LOANS and BRANCHS here, LOANS alone for all branches.
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS, &dm_.taBRANCHS}),
                      [this] { forms::CreateForm<TrfINTERESTRATE07BB>(app_, dm_, this)->PreviewWith({}, {}); });
}

void TfmMENU::ReserveInterestReportAllBranchesClick() {
    shapes_.DirectRun(OpenRateTables({&dm_.taLOANS}),
                      [this] { forms::CreateForm<TrfINTERESTRATE07>(app_, dm_, this)->PreviewWith({}, {}); });
}
