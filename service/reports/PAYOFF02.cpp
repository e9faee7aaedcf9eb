/*
 * Describes the mature loans report as data, turns it into a printable form and supplies the two
 * dialogs that ask for its date range. The family holds the SQL parts and the variants; the shared
 * base receives it with a suffix, and the form's constructor then adds the customer name, columns
 * and totals to the main query and bands. Branch totals are added only where the form has a group
 * footer.
 */
#include "service/reports/PAYOFF02.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using namespace reports::variants;
using reports::Key;

// The family is built on the first call and then shared by every form, so the returned reference
// stays valid as long as the program runs.
const reports::ReportFamily& MatureLoans()
{
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("PAYOFF02");
        f.title = QStringLiteral("Mature Loans Summary Report");
        f.queryName = QStringLiteral("dbMATURELOANSQUERY");
        f.columns = {"LOAN", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "NOTEDATE", "NOTEAMOUNT$", "MATURITYDATE",
                     "MATURITYTERM", "CURRENTPRINCIPALBALANCE$", "CURRENTINTERESTRATE"};
        f.from = QStringLiteral("LOANS");
        // A loan without a MATURITYDATE meets neither comparison and is left out.
        f.where = QStringLiteral("MATURITYDATE >= :BEGINDATE AND MATURITYDATE <= :ENDDATE");
        f.dateColumn = QStringLiteral("MATURITYDATE");
        f.branchHeading = QStringLiteral("For Branch ");
        f.variants = {Plain({Key::Date, Key::Loan}), ByBranch(Plain({Key::Date, Key::Loan}))};
        return f;
    }();
    return family;
}

// The caller passes the money mask because the summary and the branch footer print the same totals
// in different formats. The averages take no account of the balance: 100,000 at 6 and 300,000 at 8
// give 7, not 7.5.
std::vector<reports::Total> Payoff02Totals(const char* money)
{
    return {{"SUM(NOTEAMOUNT$)", "NOTEAMOUNT$", money},
            {"AVERAGE(MATURITYTERM)", "MATURITYTERM", "###0"},
            {"SUM(CURRENTPRINCIPALBALANCE$)", "CURRENTPRINCIPALBALANCE$", money},
            {"AVERAGE(CURRENTINTERESTRATE)", "CURRENTINTERESTRATE", reports::masks::kRate}};
}

} // namespace

TrfPAYOFF02::TrfPAYOFF02(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(MatureLoans(), suffix, app, dm.dbLOANS, parent), dbMATURELOANSQUERY(MainQuery())
{
    using namespace reports::masks;
    // The select list holds only the parts of the name; the CUSTOMERNAME column below relies on
    // the fields added here.
    names::AddNameAndAddressFields(dbMATURELOANSQUERY,
                                   {.form = names::NameForm::WithMiddleInitial, .nameWidth = 40});
    using A = report::Alignment;
    // The two numbers are left edge and width: the name starts at 80, is 190 wide and ends at 270,
    // just before the next column at 275.
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 75},
        {"CUSTOMERNAME", {"Customer", "Name"}, 80, 190},
        {"NOTEDATE", {"Note", "Date"}, 275, 70, "mm/dd/yyyy"},
        {"NOTEAMOUNT$", {"Note", "Amount"}, 345, 100, kMoney, A::Right},
        {"MATURITYTERM", {"Maturity", "Term"}, 450, 55, {}, A::Right},
        {"CURRENTPRINCIPALBALANCE$", {"Principal", "Balance"}, 510, 105, kMoney, A::Right},
        {"CURRENTINTERESTRATE", {"Interest", "Rate"}, 620, 65, kRate, A::Right},
    });
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 80, Payoff02Totals(kTotal));
    if (report::Band* branch = qbGroupFooter())
        AddTotals(*branch, QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch "), 80,
                  Payoff02Totals(kSubtotal));
    reports::FitColumns(qrAnyReport);
}

TfmPAYOFF02DIALOG::TfmPAYOFF02DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPayoffRangeDialogOf({QStringLiteral("fmPAYOFF02DIALOG"), QStringLiteral("Mature Loans Summary Report"),
                         {QStringLiteral("Loan Maturity"), QStringLiteral("Date Range")}, {}, {}},
                        app, dm, vars, parent)
{
}

// Goes through the constructor that TfmPAYOFF02DIALOG inherits and keeps protected, since its
// public one fixes the texts and leaves the suffix empty.
TfmPAYOFF02DIALOGBB::TfmPAYOFF02DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                         QWidget* parent)
    : TfmPAYOFF02DIALOG({QStringLiteral("fmPAYOFF02DIALOGBB"), QStringLiteral("Mature Loans Summary Report By Branch"),
                         {QStringLiteral("Loan Maturity"), QStringLiteral("Date Range")}, {}, QStringLiteral("BB")},
                        app, dm, vars, parent)
{
}
