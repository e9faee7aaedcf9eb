/*
 * Lists the open loans at least 30 days late in name order, with their balance under an age
 * column. Shared collection helpers supply the late loan columns and the aging fields, and the
 * family's WHERE text picks the rows. The constructor sets up fields, columns and totals, then
 * opens the query and fits the columns, on one path for the plain and the by-branch member.
 */
#include "service/reports/COLLECTION06.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/CollectionData.h"
#include "service/reports/ReportMasks.h"

#include "shared/LoanData.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;
using reports::Key;

const reports::ReportFamily& AgingByNameFamily()
{
    // A loan 29 days late stays out and one of exactly 30 is in. LOAN follows the name in the
    // sort, so customers of the same name keep a fixed order.
    static const reports::ReportFamily f{
        .name = QStringLiteral("COLLECTION06"),
        .title = QStringLiteral("Aging Report By Customer Name"),
        .queryName = QStringLiteral("quAging"),
        .columns = collection::LateLoanColumns() << QStringLiteral("LASTPAYMENTRECEIVEDDATE"),
        .from = QStringLiteral("LOANS"),
        .where = QStringLiteral("PAYOFFDATE IS NULL AND CURRENTDAYSLATE >= 30"),
        .nameColumns = {"LASTNAME", "FIRSTNAME", "MIDDLEINITL"},
        .branchHeading = QStringLiteral("For Branch "),
        .variants = {Plain({Key::BorrowerName, Key::Loan}), ByBranch(Plain({Key::BorrowerName, Key::Loan}))},
    };
    return f;
}

} // namespace

TrfCOLLECTION06::TrfCOLLECTION06(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(AgingByNameFamily(), suffix, app, dm.dbLOANS, parent), quAging(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    collection::AddAgingFields(quAging);
    using A = report::Alignment;
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 70},
        {"CUSTOMERNAME", {"Customer", "Name"}, 72, 150},
        {"HOMEPHONE", {"Home", "Phone"}, 224, 85},
        {"LASTPAYMENTRECEIVEDDATE", {"Last", "Payment"}, 311, 65, "mm/dd/yyyy"},
        {"CURRENTDUEDATE", {"Due", "Date"}, 378, 65, "mm/dd/yyyy"},
        {"CURRENTPAYMENTDUE$", {"Payment", "Due"}, 445, 75, kMoney, A::Right},
        {"CURRENTDAYSLATE", {"Days", "Late"}, 522, 35, {}, A::Right},
        {"BALANCE30", {"30-60", "Balance"}, 559, 68, kMoney, A::Right},
        {"BALANCE60", {"60-90", "Balance"}, 629, 68, kMoney, A::Right},
        {"BALANCE90", {"Over 90", "Balance"}, 699, 68, kMoney, A::Right},
    });
    // Both total lines sum the same three buckets and differ only in the mask, so a bucket added
    // here reaches both. The second entry of a total names the column it prints under.
    const auto buckets = [](const char* mask) {
        return std::vector<reports::Total>{{"SUM(BALANCE30)", "BALANCE30", mask},
                                           {"SUM(BALANCE60)", "BALANCE60", mask},
                                           {"SUM(BALANCE90)", "BALANCE90", mask}};
    };
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 72, buckets(kMoney));
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 72, buckets(kSubtotal));
    OpenQuery();
    reports::FitColumns(qrAnyReport);
}

TrfCOLLECTION06::~TrfCOLLECTION06() { CloseQuery(); }
