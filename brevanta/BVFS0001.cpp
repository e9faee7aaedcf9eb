/*
 * Lays out a landscape loan report and binds it to quBrevanta, all in the constructor. The page is
 * set first, then the columns, the extra borrower line and the totals; the data set and the column
 * fit come last. Column positions are given as plain design pixels, while sizes handed straight to
 * a report item or band go through DesignPixels first.
 */
#include "brevanta/BVFS0001.h"
#include "service/reports/ColumnFit.h"

#include "brevanta/BrevantaData.h"

namespace brevanta {

namespace {

const QString kBvfs0001Money = QStringLiteral("'$'###,###,###.00");
const QString kBvfs0001Date = QStringLiteral("mm/dd/yyyy");
// The borrower line uses this both as its top offset and as its height.
constexpr double kBvfs0001Line = 16;  // design pixels a detail line takes

} // namespace

TrfBVFS0001::TrfBVFS0001(forms::Application& app, TdmLOANSAdditions& data, QWidget* parent)
    : TfmReportForm(app, parent, QStringLiteral("rfBVFS0001")) {
    SetCaption(QStringLiteral("Brevanta Loan Report"));
    SetReportTitle(QStringLiteral("Brevanta Display Loan Report"));
    qrAnyReport.page.orientation = report::Orientation::Landscape;
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    using report::Alignment;
    // Gives the money columns one width (78), one format and right alignment, so their entries
    // differ only in field, heading and left edge.
    const auto money = [](const char* field, QStringList heading, double left) {
        return reports::Column{QLatin1String(field), heading, left, 78, kBvfs0001Money, Alignment::Right};
    };
    // Each entry holds the field, the heading lines, the left edge and the width, then a format
    // and an alignment where needed. The edges are fixed numbers: the loan column ends at 0 + 150
    // = 150 and the next starts at 152, and the last one ends at 902 + 64 = 966. Widening a column
    // therefore means moving those to its right.
    AddColumns({
        {QStringLiteral("LOAN"), {QStringLiteral("Loan"), QStringLiteral("Borrower")}, 0, 150},
        {QStringLiteral("SOCIALSECURITY"), {QStringLiteral("SSN/Tax ID")}, 152, 78},
        {QStringLiteral("NOTEDATE"), {QStringLiteral("Note"), QStringLiteral("Date")}, 232, 64, kBvfs0001Date},
        money("NOTEAMOUNT$", {QStringLiteral("Note"), QStringLiteral("Amount")}, 298),
        {QStringLiteral("NOTERATE"), {QStringLiteral("Note"), QStringLiteral("Rate")}, 378, 52,
         QStringLiteral("###.0000"), Alignment::Right},
        money("PAYMENTAMOUNT$", {QStringLiteral("Payment"), QStringLiteral("Amount")}, 432),
        money("CURRENTPRINCIPALBALANCE$", {QStringLiteral("Principal"), QStringLiteral("Balance")}, 512),
        money("CURRENTINTERESTACCRUED$", {QStringLiteral("Accrued"), QStringLiteral("Interest")}, 592),
        money("CURRENTPAYMENTDUE$", {QStringLiteral("Payment"), QStringLiteral("Due")}, 672),
        {QStringLiteral("CURRENTDUEDATE"), {QStringLiteral("Due"), QStringLiteral("Date")}, 754, 64, kBvfs0001Date},
        money("PAYOFFAMOUNT", {QStringLiteral("Payoff"), QStringLiteral("Amount")}, 820),
        {QStringLiteral("MATURITYDATE"), {QStringLiteral("Maturity"), QStringLiteral("Date")}, 902, 64,
         kBvfs0001Date},
    });
    // The borrower on the loan's second line.
    qbDetail.Add(report::Item::DataText(QStringLiteral("qtCUSTOMERNAME"), QStringLiteral("CUSTOMERNAME"),
                                        {0, DesignPixels(kBvfs0001Line), DesignPixels(296), DesignPixels(kBvfs0001Line)}));
    // Two lines of 16 plus 4 make 36; the borrower's name ends at 32, which leaves 4 before the
    // next loan.
    qbDetail.height = DesignPixels(2 * kBvfs0001Line + 4);
    // Each expression is paired with the field of the column it belongs to. The rate is a plain
    // average, not weighted by amount: loans at 5 and 7 give 6 whatever their size.
    AddTotals(qbSummary, QStringLiteral("Totals"), QStringLiteral("Totals"), 0,
              {{QStringLiteral("SUM(NOTEAMOUNT$)"), QStringLiteral("NOTEAMOUNT$"), kBvfs0001Money},
               {QStringLiteral("AVERAGE(NOTERATE)"), QStringLiteral("NOTERATE"), QStringLiteral("###.0000")},
               {QStringLiteral("SUM(PAYMENTAMOUNT$)"), QStringLiteral("PAYMENTAMOUNT$"), kBvfs0001Money},
               {QStringLiteral("SUM(CURRENTPRINCIPALBALANCE$)"), QStringLiteral("CURRENTPRINCIPALBALANCE$"), kBvfs0001Money},
               {QStringLiteral("SUM(CURRENTINTERESTACCRUED$)"), QStringLiteral("CURRENTINTERESTACCRUED$"), kBvfs0001Money},
               {QStringLiteral("SUM(CURRENTPAYMENTDUE$)"), QStringLiteral("CURRENTPAYMENTDUE$"), kBvfs0001Money},
               {QStringLiteral("SUM(PAYOFFAMOUNT)"), QStringLiteral("PAYOFFAMOUNT"), kBvfs0001Money}});
    SetDataSet(data.quBrevanta);
    // Comes after the columns, the borrower line and the totals, so that it works on the complete
    // layout.
    reports::FitColumns(qrAnyReport);
}

} // namespace brevanta
