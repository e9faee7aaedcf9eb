/*
 * Prints a loan's payment schedule as a sheet of labelled lines, one block for each phase row of
 * the query. The static family holds the parts of the query text, and the constructor passes it to
 * the base class, whose main query then feeds the sheet. The borrower's name parts come as lookups
 * in LOANS by LOAN, and the calculated CUSTOMERNAME joins them into one printed line. The sheet
 * finds its values by field name, so the query, the lookups and the lines have to agree on names.
 */
#include "service/VIEW04LN.h"

#include "platform/db/Field.h"
#include "shared/NameAddress.h"
#include "shared/RecordSheet.h"

namespace {

// A field named here must exist on the query: CUSTOMERNAME is the calculated one, the others come
// from the family's columns. The list is built on the first call and shared afterwards.
const std::vector<sheet::Line>& ScheduleLines() {
    static const std::vector<sheet::Line> lines = {
        {{.label = "Loan Account:", .field = "LOAN"}, {}},
        {{.label = "Customer Name:", .field = "CUSTOMERNAME"}, {}},
        {{.label = "Payment Schedule Phase:", .field = "PHASE"}, {}},
        {{.label = "Payment Amount:", .field = "PAYMENTAMOUNT$", .mask = "$###,###,##0.00"}, {}},
        {{.label = "Interest Rate:", .field = "INTERESTRATE", .mask = "##0.000%"}, {}},
        {{.label = "Phase Begin Date:", .field = "BEGINDATE", .mask = "MM/DD/YYYY"}, {}},
        {{.label = "Phase End Date:", .field = "ENDDATE", .mask = "MM/DD/YYYY"}, {}},
    };
    return lines;
}

} // namespace

const reports::ReportFamily& TvfVIEW04::Family() {
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("VIEW04");
        f.title = QStringLiteral("Payment Schedule Information");
        f.queryName = QStringLiteral("dbSCHEDULEDBQUERY");
        f.columns = {QStringLiteral("LOANS.LOAN"), QStringLiteral("SCHEDULE.PHASE"),
                     QStringLiteral("SCHEDULE.PAYMENTAMOUNT$"), QStringLiteral("SCHEDULE.INTERESTRATE"),
                     QStringLiteral("SCHEDULE.BEGINDATE"), QStringLiteral("SCHEDULE.ENDDATE")};
        // An inner join: a loan with three schedule rows gives three blocks, and a loan with none
        // gives no row at all.
        f.from = QStringLiteral("LOANS JOIN SCHEDULE ON LOANS.LOAN = SCHEDULE.LOAN");
        f.loanColumn = QStringLiteral("LOANS.LOAN");
        f.nameColumns = {QStringLiteral("LOANS.LASTNAME"), QStringLiteral("LOANS.FIRSTNAME")};
        f.rowOrder = {QStringLiteral("SCHEDULE.PHASE")};
        f.variants = {reports::variants::Selected(QStringLiteral("LN"), QStringLiteral("LOANS.LOAN = :LOAN"))};
        return f;
    }();
    return family;
}

TvfVIEW04::TvfVIEW04(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                     QWidget* parent)
    : TvfRecordView(Family(), suffix, app, dm, vars,
                    {{"FIRSTNAME", 15, "LOAN", "LOANS", "LOAN", "FIRSTNAME"},
                     {"MIDDLEINITL", 2, "LOAN", "LOANS", "LOAN", "MIDDLEINITL"},
                     {"LASTNAME", 20, "LOAN", "LOANS", "LOAN", "LASTNAME"}},
                    parent),
      dbSCHEDULEDBQUERY(MainQuery()) {
    // The width of 40 is matched by the cut in dbSCHEDULEDBQUERYCalcFields; change both together.
    dbSCHEDULEDBQUERY.AddCalculatedField(QStringLiteral("CUSTOMERNAME"), db::FieldType::String, 40);
    dbSCHEDULEDBQUERY.OnCalcFields = [this](db::DataSet& d) { dbSCHEDULEDBQUERYCalcFields(d); };
    sheet::AddLines(qbDetail, ScheduleLines());
    qbDetail.height = DesignPixels(150);
}

// Reads the three lookup fields of the current row, so they must be defined on the query before it
// opens.
void TvfVIEW04::dbSCHEDULEDBQUERYCalcFields(db::DataSet& DataSet) {
    const auto column = [&](const char* name) { return DataSet.FieldByName(QLatin1String(name)).AsString(); };
    DataSet.FieldByName(QStringLiteral("CUSTOMERNAME"))
        .SetValue(names::CustomerName(column("FIRSTNAME"), column("MIDDLEINITL"), column("LASTNAME"),
                                      names::NameForm::WithMiddleInitial)
                      .left(40));
}
