/*
 * Prints the fees of loans whose note date falls in a chosen range, with grand totals and a
 * by-branch member. The family description supplies the SQL parts and the two variants, the report
 * constructor lays out columns and totals on that query, and the dialog picks the variant by
 * suffix and hands over the dates when it is accepted.
 */
#include "service/reports/OPERATIONS13.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;
using reports::Key;

// Both ends of the range are included: 01/01 to 01/31 takes loans noted on either day. The plain
// variant is keyed by loan, the branch variant by note date and then loan.
const reports::ReportFamily& Operations13Fees()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for each report made from it.
    static const reports::ReportFamily f{
        .name = QStringLiteral("OPERATIONS13"),
        .title = QStringLiteral("New Loan Fees Report"),
        .queryName = QStringLiteral("dbNEWLOANSQUERY"),
        .columns = {"LOAN", "LASTNAME", "FIRSTNAME", "NOTEDATE", "NOTEAMOUNT$", "GROSSFEES$", "NETFEES$",
                    "BROKERFEES$", "MANAGEMENTFEES$", "AMOUNTFINANCED$"},
        .from = QStringLiteral("LOANS"),
        .where = QStringLiteral("NOTEDATE >= :BEGINDATE AND NOTEDATE <= :ENDDATE"),
        .dateColumn = QStringLiteral("NOTEDATE"),
        .variants = {Plain({Key::Loan}), ByBranch(Plain({Key::Date, Key::Loan}))},
    };
    return f;
}

// Each field name becomes a summing expression paired with its own column, so GROSSFEES$ gives
// SUM(GROSSFEES$). The mask is a parameter because the summary and the branch footer print the
// same sums in different formats.
std::vector<reports::Total> Operations13Sums(const char* mask)
{
    std::vector<reports::Total> sums;
    for (const char* field : {"NOTEAMOUNT$", "GROSSFEES$", "NETFEES$", "BROKERFEES$", "MANAGEMENTFEES$",
                              "AMOUNTFINANCED$"})
        sums.push_back({QStringLiteral("SUM(%1)").arg(QLatin1String(field)), QLatin1String(field), mask});
    return sums;
}

} // namespace

TrfOPERATIONS13::TrfOPERATIONS13(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(Operations13Fees(), suffix, app, dm.dbLOANS, parent), dbNEWLOANSQUERY(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // CUSTOMERNAME, printed below, is not in the family's column list, which fetches only LASTNAME
    // and FIRSTNAME; it has to exist as an added field of the query.
    names::AddNameAndAddressFields(dbNEWLOANSQUERY, {.nameWidth = 36});
    using A = report::Alignment;
    // The last two numbers are left edge and width, with a gap of 5 between columns: Loan ends at
    // 70 and Customer Name starts at 75. Widening one column means moving those to its right.
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 70},
        {"CUSTOMERNAME", {"", "Customer Name"}, 75, 170},
        {"NOTEDATE", {"Note", "Date"}, 250, 50, "MM/DD/YY", A::Right},
        {"NOTEAMOUNT$", {"Note", "Amount"}, 305, 80, kSubtotal, A::Right},
        {"GROSSFEES$", {"Gross", "Fees"}, 390, 75, kSubtotal, A::Right},
        {"NETFEES$", {"Net", "Fees"}, 470, 75, kSubtotal, A::Right},
        {"BROKERFEES$", {"Broker", "Fees"}, 550, 75, kSubtotal, A::Right},
        {"MANAGEMENTFEES$", {"Management", "Fees"}, 630, 75, kSubtotal, A::Right},
        {"AMOUNTFINANCED$", {"Amount", "Financed"}, 710, 85, kSubtotal, A::Right},
    });
    AddTotals(qbSummary, QStringLiteral("Totals"), QStringLiteral("Totals"), 75, Operations13Sums(kMoney));
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 75,
                    Operations13Sums(kSubtotal));
    // Comes last because it works on the whole report, after the columns and totals are in place.
    reports::FitColumns(qrAnyReport);
}

TfmOPERATIONS13DIALOG::TfmOPERATIONS13DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent)
    : TfmOPERATIONS13DIALOG(QStringLiteral("New Loan Fees Report"), {}, app, dm, vars, parent,
                            QStringLiteral("fmOPERATIONS13DIALOG"))
{
}

TfmOPERATIONS13DIALOG::TfmOPERATIONS13DIALOG(const QString& caption, const QString& branchSuffix,
                                             forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent, const QString& name)
    : TfmOperationsRangeDialog(app, dm, vars,
                               {.caption = caption,
                                .headings = {QStringLiteral("New Loan"), QStringLiteral("Note Date Range:")}},
                               {}, branchSuffix, parent, name)
{
    // The report is created anew at each acceptance, so no rows or parameters carry over from an
    // earlier preview.
    OnAccepted = [this] {
        auto report = forms::CreateForm<TrfOPERATIONS13>(MemberSuffix(), App(), dm_, parentWidget());
        PreviewOver(*report, reports::RangeCriteria(BeginDate(), EndDate()));
    };
}
