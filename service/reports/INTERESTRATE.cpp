/*
 * Prints listings drawn from the LOANS table. Each report family is a fixed record of title, query
 * name, select list, filter and variants, and a report's constructor hands it to TrfFamilyReport
 * together with the suffix of the wanted variant. The constructor then adds any calculated fields,
 * places the columns, adds the totals and ends with reports::FitColumns. A column can name only a
 * field that the family selects or that a calculated field supplies, so the family and its
 * constructor have to change together.
 */
#include "service/reports/INTERESTRATE.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/db/Field.h"
#include "platform/text/Rounding.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace reports {

// Each figure is rounded before the next one uses it, so the printed figures agree with each
// other. With payments of 12000, a note amount of 10000, a margin of 2, a note rate of 8 and a
// term of 36, the interest is 2000, the reserve 2000 × 2 ÷ 8 = 500 and the monthly share 13.8889.
ReserveFigures ReserveInterest(double totalPayments, double noteAmount, double margin, double noteRate, int term)
{
    auto held = [](double v) { return text::RoundHalfEven(v, 4); };
    ReserveFigures r;
    r.totalPayments = held(totalPayments);
    r.totalInterest = held(r.totalPayments - noteAmount);
    // Margin and note rate must be in the same unit, which then cancels out. The zero tests here
    // and below keep an infinity or a NaN out of the row, and so out of the report's sums.
    r.reserveInterest = noteRate != 0 ? held(r.totalInterest * margin / noteRate) : 0.0;
    r.reservePerMonth = term != 0 ? held(r.reserveInterest / term) : 0.0;
    return r;
}

} // namespace reports

