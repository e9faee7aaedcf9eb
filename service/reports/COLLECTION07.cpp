/*
 * Prints the late open loans grouped by branch, closing each branch with sums and an average. The
 * family has a single variant, made from the by-branch form but selected by the empty suffix the
 * constructor passes. Aging fields and branch names are attached to the query before it is opened,
 * and the columns are fitted last.
 */
#include "service/reports/COLLECTION07.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/CollectionData.h"
#include "service/reports/ReportMasks.h"

#include "shared/LoanData.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;
using reports::Key;

const reports::ReportFamily& AgingByBranchFamily()
{
    // The variant must be altered before it goes into the family, so a lambda called on the spot
    // builds both, once.
    static const reports::ReportFamily f = [] {
        // The plain member itself pages by branch, under the family's own title.
        reports::ReportVariant byBranch = PlainTitle(ByBranch(Plain({Key::BorrowerName, Key::Loan})));
        // The constructor asks for the member with an empty suffix, so the variant must carry an
        // empty one to be found.
        byBranch.suffix.clear();
        return reports::ReportFamily{
            .name = QStringLiteral("COLLECTION07"),
            .title = QStringLiteral("Aging Report By Branch"),
            .queryName = QStringLiteral("quAging"),
            .columns = collection::LateLoanColumns(),
            .from = QStringLiteral("LOANS"),
            .where = QStringLiteral("PAYOFFDATE IS NULL AND CURRENTDAYSLATE >= 30"),
            .nameColumns = {"LASTNAME", "FIRSTNAME", "MIDDLEINITL"},
            .branchHeading = QString(),
            .variants = {byBranch},
        };
    }();
    return f;
}

} // namespace

TrfCOLLECTION07::TrfCOLLECTION07(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(AgingByBranchFamily(), QString(), app, dm.dbLOANS, parent), quAging(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    collection::AddAgingFields(quAging);
    collection::BranchNamesFrom(*this, dm.taBRANCHS);
    using A = report::Alignment;
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 70},
        {"CUSTOMERNAME", {"Customer", "Name"}, 72, 170},
        {"HOMEPHONE", {"Home", "Phone"}, 244, 85},
        {"CURRENTDUEDATE", {"Due", "Date"}, 331, 65, "mm/dd/yyyy"},
        {"CURRENTPAYMENTDUE$", {"Payment", "Due"}, 398, 85, kMoney, A::Right},
        {"CURRENTDAYSLATE", {"Days", "Late"}, 485, 50, {}, A::Right},
        {"BALANCE30", {"30-60 Days", "Balance"}, 537, 75, kMoney, A::Right},
        {"BALANCE60", {"60-90 Days", "Balance"}, 614, 75, kMoney, A::Right},
        {"BALANCE90", {"Over 90", "Balance"}, 691, 77, kMoney, A::Right},
    });
    // Days late are averaged over the loans, not weighted by balance: 30, 45 and 90 days give 55.
    // The other columns are plain sums.
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Total For "), 72,
                    {{"SUM(CURRENTPAYMENTDUE$)", "CURRENTPAYMENTDUE$", kSubtotal},
                     {"AVERAGE(CURRENTDAYSLATE)", "CURRENTDAYSLATE", "###0"},
                     {"SUM(BALANCE30)", "BALANCE30", kSubtotal},
                     {"SUM(BALANCE60)", "BALANCE60", kSubtotal},
                     {"SUM(BALANCE90)", "BALANCE90", kSubtotal}});
    OpenQuery();
    reports::FitColumns(qrAnyReport);
}

TrfCOLLECTION07::~TrfCOLLECTION07() { CloseQuery(); }
