/*
 * Lists the loans without a payoff date as a credit rating trial balance, sorted by borrower name
 * and then loan, optionally per branch. The constructor adds the name field to the query and then
 * hands the form to LayOutCreditRating, which adds the bank status lookup, builds the two-line
 * detail and the totals, and opens the query. The layout takes the name field and its heading as
 * arguments, so the coborrower report uses it too. Fields of a report's own have to be added
 * before that call.
 */
#include "service/reports/OPERATIONS05.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;

const reports::ReportFamily& Operations05CreditByCustomer()
{
    // A loan counts as open while PAYOFFDATE is null. The two variants share the order by name and
    // loan, the loan number settling the order among equal names.
    static const reports::ReportFamily f{
        .name = QStringLiteral("OPERATIONS05"),
        .title = QStringLiteral("Credit Rating Trial Balance By Customer"),
        .queryName = QStringLiteral("dbCREDITBYCUSTOMER"),
        .columns = {"LASTNAME", "FIRSTNAME", "LOAN", "NOTEDATE", "NOTEAMOUNT$", "MATURITYTERM",
                    "CURRENTPRINCIPALBALANCE$", "CURRENTPAYMENTDUE$", "CURRENTDUEDATE", "CURRENTDAYSLATE",
                    "FORECLOSUREINDICATOR", "BANKRUPTCYINDICATOR", "BANKSTATUSCODE"},
        .from = QStringLiteral("LOANS"),
        .where = QStringLiteral("PAYOFFDATE IS NULL"),
        .variants = {Plain({reports::Key::BorrowerName, reports::Key::Loan}),
                     ByBranch(Plain({reports::Key::BorrowerName, reports::Key::Loan}))},
    };
    return f;
}

// The same three sums serve the grand and the branch totals; only the mask differs. Each entry
// gives the expression, the column it stands under and the mask.
std::vector<reports::Total> Operations05Sums(const char* mask)
{
    return {{"SUM(NOTEAMOUNT$)", "NOTEAMOUNT$", mask},
            {"SUM(CURRENTPRINCIPALBALANCE$)", "CURRENTPRINCIPALBALANCE$", mask},
            {"SUM(CURRENTPAYMENTDUE$)", "CURRENTPAYMENTDUE$", mask}};
}

} // namespace

void reports::LayOutCreditRating(TrfFamilyReport& form, TdmLOANS& dm, const QString& nameField,
                                 const QString& heading)
{
    db::Query& query = form.MainQuery();
    // The loan holds only the status code; the description is looked up in taBANKSTATUS, which is
    // opened further down before the query is.
    query.AddLookupField(QStringLiteral("BANKSTATUSDESCRIPTION"), db::FieldType::String, 35,
                         QStringLiteral("BANKSTATUSCODE"), &dm.taBANKSTATUS, QStringLiteral("BANKSTATUSCODE"),
                         QStringLiteral("BANKSTATUSDESCRIPTION"));
    form.qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    using A = report::Alignment;
    // The second line of each loan is the columns' line; the first is put above it.
    form.AddColumns({
        {"LOAN", {heading, "Loan Account"}, 0, 80},
        {"NOTEDATE", {"Note", "Date"}, 85, 65, "mm/dd/yyyy", A::Right},
        {"NOTEAMOUNT$", {"Note", "Amount"}, 155, 90, kMoney, A::Right},
        {"MATURITYTERM", {"Maturity", "Term"}, 250, 45, {}, A::Right},
        {"CURRENTPRINCIPALBALANCE$", {"Principal", "Balance"}, 300, 95, kMoney, A::Right},
        {"CURRENTPAYMENTDUE$", {"Payment", "Amount"}, 400, 85, kMoney, A::Right},
        {"CURRENTDUEDATE", {"Due", "Date"}, 490, 65, "mm/dd/yyyy", A::Right},
        {"CURRENTDAYSLATE", {"Days", "Late"}, 560, 35, {}, A::Right},
        {"FORECLOSUREINDICATOR", {"Status", "Indicators"}, 605, 15},
        {"BANKRUPTCYINDICATOR", {}, 625, 15},
    });
    // The name's line starts at 2 and is 16 high, so it ends at 18, just where the shifted columns
    // may begin.
    const double line = DesignPixels(18);  // below the name's line, not over it
    // Only the column items are in the band at this point. The name and bank status items are
    // added after the loop so that they keep their place on the first line.
    for (report::Item& item : form.qbDetail.items) item.rect.top += line;
    form.qbDetail.height += line;
    form.qbDetail.Add(report::Item::DataText(QStringLiteral("qt") + nameField, nameField,
                                             {0, DesignPixels(2), DesignPixels(300), DesignPixels(16)}));
    // The code ends at 635 (605 plus 30), so the description can start at 640 on the same line.
    form.qbDetail.Add(report::Item::DataText(QStringLiteral("qtBANKSTATUSCODE"), QStringLiteral("BANKSTATUSCODE"),
                                             {DesignPixels(605), DesignPixels(2), DesignPixels(30), DesignPixels(16)}));
    form.qbDetail.Add(report::Item::DataText(QStringLiteral("qtBANKSTATUSDESCRIPTION"),
                                             QStringLiteral("BANKSTATUSDESCRIPTION"),
                                             {DesignPixels(640), DesignPixels(2), 0, DesignPixels(16)}));
    form.AddTotals(form.qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 0, Operations05Sums(kMoney));
    form.AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 0,
                         Operations05Sums(kSubtotal));
    dm.taBANKSTATUS.Open();
    // The lookup field is declared and its table opened before this. A caller can't add fields to
    // the query once the layout has returned without closing it first.
    form.OpenQuery();
    reports::FitColumns(form.qrAnyReport);
}

TrfOPERATIONS05::TrfOPERATIONS05(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(Operations05CreditByCustomer(), suffix, app, dm.dbLOANS, parent),
      dbCREDITBYCUSTOMER(MainQuery())
{
    // Comes before the layout call, which opens the query. No field name is given, so the name is
    // expected under its default, CUSTOMERNAME, the one passed on below.
    names::AddNameAndAddressFields(dbCREDITBYCUSTOMER, {.nameWidth = 36});
    reports::LayOutCreditRating(*this, dm, QStringLiteral("CUSTOMERNAME"), QStringLiteral("Customer Name"));
}