namespace {

using namespace reports::masks;
using namespace reports::variants;
using A = report::Alignment;

constexpr const char* kInterestRatePercent = "##0.0000%";

// Sets what the families share: unpaid loans only, in a plain and a by-branch variant. A family
// that differs overwrites the where, variants or rowOrder of the returned copy before it is
// stored.
reports::ReportFamily InterestRateFamily(const char* name, const char* title, const char* query, QStringList columns,
                                         const char* branchHeading = "For Branch ")
{
    reports::ReportFamily f;
    f.name = QLatin1String(name);
    f.title = QLatin1String(title);
    f.queryName = QLatin1String(query);
    f.columns = std::move(columns);
    f.from = QStringLiteral("LOANS");
    f.where = QStringLiteral("PAYOFFDATE IS NULL");
    f.branchHeading = QLatin1String(branchHeading);
    f.variants = {Plain(), ByBranch()};
    return f;
}

// The static is built on the first call and lives until the program ends, so the reference given
// to TrfFamilyReport stays valid for as long as any form uses it.
const reports::ReportFamily& InterestRateEditFamily()
{
    static const reports::ReportFamily f = InterestRateFamily(
        "INTERESTRATE01", "Interest Rate Edit Report", "quInterestRateEdit",
        {"LOAN", "LASTNAME", "LOANTYPECODE", "NOTEDATE", "NOTERATE", "APR1", "RATEINDEXCODE", "PRIMERATE", "RATEMARGIN",
         "CURRENTINTERESTRATE"});
    return f;
}

const reports::ReportFamily& InterestRateChangeFamily()
{
    static const reports::ReportFamily f = InterestRateFamily(
        "INTERESTRATE02", "Interest Rate Change Summary Report", "quInterestRateChange",
        {"LOAN", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "NOTEDATE", "NOTERATE", "ANNUALCAP", "LIFETIMECAP",
         "RATEINDEXCODE", "PRIMERATE", "RATEMARGIN", "CURRENTINTERESTRATE"});
    return f;
}

const reports::ReportFamily& InterestRatePrimeFamily()
{
    // The lambda lets the shared settings be adjusted before the result becomes const.
    static const reports::ReportFamily f = [] {
        reports::ReportFamily family = InterestRateFamily(
            "INTERESTRATE04", "Prime Rate Analysis Report", "quPrimeRateAnalysis",
            {"LOAN", "PRIMERATE", "RATEMARGIN", "CURRENTPRINCIPALBALANCE$", "NOTERATE", "ANNUALCAP", "LIFETIMECAP"});
        family.variants = {Plain({}), ByBranch(Plain({}))};
        // Loans at the same prime rate stand together, and the loan number settles their order
        // within that rate.
        family.rowOrder = {"PRIMERATE", "LOAN"};
        return family;
    }();
    return f;
}

const reports::ReportFamily& InterestRate1098Family()
{
    // A null PRIORYTDINTERESTPAID$ fails the "> 0" test just as zero does, so such a loan is left
    // out.
    static const reports::ReportFamily f = [] {
        reports::ReportFamily family = InterestRateFamily(
            "INTERESTRATE06", "Form 1098 - Interest Expense Summary Report", "quForm1098Summary",
            {"LOAN", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "SOCIALSECURITY", "CURRENTPRINCIPALBALANCE$",
             "PRIORYTDINTERESTPAID$"});
        // Paid-off loans too: the interest of the year they were paid off in.
        family.where = QStringLiteral("PRIORYTDINTERESTPAID$ > 0");
        // There is no by-branch variant, which is why TrfINTERESTRATE06 takes no suffix and adds
        // no branch footer.
        family.variants = {Plain({})};
        family.rowOrder = {"LASTNAME", "FIRSTNAME", "MIDDLEINITL", "LOAN"};
        return family;
    }();
    return f;
}

const reports::ReportFamily& InterestRateReserveFamily()
{
    // The schedule is summed in a subselect so that each loan stays one row. Joining SCHEDULE
    // directly would repeat the loan for each payment and inflate the NOTEAMOUNT$ total. SUM over
    // no rows gives NULL, so a loan without a schedule has a null SCHEDULEPAYMENTS.
    static const reports::ReportFamily f = InterestRateFamily(
        "INTERESTRATE07", "Reserve Interest Report", "quReserveInterest",
        {"LOAN", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "NOTEAMOUNT$", "NOTERATE", "RATEMARGIN", "MATURITYTERM",
         "(SELECT SUM(s.PAYMENTAMOUNT$) FROM SCHEDULE s WHERE s.LOAN = LOANS.LOAN) AS SCHEDULEPAYMENTS"},
        "For Branch");
    return f;
}

// Supplies the CUSTOMERNAME column, which is not in the select lists. The family must select
// FIRSTNAME, MIDDLEINITL and LASTNAME for it.
void InterestRateCustomerName(db::Query& q)
{
    names::AddNameAndAddressFields(q, {.form = names::NameForm::WithMiddleInitial, .nameWidth = 45});
}

// A by-branch member's footer: its caption, the branch code after it and the figures.
void InterestRateBranchFooter(TrfFamilyReport& form, const QString& caption, double left, double codeLeft,
                              const std::vector<reports::Total>& totals)
{
    // A null band means the form has no group footer, so the constructors can call this for the
    // plain variant too.
    report::Band* branch = form.qbGroupFooter();
    if (!branch) return;
    form.AddTotals(*branch, QStringLiteral("BranchTotal"), caption, left, totals);
    // The code is an item of its own at codeLeft, so the caption has to fit between left and
    // codeLeft. With 80 and 215 it has 135 design pixels, and a longer caption needs a larger
    // codeLeft.
    branch->Add(report::Item::DataText(QStringLiteral("qtBranchTotalCode"), form.Family().GroupField(reports::Key::Branch),
                                       {DesignPixels(codeLeft), DesignPixels(4), DesignPixels(60), DesignPixels(16)}))
        .Bold();
}

// Turns NOTERATE into the total AVERAGE(NOTERATE) for the field NOTERATE under the given mask. No
// balance enters the expression, so a small loan counts as much as a large one.
std::vector<reports::Total> InterestRateAverages(std::initializer_list<const char*> fields, const char* mask)
{
    std::vector<reports::Total> totals;
    for (const char* f : fields)
        totals.push_back({QStringLiteral("AVERAGE(%1)").arg(QLatin1String(f)), QLatin1String(f), QLatin1String(mask)});
    return totals;
}

} // namespace

TrfINTERESTRATE01::TrfINTERESTRATE01(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(InterestRateEditFamily(), suffix, app, dm.dbLOANS, parent)
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // An entry gives the field, two heading lines, the left edge and the width, then an optional
    // mask and alignment. The edges leave 5 design pixels between columns: LOAN ends at 75 and
    // LASTNAME starts at 80. Widening one column means moving those to its right, and the last one
    // ends at 730.
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 75},
        {"LASTNAME", {"", "Customer"}, 80, 130},
        {"LOANTYPECODE", {"Loan", "Type"}, 215, 40},
        {"NOTEDATE", {"Note", "Date"}, 260, 75, "mm/dd/yyyy"},
        {"NOTERATE", {"Note", "Rate"}, 340, 65, kRate, A::Right},
        {"APR1", {"", "APR"}, 410, 65, kRate, A::Right},
        {"RATEINDEXCODE", {"Rate", "Index"}, 480, 40},
        {"PRIMERATE", {"Prime", "Rate"}, 525, 65, kRate, A::Right},
        {"RATEMARGIN", {"Rate", "Margin"}, 595, 65, kRate, A::Right},
        {"CURRENTINTERESTRATE", {"Current", "Rate"}, 665, 65, kRate, A::Right},
    });
    // One list serves both the summary and the branch footer, so the two show the same averages.
    const auto averages = InterestRateAverages({"NOTERATE", "APR1", "PRIMERATE", "RATEMARGIN", "CURRENTINTERESTRATE"}, kRate);
    AddTotals(qbSummary, QStringLiteral("Average"), QStringLiteral("Average"), 80, averages);
    InterestRateBranchFooter(*this, QStringLiteral("Averages For Branch "), 80, 215, averages);
    reports::FitColumns(qrAnyReport);
}

