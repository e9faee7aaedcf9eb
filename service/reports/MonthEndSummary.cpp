/*
 * Builds a month-end summary from a description of its columns and movements. The constructor
 * makes one journal query per movement, with a lookup field on the main query; FormCreate binds
 * the dates and opens those queries; CalcFields then works out the remainder row by row. The form
 * keeps a reference to the description, which must outlive it.
 */
#include "service/reports/MonthEndSummary.h"
#include "service/reports/ColumnFit.h"

#include "platform/db/Field.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

#include <cmath>
#include <cstdint>

namespace reports {

double MoneyRemainder(double end, const std::vector<double>& movements, double begin)
{
    // Whole ten-thousandths keep binary fractions from adding up to a stray cent. End 1200.10, one
    // movement of -99.90 and begin 1000.00 give 12001000 - 10000000 + 999000 = 3000000, or 300.00.
    auto scaled = [](double v) { return std::int64_t(std::llround(v * 10000.0)); };
    std::int64_t rest = scaled(end) - scaled(begin);
    for (double m : movements) rest -= scaled(m);
    return double(rest) / 10000.0;
}

} // namespace reports

namespace {

using namespace reports::variants;

// One family per description, made the first time it is asked for.
const reports::ReportFamily& FamilyOf(const reports::MonthEndSummaryDescription& d)
{
    // Families are found by the description's address, not its contents, so a description must
    // stay in place for as long as this list is used. A deque keeps its elements where they are
    // when one is added at the end, so references returned earlier stay valid.
    static std::deque<std::pair<const reports::MonthEndSummaryDescription*, reports::ReportFamily>> made;
    for (const auto& [description, family] : made)
        if (description == &d) return family;
    reports::ReportFamily f;
    f.name = d.name;
    f.title = QStringLiteral("General Ledger Month End Summary Report");
    f.queryName = QStringLiteral("quLoanTrialBalance");
    f.columns = {"LOANS.LOAN", "LOANS.LASTNAME", "LOANS.FIRSTNAME", "MONTHLY." + d.beginColumn,
                 "MONTHLY." + d.endColumn};
    f.from = QStringLiteral("LOANS JOIN MONTHLY ON MONTHLY.LOAN = LOANS.LOAN");
    f.where = QStringLiteral("MONTHLY.MONTHNUMBER = :MONTHNUMBER");
    f.loanColumn = QStringLiteral("LOANS.LOAN");
    f.branchColumn = QStringLiteral("LOANS.BRANCHCODE");
    f.branchHeading = QStringLiteral("For Branch ");
    f.variants = {Plain(), PlainTitle(ByBranch())};
    made.emplace_back(&d, std::move(f));
    return made.back().second;
}

} // namespace

TrfMonthEndSummary::TrfMonthEndSummary(const reports::MonthEndSummaryDescription& description,
                                       const QString& suffix, forms::Application& app, TdmLOANS& dm,
                                       MainVariables& vars, QWidget* parent)
    : TrfFamilyReport(FamilyOf(description), suffix, app, dm.dbLOANS, parent),
      quLoanTrialBalance(MainQuery()),
      description_(description),
      vars_(vars)
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    for (const reports::SummaryMovement& m : description.movements) {
        // The lookup field below is given this query's address, which a deque keeps valid as
        // further movements are added; a vector could move them.
        db::Query& q = movements_.emplace_back(dm.dbLOANS);
        // The sum is named after the lookup field, which reads it by that name. A loan with no
        // matching journal rows has no group here, so its lookup finds nothing. Both dates are
        // inclusive.
        q.SetSQL(QStringLiteral("SELECT LOAN, SUM(%1) AS %2 FROM DAILY WHERE (%3) AND TRANSACTIONDATE >= "
                                ":BEGINDATE AND TRANSACTIONDATE <= :ENDDATE GROUP BY LOAN")
                     .arg(m.amount, m.field, m.condition));
        quLoanTrialBalance.AddLookupField(m.field, db::FieldType::Money, 0, QStringLiteral("LOAN"), &q,
                                          QStringLiteral("LOAN"), m.field);
    }
    quLoanTrialBalance.AddCalculatedField(description.remainder, db::FieldType::Money);
    quLoanTrialBalance.OnCalcFields = [this](db::DataSet& ds) { CalcFields(ds); };
    names::AddNameAndAddressFields(quLoanTrialBalance, {.form = names::NameForm::FirstAndLast});

    AddColumns(description.columns);
    std::vector<reports::Total> sums;
    // A column without a mask is left out of the totals.
    for (const reports::Column& c : description.columns)
        if (!c.mask.isEmpty()) sums.push_back({"SUM(" + c.field + ")", c.field, c.mask});
    AddTotals(qbSummary, QStringLiteral("Total"), {}, 85, sums);
    if (report::Band* branch = qbGroupFooter()) {
        for (reports::Total& t : sums) t.mask = QStringLiteral("$###,###,##0.00");
        AddTotals(*branch, QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 85, sums);
        // The criteria line below the branch's.
        SetReportCriteria({});
        // The criteria line goes at the header's old bottom edge, so its top must be set before
        // the header grows.
        qrAnyReport.FindItem(QStringLiteral("qlReportCriteria"))->rect.top = qbPageHeader.height;
        qbPageHeader.height += DesignPixels(22);
    }
    OnCreate = [this] { FormCreate(); };
    reports::FitColumns(qrAnyReport);
}

TrfMonthEndSummary::~TrfMonthEndSummary() = default;

// Leaves the main query alone: its MONTHNUMBER is not set here.
void TrfMonthEndSummary::FormCreate()
{
    if (Variant().ByBranch()) {
        quBranchs.Close();
        quBranchs.Open();
    }
    for (db::Query& q : movements_) {
        q.Close();
        // Bound by position: 0 is BEGINDATE and 1 is ENDDATE, the order in which the SQL names
        // them.
        q.Params(0).SetAsDateTime(vars_.RangeBeginDate);
        q.Params(1).SetAsDateTime(vars_.RangeEndDate);
        q.Open();
    }
}

void TrfMonthEndSummary::CalcFields(db::DataSet& DataSet)
{
    std::vector<double> movements;
    for (const reports::SummaryMovement& m : description_.movements) {
        db::Field& f = DataSet.FieldByName(m.field);
        // Null means the loan had no such movement in the range, and counts as 0.
        movements.push_back(f.IsNull() ? 0.0 : f.AsFloat());
    }
    DataSet.FieldByName(description_.remainder)
        .SetValue(reports::MoneyRemainder(DataSet.FieldByName(description_.endColumn).AsFloat(), movements,
                                          DataSet.FieldByName(description_.beginColumn).AsFloat()));
}
