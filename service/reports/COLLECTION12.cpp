/*
 * Lists the loans without a payoff date whose current due date falls within a range, and totals
 * the amounts due and the regular payments, overall and by branch. It reads LOANS alone, one row
 * per loan. The constructor adds the name and branch fields before the columns that use them, then
 * opens the query with the range also printed in the heading.
 */
#include "service/reports/COLLECTION12.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/CollectionData.h"
#include "service/reports/ReportMasks.h"

#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;

// Both ends of the range count, so 03/01 to 03/31 includes a loan due on 03/31. A loan with no
// current due date fails the comparisons and is left out.
const reports::ReportFamily& CurrentPaymentsDueFamily()
{
    static const reports::ReportFamily f{
        .name = QStringLiteral("COLLECTION12"),
        .title = QStringLiteral("Current Payments Due Report"),
        .queryName = QStringLiteral("quPaymentsDue"),
        .columns = {"LOAN", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "CURRENTPAYMENTDUE$", "CURRENTDUEDATE",
                    "PAYMENTDAY", "PAYMENTAMOUNT$"},
        .from = QStringLiteral("LOANS"),
        .where = QStringLiteral("PAYOFFDATE IS NULL AND CURRENTDUEDATE >= :BEGINDATE AND CURRENTDUEDATE <= :ENDDATE"),
        .branchHeading = QStringLiteral("For Branch "),
        .variants = {Plain(), ByBranch()},
    };
    return f;
}

} // namespace

TrfCOLLECTION12::TrfCOLLECTION12(const QString& suffix, forms::Application& app, TdmLOANS& dm,
                                 const ReportVariables& vars, QWidget* parent)
    : TrfFamilyReport(CurrentPaymentsDueFamily(), suffix, app, dm.dbLOANS, parent), quPaymentsDue(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // The loan table's CUSTOMERNAME, worked out from the row's own names
    // rather than looked up in LOANS row by row.
    names::AddNameAndAddressFields(quPaymentsDue, {.form = names::NameForm::Plain, .nameWidth = 45});
    // The query does not select BRANCHNAME; it comes from the data module's branch table.
    collection::BranchNamesFrom(*this, dm.taBRANCHS);
    using A = report::Alignment;
    // The amounts are printed straight from the stored columns, with no derived fields between as
    // in the journal reports.
    AddColumns({
        {"LOAN", {"", "Loan"}, 0, 75},
        {"CUSTOMERNAME", {"", "Borrower"}, 80, 240},
        {"CURRENTDUEDATE", {"Current", "Due Date"}, 325, 75, "mm/dd/yyyy"},
        {"CURRENTPAYMENTDUE$", {"Current", "Amount Due"}, 405, 110, kSubtotal, A::Right},
        {"PAYMENTDAY", {"Payment", "Day"}, 520, 60, "#0", A::Right},
        {"PAYMENTAMOUNT$", {"Payment", "Amount"}, 585, 110, kSubtotal, A::Right},
    });
    // The payment day is not summed, being a day number. Two loans with 100.00 and 250.50 due give
    // a total of 350.50.
    const std::vector<reports::Total> sums = {{"SUM(CURRENTPAYMENTDUE$)", "CURRENTPAYMENTDUE$", kTotal},
                                              {"SUM(PAYMENTAMOUNT$)", "PAYMENTAMOUNT$", kTotal}};
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total Amount"), 80, sums);
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch "), 80, sums);
    collection::AddFromToHeader(*this, vars.RangeBeginDate, vars.RangeEndDate);
    OpenQuery([&](db::Query& q) {
        q.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(vars.RangeBeginDate);
        q.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(vars.RangeEndDate);
    });
    reports::FitColumns(qrAnyReport);
}

TrfCOLLECTION12::~TrfCOLLECTION12() { CloseQuery(); }
