/*
 * Groups the loans into one line per branch and hangs that branch's late charge sums on the line
 * through lookup fields keyed by BRANCHCODE. Three queries over DAILY, built by one SQL function,
 * differ only in transaction codes and result name and share the report's date range. Paid and
 * waived pass through calculated fields that turn their sign, and both the columns and the grand
 * totals use those fields. Lookup sources are opened before the main query and closed after it.
 */
#include "service/reports/COLLECTION05.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/db/Field.h"
#include "shared/LoanData.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;
using reports::Key;

const reports::ReportFamily& LateChargeSummaryFamily()
{
    // Built on the first call and kept for the life of the program, so the reference handed to the
    // base class stays valid.
    static const reports::ReportFamily f{
        .name = QStringLiteral("COLLECTION05"),
        .title = QStringLiteral("Late Charge Summary Report"),
        .queryName = QStringLiteral("quLateChargeSummary"),
        .columns = {"BRANCHCODE", "SUM(CURRENTPRINCIPALBALANCE$) AS PRINCIPALBALANCE$"},
        .from = QStringLiteral("LOANS"),
        .groupBy = {"BRANCHCODE"},
        .variants = {Plain({Key::Branch}),
                     Titled(QStringLiteral("Late Charge Summary Report By Branch"), Named("BB", Plain({Key::Branch})))},
    };
    return f;
}

// The branch sum of the range's late charges of CODES, as FIELD.
QString LateChargeSumSql(const char* field, const char* codes)
{
    // Summed apart from the main query, since joining DAILY there would repeat a loan's principal
    // for each journal row: 1,000 with three rows would count as 3,000. Both ends of the range are
    // included, and the codes come with their own quotes because they go straight into the IN
    // list.
    return QStringLiteral("SELECT LOANS.BRANCHCODE, SUM(DAILY.LATECHARGE$) AS %1 FROM DAILY "
                          "JOIN LOANS ON LOANS.LOAN = DAILY.LOAN WHERE DAILY.TRANSACTIONCODE IN (%2) "
                          "AND DAILY.TRANSACTIONDATE >= :BEGINDATE AND DAILY.TRANSACTIONDATE <= :ENDDATE "
                          "GROUP BY LOANS.BRANCHCODE")
        .arg(QLatin1String(field), QLatin1String(codes));
}

// Paid and waived print with their sign turned; a branch without rows prints nothing.
void LateChargeNegated(db::DataSet& ds, const char* from, const char* to)
{
    const db::Field& sum = ds.FieldByName(QLatin1String(from));
    // A sum of -25.00 is stored as 25.00.
    if (!sum.IsNull()) ds.FieldByName(QLatin1String(to)).SetAsFloat(-sum.AsFloat());
}

} // namespace

TrfCOLLECTION05::TrfCOLLECTION05(const QString& suffix, forms::Application& app, TdmLOANS& dm,
                                 const ReportVariables& vars, QWidget* parent)
    : TrfFamilyReport(LateChargeSummaryFamily(), suffix, app, dm.dbLOANS, parent),
      quLateChargeSummary(MainQuery()),
      quTotalAssessed(dm.dbLOANS),
      quTotalWaived(dm.dbLOANS),
      quTotalPaid(dm.dbLOANS)
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    quTotalAssessed.SetSQL(LateChargeSumSql("TOTALASSESSED$", "'10'"));
    quTotalWaived.SetSQL(LateChargeSumSql("TOTALWAIVED$", "'11'"));
    quTotalPaid.SetSQL(LateChargeSumSql("TOTALPAID$", "'01', '13'"));

    // MainQuery() belongs to the base class, so this reference adds fields to the very query that
    // OpenQuery later opens.
    db::Query& q = quLateChargeSummary;
    q.AddLookupField("BRANCHNAME", db::FieldType::String, 35, "BRANCHCODE", &dm.taBRANCHS, "BRANCHCODE", "BRANCHNAME");
    q.AddLookupField("TOTALASSESSED$", db::FieldType::Money, 0, "BRANCHCODE", &quTotalAssessed, "BRANCHCODE",
                     "TOTALASSESSED$");
    q.AddLookupField("TOTALWAIVED$", db::FieldType::Money, 0, "BRANCHCODE", &quTotalWaived, "BRANCHCODE",
                     "TOTALWAIVED$");
    q.AddLookupField("TOTALPAID$", db::FieldType::Money, 0, "BRANCHCODE", &quTotalPaid, "BRANCHCODE", "TOTALPAID$");
    q.AddCalculatedField("MTOTALPAID", db::FieldType::Money);
    q.AddCalculatedField("MTOTALWAIVED", db::FieldType::Money);
    q.OnCalcFields = [](db::DataSet& ds) {
        LateChargeNegated(ds, "TOTALPAID$", "MTOTALPAID");
        LateChargeNegated(ds, "TOTALWAIVED$", "MTOTALWAIVED");
    };

    using A = report::Alignment;
    // Left edge and width follow the headings: the branch name runs from 65 to 295, five short of
    // the next column at 300.
    AddColumns({
        {"BRANCHCODE", {"Branch", "Code"}, 0, 60},
        {"BRANCHNAME", {"Branch", "Name"}, 65, 230},
        {"PRINCIPALBALANCE$", {"Principal", "Balance"}, 300, 110, kSubtotal, A::Right},
        {"TOTALASSESSED$", {"Late Charges", "Assessed"}, 415, 110, kTotal, A::Right},
        {"MTOTALPAID", {"Late Charges", "Paid"}, 530, 110, kTotal, A::Right},
        {"MTOTALWAIVED", {"Late Charges", "Waived"}, 645, 110, kTotal, A::Right},
    });
    // The totals sum the sign-turned fields, so they agree with the lines above them.
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 65,
              {{"SUM(PRINCIPALBALANCE$)", "PRINCIPALBALANCE$", kSubtotal},
               {"SUM(TOTALASSESSED$)", "TOTALASSESSED$", kTotal},
               {"SUM(MTOTALPAID)", "MTOTALPAID", kTotal},
               {"SUM(MTOTALWAIVED)", "MTOTALWAIVED", kTotal}});

    SetReportCriteria(reports::RangeCriteria(vars.RangeBeginDate, vars.RangeEndDate));
    // The branch names and the sums first: the lines look them up.
    dm.taBRANCHS.Open();
    for (db::Query* sums : {&quTotalAssessed, &quTotalWaived, &quTotalPaid}) {
        // Closed first so that the new range takes effect on the next Open.
        sums->Close();
        sums->ParamByName("BEGINDATE").SetAsDateTime(vars.RangeBeginDate);
        sums->ParamByName("ENDDATE").SetAsDateTime(vars.RangeEndDate);
        sums->Open();
    }
    OpenQuery();
    reports::FitColumns(qrAnyReport);
}

TrfCOLLECTION05::~TrfCOLLECTION05()
{
    CloseQuery();
    for (db::Query* sums : {&quTotalAssessed, &quTotalWaived, &quTotalPaid}) sums->Close();
}
