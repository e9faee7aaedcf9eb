/*
 * Prints borrower records by giving the TvfRecordView base a description of the query and then
 * filling the detail band of its report. Family() supplies the query's parts and selections, and
 * the base has its main query ready before the constructor body adds fields and lines to it. As
 * rows are read, the query calls back into dbBORROWERDBQUERYCalcFields for the values that are not
 * columns.
 */
#include "service/VIEW01.h"
#include "service/reports/ColumnFit.h"

#include "platform/db/Field.h"
#include "shared/RecordSheet.h"
#include "service/reports/RecordBlocks.h"

const reports::ReportFamily& TvfVIEW01::Family() {
    using namespace reports::variants;
    // Built on the first call and then shared by all views of the family, so the returned
    // reference stays valid.
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("VIEW01");
        f.title = QStringLiteral("Borrower Information");
        f.queryName = QStringLiteral("dbBORROWERDBQUERY");
        f.columns = {QStringLiteral("*")};
        f.from = QStringLiteral("LOANS");
        f.variants = {Plain(),
                      Selected(QStringLiteral("LN"), QStringLiteral("LOAN  =  :LOAN"), Unordered()),
                      Selected(QStringLiteral("SSN"), QStringLiteral("SOCIALSECURITY  =  :SOCIALSECURITY"), Unordered()),
                      Selected(QStringLiteral("BN"), QStringLiteral("UPPER( LASTNAME )   =  UPPER( :LASTNAME)"),
                               Unordered())};
        return f;
    }();
    return family;
}

TvfVIEW01::TvfVIEW01(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                     QWidget* parent, const records::FeeLabels& fees)
    : TvfRecordView(Family(), suffix, app, dm, vars, records::BorrowerLookups(), parent),
      dbBORROWERDBQUERY(MainQuery()) {
    records::AddBorrowerFields(dbBORROWERDBQUERY, [this](db::DataSet& d) { dbBORROWERDBQUERYCalcFields(d); });
    qbDetail.forceNewPage = true;
    // The band's height follows its lines: if AddLines returns 400, the band is 402 high.
    qbDetail.height = sheet::AddLines(qbDetail, records::WithFeeLabels(records::BorrowerViewLines(), fees)) + 2;
    reports::FitColumns(qrAnyReport);
}

void TvfVIEW01::dbBORROWERDBQUERYCalcFields(db::DataSet& DataSet) {
    records::SetBorrowerFields(DataSet);
}