TrfINTERESTRATE02::TrfINTERESTRATE02(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(InterestRateChangeFamily(), suffix, app, dm.dbLOANS, parent)
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // Called before AddColumns, which names the CUSTOMERNAME field.
    InterestRateCustomerName(MainQuery());
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 75},
        {"CUSTOMERNAME", {"Customer", "Name"}, 80, 170},
        {"NOTEDATE", {"Note", "Date"}, 255, 75, "MM/DD/YYYY"},
        {"NOTERATE", {"Note", "Rate"}, 335, 55, kRate, A::Right},
        {"ANNUALCAP", {"Annual", "Cap"}, 395, 55, kRate, A::Right},
        {"LIFETIMECAP", {"Lifetime", "Cap"}, 455, 55, kRate, A::Right},
        {"RATEINDEXCODE", {"Rate", "Index"}, 515, 40},
        {"PRIMERATE", {"Prime", "Rate"}, 560, 55, kRate, A::Right},
        {"RATEMARGIN", {"Rate", "Margin"}, 620, 55, kRate, A::Right},
        {"CURRENTINTERESTRATE", {"New", "Rate"}, 680, 55, kRate, A::Right},
    });
    // RATEINDEXCODE is the only rate column left out, being a code and not a number.
    const auto averages =
        InterestRateAverages({"NOTERATE", "ANNUALCAP", "LIFETIMECAP", "PRIMERATE", "RATEMARGIN", "CURRENTINTERESTRATE"}, kRate);
    AddTotals(qbSummary, QStringLiteral("Average"), QStringLiteral("Average"), 80, averages);
    InterestRateBranchFooter(*this, QStringLiteral("Averages For Branch "), 80, 215, averages);
    reports::FitColumns(qrAnyReport);
}

