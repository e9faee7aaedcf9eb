/*
 * Lists the loans whose note date falls in a chosen range, with sums and averages at the end and,
 * in the branch variants, after each branch. One family describes the query and its eight orders,
 * and the constructor adds columns and totals to whichever the suffix selects. The constructor
 * sets no dates: the dialog creates the report when its entry is accepted and passes the range
 * along as criteria for the preview.
 */
#include "service/reports/OPERATIONS03.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;

// Phase 1 alone is joined, so a loan with later payment phases is still listed once and its note
// amount summed once; the payment shown is that of the first phase. The last four variants are the
// first four again, wrapped in ByBranch. Both ends of the date range are included.
const reports::ReportFamily& Operations03Register()
{
    static const reports::ReportFamily f{
        .name = QStringLiteral("OPERATIONS03"),
        .title = QStringLiteral("New Loan Register"),
        .queryName = QStringLiteral("dbNEWLOANSQUERY"),
        .columns = {"LOANS.LOAN", "LOANS.LASTNAME", "LOANS.FIRSTNAME", "LOANS.NOTEDATE", "LOANS.NOTEAMOUNT$",
                    "LOANS.NOTERATE", "LOANS.CURRENTPRINCIPALBALANCE$", "SCHEDULE.PAYMENTAMOUNT$",
                    "SCHEDULE.BEGINDATE", "LOANS.MATURITYTERM", "SCHEDULE.ENDDATE"},
        .from = QStringLiteral("LOANS JOIN SCHEDULE ON SCHEDULE.LOAN = LOANS.LOAN"),
        .where = QStringLiteral("SCHEDULE.PHASE = 1 AND LOANS.NOTEDATE >= :BEGINDATE AND LOANS.NOTEDATE <= :ENDDATE"),
        .loanColumn = QStringLiteral("LOANS.LOAN"),
        .nameColumns = {QStringLiteral("LOANS.LASTNAME"), QStringLiteral("LOANS.FIRSTNAME")},
        .branchColumn = QStringLiteral("LOANS.BRANCHCODE"),
        .dateColumn = QStringLiteral("LOANS.NOTEDATE"),
        .variants = {ByDateByLoanNumber(), ByDateByBorrowerName(), ByLoanNumber(), ByBorrowerName(),
                     ByBranch(ByDateByLoanNumber()), ByBranch(ByDateByBorrowerName()), ByBranch(ByLoanNumber()),
                     ByBranch(ByBorrowerName())},
    };
    return f;
}

// The caller passes the mask, since the summary and the branch footer print the same sums in
// different formats. Interest rate and term are left out, as adding them up would mean nothing.
std::vector<reports::Total> Operations03Sums(const char* mask)
{
    return {{"SUM(NOTEAMOUNT$)", "NOTEAMOUNT$", mask},
            {"SUM(CURRENTPRINCIPALBALANCE$)", "CURRENTPRINCIPALBALANCE$", mask},
            {"SUM(PAYMENTAMOUNT$)", "PAYMENTAMOUNT$", mask}};
}

// The rate keeps its own mask in either place. Each loan weighs the same: 6% on 100,000 and 8% on
// 300,000 average to 7%, not to the 7.5% that weighting by amount would give.
std::vector<reports::Total> Operations03Averages(const char* mask, const char* termMask)
{
    return {{"AVERAGE(NOTEAMOUNT$)", "NOTEAMOUNT$", mask},
            {"AVERAGE(NOTERATE)", "NOTERATE", kRate},
            {"AVERAGE(CURRENTPRINCIPALBALANCE$)", "CURRENTPRINCIPALBALANCE$", mask},
            {"AVERAGE(PAYMENTAMOUNT$)", "PAYMENTAMOUNT$", mask},
            {"AVERAGE(MATURITYTERM)", "MATURITYTERM", termMask}};
}

} // namespace

