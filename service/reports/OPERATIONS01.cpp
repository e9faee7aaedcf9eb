/*
 * Makes the trial balance of loans without a payoff date, and the dialog that chooses its order.
 * The dialog joins its branch suffix and the sort choice into one suffix, which picks the report's
 * variant. The report's constructor lays out the columns and totals and opens the query; the
 * dialog then previews it and sees that the query is closed.
 */
#include "service/reports/OPERATIONS01.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/LoanCustomerName.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/RadioGroup.h"
#include "shared/LoanData.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;

// Built on the first call and shared by all later reports. LASTNAME and FIRSTNAME have no printed
// column of their own but must stay in the list, since CUSTOMERNAME is made from them.
const reports::ReportFamily& Operations01TrialBalance()
{
    static const reports::ReportFamily f{
        .name = QStringLiteral("OPERATIONS01"),
        .title = QStringLiteral("Loan Trial Balance Report"),
        .queryName = QStringLiteral("quLoanTrialBalance"),
        .columns = {"LOAN", "LASTNAME", "FIRSTNAME", "CURRENTPRINCIPALBALANCE$", "CURRENTINTERESTACCRUED$",
                    "CURRENTINTERESTRATE", "CURRENTPAYMENTDUE$", "CURRENTDUEDATE", "CURRENTDAYSLATE",
                    "CURRENTLATEDUE$"},
        .from = QStringLiteral("LOANS"),
        .where = QStringLiteral("PAYOFFDATE IS NULL"),
        .variants = {Plain(), ByBorrowerName(), ByBranch(), ByBranch(ByBorrowerName())},
    };
    return f;
}

// The rate is averaged, as a sum of rates would mean nothing, and keeps its own mask; the mask
// passed in applies to the money sums only.
std::vector<reports::Total> Operations01Sums(const char* mask)
{
    return {{"SUM(CURRENTPRINCIPALBALANCE$)", "CURRENTPRINCIPALBALANCE$", mask},
            {"SUM(CURRENTINTERESTACCRUED$)", "CURRENTINTERESTACCRUED$", mask},
            {"AVERAGE(CURRENTINTERESTRATE)", "CURRENTINTERESTRATE", kRate},
            {"SUM(CURRENTPAYMENTDUE$)", "CURRENTPAYMENTDUE$", mask},
            {"SUM(CURRENTLATEDUE$)", "CURRENTLATEDUE$", mask}};
}

} // namespace

TrfOPERATIONS01::TrfOPERATIONS01(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(Operations01TrialBalance(), suffix, app, dm.dbLOANS, parent),
      quLoanTrialBalance(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    reports::AddLoanCustomerName(quLoanTrialBalance);
    using A = report::Alignment;
    // The two numbers are left edge and width, with a gap of 5 between columns: the name starts at
    // 80, is 200 wide and ends at 280, and the principal starts at 285. Widening a column means
    // moving those to its right.
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 75},
        {"CUSTOMERNAME", {"", "", "Customer Name"}, 80, 200},
        {"CURRENTPRINCIPALBALANCE$", {"Current", "Principal", "Balance"}, 285, 95, kMoney, A::Right},
        {"CURRENTINTERESTACCRUED$", {"Current", "Interest", "Accrued"}, 385, 80, kMoney, A::Right},
        {"CURRENTINTERESTRATE", {"Current", "Interest", "Rate"}, 470, 55, kRate, A::Right},
        {"CURRENTPAYMENTDUE$", {"Current", "Amount", "Due"}, 530, 80, kMoney, A::Right},
        {"CURRENTDUEDATE", {"Due", "Date"}, 615, 65, "mm/dd/yyyy", A::Right},
        {"CURRENTDAYSLATE", {"Days", "Late"}, 685, 35, {}, A::Right},
        {"CURRENTLATEDUE$", {"Current", "Late", "Charge"}, 725, 70, kMoney, A::Right},
    });
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 80, Operations01Sums(kMoney));
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 80,
                    Operations01Sums(kSubtotal));
    // Opened only after the customer name field and the layout are in place.
    OpenQuery();
    reports::FitColumns(qrAnyReport);
}

TfmOPERATIONS01DIALOG::TfmOPERATIONS01DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent)
    : TfmOPERATIONS01DIALOG(QStringLiteral("Loan Trial Balance"), {}, app, dm, vars, parent,
                            QStringLiteral("fmOPERATIONS01DIALOG"))
{
}

// A branch suffix given here is put before the sort suffix on OK; the public constructor passes an
// empty one, so its report is not split by branch.
TfmOPERATIONS01DIALOG::TfmOPERATIONS01DIALOG(const QString& caption, const QString& branchSuffix,
                                             forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent, const QString& name)
    : TfmReportDialog(app, vars, caption, parent, name), dm_(dm), branchSuffix_(branchSuffix)
{
    rgReportOptions = AddReportOptions({QStringLiteral("Sort By Loan Number"), QStringLiteral("Sort By Borrower Name")});
    FitPanel();
    OKBtn->OnClick = [this] { OKBtnClick(); };
}

void TfmOPERATIONS01DIALOG::OKBtnClick()
{
    vars_.RetryEntry = 0;
    // Only the second option sorts by name; the first, or no selection at all, gives loan number
    // order.
    vars_.SortByBorrowerName = rgReportOptions->ItemIndex() == 1 ? 1 : 0;
    const QString suffix = branchSuffix_ + (vars_.SortByBorrowerName ? QStringLiteral("BN") : QString());
    auto report = forms::CreateForm<TrfOPERATIONS01>(suffix, App(), dm_, parentWidget());
    // Declared after the report and so destroyed before it: the query is closed while the form
    // still exists, even when Preview throws.
    struct Closer {
        TrfOPERATIONS01& form;
        ~Closer() { form.CloseQuery(); }
    } closer{*report};
    report->Preview();
}
