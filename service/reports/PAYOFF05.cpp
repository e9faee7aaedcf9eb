/*
 * Applies the maturity report to open loans whose note date lies in a chosen range, and adds the
 * two dialogs that ask for it. Buckets, lookup and layout come from TrfMaturityReport; this code
 * supplies the family, the averaged column and the captions.
 */
#include "service/reports/PAYOFF05.h"

#include "platform/forms/Application.h"
#include "shared/LoanData.h"

namespace {

using namespace reports::variants;
using reports::Key;

const reports::ReportFamily& NewLoansMaturity()
{
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("PAYOFF05");
        f.title = QStringLiteral("Maturity Report For New Loans");
        f.queryName = QStringLiteral("dbNEWLOANSQUERY");
        f.columns = {"LOAN", "LOANTYPECODE", "NOTEDATE", "MATURITYDATE", "MATURITYTERM", "CURRENTPRINCIPALBALANCE$"};
        f.from = QStringLiteral("LOANS");
        // A loan written within the range but already paid off is left out.
        f.where = QStringLiteral("PAYOFFDATE IS NULL AND NOTEDATE >= :BEGINDATE AND NOTEDATE <= :ENDDATE");
        f.branchHeading = QStringLiteral("For Branch");
        // Both variants keep the loan type group, which the base constructor needs for its printed
        // lines.
        f.variants = {Grouped(Key::LoanType, Plain({Key::Loan})),
                      ByBranch(Grouped(Key::LoanType, Plain({Key::Loan})))};
        return f;
    }();
    return family;
}

} // namespace

// The average uses the stored MATURITYTERM, while the buckets still count from today. A loan with
// a term of 60 and 200 days left adds 60 to the average, yet its balance stands in BALANCE06.
TrfPAYOFF05::TrfPAYOFF05(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfMaturityReport(NewLoansMaturity(), suffix, QStringLiteral("MATURITYTERM"),
                        QStringLiteral("Totals For Branch"), app, dm, parent),
      dbNEWLOANSQUERY(MainQuery())
{
}

TfmPAYOFF05DIALOG::TfmPAYOFF05DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPayoffRangeDialogOf({QStringLiteral("fmPAYOFF05DIALOG"), QStringLiteral("Maturity Report For New Loans"),
                         {QStringLiteral("New Loan"), QStringLiteral("Note Date Range")}, {}, {}},
                        app, dm, vars, parent)
{
}

// Differs from its base in form name, title and the "BB" suffix that selects the branch variant.
TfmPAYOFF05DIALOGBB::TfmPAYOFF05DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                         QWidget* parent)
    : TfmPAYOFF05DIALOG({QStringLiteral("fmPAYOFF05DIALOGBB"),
                         QStringLiteral("Maturity Report For New Loans By Branch"),
                         {QStringLiteral("New Loan"), QStringLiteral("Note Date Range")}, {}, QStringLiteral("BB")},
                        app, dm, vars, parent)
{
}
