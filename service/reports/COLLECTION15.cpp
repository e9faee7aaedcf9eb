/*
 * Lists the schedule phases of open loans that begin in the chosen range, with their payment
 * amounts and totals. One joined query feeds the rows; the borrower's name is put together row by
 * row in a calculated field, and the branch name is looked up in the data module's table. The
 * constructor prepares that field, the lookup, the columns and the totals before it opens the
 * query with the two dates, and the destructor closes it.
 */
#include "service/reports/COLLECTION15.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/CollectionData.h"
#include "service/reports/ReportMasks.h"

#include "platform/db/Field.h"
#include "shared/LoanData.h"

// The blanks between the parts are added whatever the parts hold: "Ann", "B" and "Lee" give "Ann B
// Lee", while an empty middle initial leaves two blanks between the names.
QString collection::ProFormaName(const QString& first, const QString& middleInitial, const QString& last)
{
    return first.trimmed() + QLatin1Char(' ') + middleInitial.trimmed() + QLatin1Char(' ') + last.trimmed();
}

namespace {

using namespace reports::masks;
using namespace reports::variants;
using reports::Key;

const reports::ReportFamily& ProFormaFamily()
{
    // LOAN is a column of both joined tables, so the columns are written with their table name,
    // loanColumn and branchColumn included. A loan with two phases beginning in the range gives
    // two rows, which PHASE puts in order.
    static const reports::ReportFamily f{
        .name = QStringLiteral("COLLECTION15"),
        .title = QStringLiteral("Pro Forma Payments Due Report"),
        .queryName = QStringLiteral("quProForma"),
        .columns = {"LOANS.LOAN", "LOANS.FIRSTNAME", "LOANS.MIDDLEINITL", "LOANS.LASTNAME", "SCHEDULE.PHASE",
                    "SCHEDULE.BEGINDATE", "SCHEDULE.PAYMENTAMOUNT$"},
        .from = QStringLiteral("LOANS JOIN SCHEDULE ON SCHEDULE.LOAN = LOANS.LOAN"),
        .where = QStringLiteral("LOANS.PAYOFFDATE IS NULL AND SCHEDULE.BEGINDATE >= :BEGINDATE AND "
                                "SCHEDULE.BEGINDATE <= :ENDDATE"),
        .loanColumn = QStringLiteral("LOANS.LOAN"),
        .branchColumn = QStringLiteral("LOANS.BRANCHCODE"),
        .rowOrder = {"SCHEDULE.PHASE"},
        .branchHeading = QStringLiteral("For Branch "),
        .variants = {Plain(), ByBranch()},
    };
    return f;
}

QString ProFormaPart(db::DataSet& ds, const char* field) { return ds.FieldByName(QLatin1String(field)).AsString(); }

} // namespace

TrfCOLLECTION15::TrfCOLLECTION15(const QString& suffix, forms::Application& app, TdmLOANS& dm,
                                 const ReportVariables& vars, QWidget* parent)
    : TrfFamilyReport(ProFormaFamily(), suffix, app, dm.dbLOANS, parent), quProForma(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    quProForma.AddCalculatedField(QStringLiteral("CUSTOMERNAME"), db::FieldType::String, 45);
    // The joined name is cut to 45 characters, the size the calculated field was declared with.
    quProForma.OnCalcFields = [](db::DataSet& ds) {
        ds.FieldByName(QStringLiteral("CUSTOMERNAME"))
            .SetAsString(collection::ProFormaName(ProFormaPart(ds, "FIRSTNAME"), ProFormaPart(ds, "MIDDLEINITL"),
                                                  ProFormaPart(ds, "LASTNAME"))
                             .left(45));
    };
    collection::BranchNamesFrom(*this, dm.taBRANCHS);
    using A = report::Alignment;
    AddColumns({
        {"LOAN", {"", "Loan"}, 0, 75},
        {"CUSTOMERNAME", {"", "Borrower"}, 80, 260},
        {"BEGINDATE", {"Payment", "Date"}, 345, 80, "mm/dd/yyyy"},
        {"PAYMENTAMOUNT$", {"Payment", "Amount"}, 430, 120, kSubtotal, A::Right},
    });
    const std::vector<reports::Total> sums = {{"SUM(PAYMENTAMOUNT$)", "PAYMENTAMOUNT$", kSubtotal}};
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total Amount Due"), 80, sums);
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch "), 80, sums);
    collection::AddFromToHeader(*this, vars.RangeBeginDate, vars.RangeEndDate);
    OpenQuery([&](db::Query& q) {
        // Both bounds are inclusive: a phase that begins on the first or the last day of the range
        // is listed.
        q.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(vars.RangeBeginDate);
        q.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(vars.RangeEndDate);
    });
    reports::FitColumns(qrAnyReport);
}

TrfCOLLECTION15::~TrfCOLLECTION15() { CloseQuery(); }