TrfINTERESTRATE04::TrfINTERESTRATE04(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(InterestRatePrimeFamily(), suffix, app, dm.dbLOANS, parent)
{
    AddColumns({
        {"PRIMERATE", {"Prime", "Rate"}, 0, 70, kRate, A::Right},
        {"RATEMARGIN", {"Rate", "Margin"}, 75, 70, kRate, A::Right},
        {"LOAN", {"Loan ", "Account"}, 160, 80},
        {"CURRENTPRINCIPALBALANCE$", {"Principal", "Balance"}, 245, 120, kMoney, A::Right},
        {"NOTERATE", {"Note", "Rate"}, 375, 70, kRate, A::Right},
        {"ANNUALCAP", {"Annual", "Cap"}, 450, 70, kRate, A::Right},
        {"LIFETIMECAP", {"Lifetime", "Cap"}, 525, 70, kRate, A::Right},
    });
    // Only the balance is totalled here, and the rate columns get no average.
    AddTotals(qbSummary, QStringLiteral("TotalForAllRates"), QStringLiteral("Total For All Rates"), 0,
              {{"SUM(CURRENTPRINCIPALBALANCE$)", "CURRENTPRINCIPALBALANCE$", kMoney}});
    InterestRateBranchFooter(*this, QStringLiteral("Total For Branch"), 0, 120,
                             {{"SUM(CURRENTPRINCIPALBALANCE$)", "CURRENTPRINCIPALBALANCE$", kSubtotal}});
    reports::FitColumns(qrAnyReport);
}

TrfINTERESTRATE06::TrfINTERESTRATE06(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(InterestRate1098Family(), {}, app, dm.dbLOANS, parent)
{
    InterestRateCustomerName(MainQuery());
    AddColumns({
        {"CUSTOMERNAME", {"Customer", "Name"}, 0, 220},
        {"LOAN", {"Loan", "Account"}, 225, 80},
        {"SOCIALSECURITY", {"SSN or", "Tax ID"}, 310, 100},
        {"CURRENTPRINCIPALBALANCE$", {"Principal", "Balance"}, 415, 130, kMoney, A::Right},
        {"PRIORYTDINTERESTPAID$", {"Interest", "Paid"}, 550, 130, kMoney, A::Right},
    });
    // The caption starts at the tax ID column, to the left of both totals, whose columns begin at
    // 415 and 550.
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 310,
              {{"SUM(CURRENTPRINCIPALBALANCE$)", "CURRENTPRINCIPALBALANCE$", kMoney},
               {"SUM(PRIORYTDINTERESTPAID$)", "PRIORYTDINTERESTPAID$", kMoney}});
    reports::FitColumns(qrAnyReport);
}

TrfINTERESTRATE07::TrfINTERESTRATE07(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(InterestRateReserveFamily(), suffix, app, dm.dbLOANS, parent)
{
    // The columns run to 845 + 110 = 955 design pixels, against 735 at most in the other listings
    // here, hence the wide page.
    qrAnyReport.page.orientation = report::Orientation::Landscape;
    db::Query& q = MainQuery();
    // The fields must exist before OnCalcFields looks them up by name. TOTALPAYMENTS is filled as
    // well, though no column shows it.
    for (const char* field : {"TOTALPAYMENTS", "TOTALINTEREST", "RESERVEINTEREST", "RESERVEPERMONTH"})
        q.AddCalculatedField(QLatin1String(field), db::FieldType::Money);
    // Works row by row from the selected SCHEDULEPAYMENTS and the note terms. This plain
    // assignment would replace a handler already set, so it stands before
    // InterestRateCustomerName.
    q.OnCalcFields = [](db::DataSet& ds) {
        auto value = [&](const char* f) { return ds.FieldByName(QLatin1String(f)).AsFloat(); };
        const reports::ReserveFigures r =
            reports::ReserveInterest(value("SCHEDULEPAYMENTS"), value("NOTEAMOUNT$"), value("RATEMARGIN"),
                                     value("NOTERATE"), ds.FieldByName(QStringLiteral("MATURITYTERM")).AsInteger());
        ds.FieldByName(QStringLiteral("TOTALPAYMENTS")).SetValue(r.totalPayments);
        ds.FieldByName(QStringLiteral("TOTALINTEREST")).SetValue(r.totalInterest);
        ds.FieldByName(QStringLiteral("RESERVEINTEREST")).SetValue(r.reserveInterest);
        ds.FieldByName(QStringLiteral("RESERVEPERMONTH")).SetValue(r.reservePerMonth);
    };
    InterestRateCustomerName(q);
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 80},
        {"CUSTOMERNAME", {"Customer", "Name"}, 85, 200},
        {"NOTEAMOUNT$", {"Amount", "Financed"}, 290, 110, kSubtotal, A::Right},
        {"TOTALINTEREST", {"Total", "Interest"}, 405, 110, kSubtotal, A::Right},
        {"NOTERATE", {"Interest", "Rate"}, 520, 75, kInterestRatePercent, A::Right},
        {"RATEMARGIN", {"Rate", "Margin"}, 600, 75, kInterestRatePercent, A::Right},
        {"MATURITYTERM", {"Loan", "Term"}, 680, 45, "##0", A::Right},
        {"RESERVEINTEREST", {"Reserve", "Interest"}, 730, 110, kSubtotal, A::Right},
        {"RESERVEPERMONTH", {"Reserve", "Per Month"}, 845, 110, kSubtotal, A::Right},
    });
    // Amounts are summed, while rates and term are averaged. The monthly reserve adds up the
    // loans' own figures and is not the reserve total divided by the average term: 500 over 36
    // months and 300 over 12 give 13.8889 + 25 = 38.8889, not 800 ÷ 24 = 33.3333.
    const std::vector<reports::Total> totals = {
        {"SUM(NOTEAMOUNT$)", "NOTEAMOUNT$", kSubtotal},
        {"SUM(TOTALINTEREST)", "TOTALINTEREST", kSubtotal},
        {"AVERAGE(NOTERATE)", "NOTERATE", kInterestRatePercent},
        {"AVERAGE(RATEMARGIN)", "RATEMARGIN", kInterestRatePercent},
        {"AVERAGE(MATURITYTERM)", "MATURITYTERM", "##0"},
        {"SUM(RESERVEINTEREST)", "RESERVEINTEREST", kSubtotal},
        {"SUM(RESERVEPERMONTH)", "RESERVEPERMONTH", kSubtotal},
    };
    AddTotals(qbSummary, QStringLiteral("TotalsForAllLoans"), QStringLiteral("Totals For All Loans"), 85, totals);
    InterestRateBranchFooter(*this, QStringLiteral("Totals For Branch"), 85, 205, totals);
    reports::FitColumns(qrAnyReport);
}
