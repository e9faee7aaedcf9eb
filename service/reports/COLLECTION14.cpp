/*
 * Builds the reports of open loans, current or late, from one table of bands. AccountsFamily turns
 * each band into a plain and a by-branch variant; the constructor, given the suffix, looks the
 * band up again to choose the subtitle, the columns and the totals, so the variant and the layout
 * depend on the same suffix. The layout and the calculated customer name are set up first, the
 * query is opened after them, and the destructor closes it.
 */
#include "service/reports/COLLECTION14.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/CollectionData.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "shared/LoanData.h"

const std::vector<collection::AccountsBand>& collection::AccountsBands()
{
    // The ranges are half open, so a loan 60 days late is in "60" and not in "30". One past its
    // due date but only 10 days late matches none of them. The "00" entry has to stay first,
    // because AccountsBandOf falls back to the front of the list.
    static const std::vector<AccountsBand> bands = {
        {"00", "CURRENTDUEDATE >= :TODAY", ""},
        {"30", "CURRENTDAYSLATE >= 30 AND CURRENTDAYSLATE < 60", "30 - 60 Days Late"},
        {"60", "CURRENTDAYSLATE >= 60 AND CURRENTDAYSLATE < 90", "60 - 90 Days Late"},
        {"90", "CURRENTDAYSLATE >= 90", "90 or more Days Late"},
    };
    return bands;
}

namespace {

using namespace reports::masks;
using namespace reports::variants;
using reports::Key;

const reports::ReportFamily& AccountsFamily()
{
    static const reports::ReportFamily f = [] {
        reports::ReportFamily family{
            .name = QStringLiteral("COLLECTION14"),
            .title = QStringLiteral("Delinquent Accounts Report"),
            .queryName = QStringLiteral("quAccounts"),
            .columns = collection::LateLoanColumns() << QStringLiteral("CURRENTINTERESTACCRUED$"),
            .from = QStringLiteral("LOANS"),
            .where = QStringLiteral("PAYOFFDATE IS NULL"),
            .nameColumns = {"LASTNAME", "FIRSTNAME", "MIDDLEINITL"},
            .branchHeading = QStringLiteral("For Branch "),
        };
        const reports::ReportVariant byName = Plain({Key::BorrowerName, Key::Loan});
        // Each band gives two variants with the same selection and sort keys, eight in all; a band
        // added to the table gets its pair here without further code.
        for (const collection::AccountsBand& band : collection::AccountsBands()) {
            const bool current = QLatin1String(band.suffix) == QLatin1String("00");
            const QString selection = QLatin1String(band.selection);
            const QString suffix = QLatin1String(band.suffix);
            const QString title = current ? QStringLiteral("Current Accounts Report") : family.title;
            family.variants.push_back(Titled(title, Selected(suffix, selection, byName)));
            family.variants.push_back(
                current ? Titled(title, Selected(suffix, selection, ByBranch(byName)))
                        : Titled(QStringLiteral("Delinquent Accounts Report By Customer Name"),
                                 Selected(suffix, selection, ByBranch(byName))));
        }
        return family;
    }();
    return f;
}

// Matches by prefix, so "30BB" finds the band "30" just as "30" does. A suffix that begins with no
// band's code gets the first band, the current accounts.
const collection::AccountsBand& AccountsBandOf(const QString& suffix)
{
    for (const collection::AccountsBand& band : collection::AccountsBands())
        if (suffix.startsWith(QLatin1String(band.suffix))) return band;
    return collection::AccountsBands().front();
}

} // namespace

TrfCOLLECTION14::TrfCOLLECTION14(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(AccountsFamily(), suffix, app, dm.dbLOANS, parent), quAccounts(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    collection::AddCustomerName(quAccounts);
    const collection::AccountsBand& band = AccountsBandOf(suffix);
    const bool current = QLatin1String(band.suffix) == QLatin1String("00");
    if (!current) AddHeaderLabel(QStringLiteral("qlBand"), QLatin1String(band.subtitle), 200, 48);

    using A = report::Alignment;
    std::vector<reports::Column> columns = {
        {"LOAN", {"Loan", "Account"}, 0, 75},
        {"CUSTOMERNAME", {"Customer", "Name"}, 80, 190},
        {"HOMEPHONE", {"Home", "Phone"}, 275, 90},
        {"CURRENTDUEDATE", {"Due", "Date"}, 370, 70, "mm/dd/yyyy"},
        {"CURRENTPAYMENTDUE$", {"Payment", "Due"}, 445, 100, kMoney, A::Right},
    };
    // Both layouts go on after 545, where Payment Due ends (445 + 100). The current accounts add
    // the accrued interest and end at 765; the late ones show the days late instead and end at
    // 715.
    if (current) {
        columns.push_back({"CURRENTPRINCIPALBALANCE$", {"Principal", "Balance"}, 550, 105, kMoney, A::Right});
        columns.push_back({"CURRENTINTERESTACCRUED$", {"Accrued", "Interest"}, 660, 105, kMoney, A::Right});
    } else {
        columns.push_back({"CURRENTDAYSLATE", {"Days", "Late"}, 550, 50, {}, A::Right});
        columns.push_back({"CURRENTPRINCIPALBALANCE$", {"Principal", "Balance"}, 605, 110, kMoney, A::Right});
    }
    AddColumns(columns);
    const auto sums = [current](const char* mask) {
        std::vector<reports::Total> totals = {{"SUM(CURRENTPAYMENTDUE$)", "CURRENTPAYMENTDUE$", mask},
                                              {"SUM(CURRENTPRINCIPALBALANCE$)", "CURRENTPRINCIPALBALANCE$", mask}};
        // Summed only where the matching column is printed; the late bands fetch
        // CURRENTINTERESTACCRUED$ too but do not show it.
        if (current) totals.push_back({"SUM(CURRENTINTERESTACCRUED$)", "CURRENTINTERESTACCRUED$", mask});
        return totals;
    };
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 80, sums(kMoney));
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 80, sums(kSubtotal));
    const QDate today = app.Clock.Today();
    OpenQuery([&](db::Query& q) {
        // Only the selection of "00" contains :TODAY, so the other bands have no such parameter to
        // fill.
        if (current) q.ParamByName(QStringLiteral("TODAY")).SetAsDateTime(today);
    });
    reports::FitColumns(qrAnyReport);
}

TrfCOLLECTION14::~TrfCOLLECTION14() { CloseQuery(); }