// The member dbNEWLOANSQUERY refers to the base class's main query, so the base has to be
// constructed first. Columns come before totals, because each total names the column it belongs
// to.
TrfOPERATIONS03::TrfOPERATIONS03(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(Operations03Register(), suffix, app, dm.dbLOANS, parent), dbNEWLOANSQUERY(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // CUSTOMERNAME is not among the family's columns, so the name fields are added to the query
    // before a report column refers to it.
    names::AddNameAndAddressFields(dbNEWLOANSQUERY, {.nameWidth = 36});
    using A = report::Alignment;
    // Each entry gives field, three heading lines, left edge and width, then a mask and alignment
    // where needed. Neighbours are 5 pixels apart: Note Amount starts at 355 and is 90 wide, so
    // Interest Rate starts at 450. Widening one means moving those to its right.
    AddColumns({
        {"LOAN", {"", "Loan", "Account"}, 0, 75},
        {"CUSTOMERNAME", {"", "", "Customer Name"}, 80, 200},
        {"NOTEDATE", {"", "Note", "Date"}, 285, 65, "mm/dd/yyyy", A::Right},
        {"NOTEAMOUNT$", {"", "Note", "Amount"}, 355, 90, kMoney, A::Right},
        {"NOTERATE", {"", "Interest", "Rate"}, 450, 60, kRate, A::Right},
        {"CURRENTPRINCIPALBALANCE$", {"Current", "Principal", "Balance"}, 515, 95, kMoney, A::Right},
        {"PAYMENTAMOUNT$", {"", "Payment", "Amount"}, 615, 85, kMoney, A::Right},
        {"MATURITYTERM", {"Maturity", "Term", "(months)"}, 705, 60, {}, A::Right},
    });
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 80, Operations03Sums(kMoney));
    // The average term keeps its decimals here; the branch footer prints it whole.
    AddTotals(qbSummary, QStringLiteral("Average"), QStringLiteral("Average"), 80,
              Operations03Averages(kMoney, "0.00"));
    // Null when the variant does not group by branch; the summary totals above are then the only
    // ones.
    if (report::Band* branch = qbGroupFooter()) {
        // Given no totals of its own: the branch's sums and averages follow on two lines of their
        // own, named apart from those of the summary.
        AddBranchTotals(QStringLiteral("Branch"), QStringLiteral("Branch"), 80, {});
        AddTotals(*branch, QStringLiteral("BranchTotal"), QStringLiteral("Total"), 80, Operations03Sums(kSubtotal));
        AddTotals(*branch, QStringLiteral("BranchAverage"), QStringLiteral("Average"), 80,
                  Operations03Averages(kSubtotal, "0"));
    }
    reports::FitColumns(qrAnyReport);
}

TfmOPERATIONS03DIALOG::TfmOPERATIONS03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent)
    : TfmOPERATIONS03DIALOG(QStringLiteral("New Loan Register"), {}, app, dm, vars, parent,
                            QStringLiteral("fmOPERATIONS03DIALOG"))
{
}

// Shared by the plain and the by-branch dialog, which differ in caption, branch suffix and object
// name. The four options stand in the same order as the family's variants; keep the two lists in
// step.
TfmOPERATIONS03DIALOG::TfmOPERATIONS03DIALOG(const QString& caption, const QString& branchSuffix,
                                             forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent, const QString& name)
    : TfmOperationsRangeDialog(app, dm, vars,
                               {.caption = caption,
                                .headings = {QStringLiteral("New Loan"), QStringLiteral("Note Date Range:")},
                                .reportOptions = {QStringLiteral("Sort By Date By Loan Number"),
                                                  QStringLiteral("Sort By Date By Borrower Name"),
                                                  QStringLiteral("Sort By Loan Number"),
                                                  QStringLiteral("Sort By Borrower Name")}},
                               {}, branchSuffix, parent, name)
{
    // Runs when the entry is accepted, so the order and both dates are read as they stand then,
    // not as they were when the dialog was built.
    OnAccepted = [this] {
        auto report = forms::CreateForm<TrfOPERATIONS03>(MemberSuffix(), App(), dm_, parentWidget());
        PreviewOver(*report, reports::RangeCriteria(BeginDate(), EndDate()));
    };
}
