/*
 * Lays out coborrower rows as a two-column sheet and lists the selections they can be printed
 * with. Family() gives the TvfRecordView base the query's parts, and the constructor passes it the
 * code lookups as well. The body then adds the calculated fields that CoborrowerLines names, and
 * dbCOBORROWERDBQUERYCalcFields fills them row by row.
 */
#include "service/VIEW02.h"
#include "service/reports/ColumnFit.h"

#include "platform/db/Field.h"
#include "service/reports/RecordBlocks.h"
#include "shared/RecordSheet.h"

namespace {

// One half of a printed line. A null LABEL or SECOND becomes an empty QString, so address
// continuation lines show a value without a caption. SECOND names a further field for the same
// half, such as the description next to its code.
sheet::Side CoborrowerSide(const char* label, const char* field, const char* second = nullptr) {
    return {.label = QString::fromLatin1(label), .field = QString::fromLatin1(field),
            .second = QString::fromLatin1(second)};
}

// The field names here must match a column of COBORROWERS, a lookup or a calculated field of the
// query; STREET is a column, COUNTRYNAME a lookup. An empty {} leaves that half of the line blank,
// as on the right of the loan account.
const std::vector<sheet::Line>& CoborrowerLines() {
    static const std::vector<sheet::Line> lines = {
        {CoborrowerSide("Loan Account:", "LOAN"), {}},
        {CoborrowerSide("Coborrower Number:", "COBORROWER"), {}},
        {CoborrowerSide("Coborrower Name:", "COBORROWERNAME"), CoborrowerSide("SSN/Tax ID:", "SOCIALSECURITY")},
        {CoborrowerSide("Coborrower Address:", "STREET"), CoborrowerSide("Work Phone:", "WORKPHONE")},
        {CoborrowerSide(nullptr, "ADDRESSLINE2"), CoborrowerSide("Home Phone:", "HOMEPHONE")},
        {CoborrowerSide(nullptr, "LINE3"), CoborrowerSide("Email:", "EMAIL")},
        {CoborrowerSide(nullptr, "COUNTRYNAME"), CoborrowerSide("Birth Date:", "BIRTHDATE")},
        {CoborrowerSide("Employer Name:", "EMPLOYERNAME"), CoborrowerSide("Drivers License:", "DRIVERSLICENSE")},
        {CoborrowerSide("Employer Address:", "EMPLOYERADDRESSLINE1"),
         CoborrowerSide("Account Status:", "ACCOUNTSTATUSCODE", "ACCOUNTSTATUSDESCRIPTION")},
        {CoborrowerSide(nullptr, "EMPLOYERADDRESSLINE3"), CoborrowerSide("ECOA Code:", "ECOACODE", "ECOADESCRIPTION")},
        {{}, CoborrowerSide("Consumer Information:", "CONSUMERINFORMATIONINDICATOR", "CONSUMERINFORMATIONDESCRIPTION")},
    };
    return lines;
}

} // namespace

const reports::ReportFamily& TvfVIEW02::Family() {
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("VIEW02");
        f.title = QStringLiteral("Coborrower Information");
        f.queryName = QStringLiteral("dbCOBORROWERDBQUERY");
        f.columns = {QStringLiteral("*")};
        f.from = QStringLiteral("COBORROWERS");
        // Used by the LN member, which is the one listed without Unordered(): the coborrowers of
        // one loan come in the order of their number.
        f.rowOrder = {QStringLiteral("COBORROWER")};
        using namespace reports::variants;
        // Only the by-loan member orders its rows; the others show them as the server returns them.
        f.variants = {Unordered(), Selected(QStringLiteral("LN"), QStringLiteral("LOAN = :LOAN")),
                      Selected(QStringLiteral("SSN"), QStringLiteral("SOCIALSECURITY = :SOCIALSECURITY"), Unordered()),
                      Selected(QStringLiteral("BN"), QStringLiteral("UPPER( LASTNAME ) = UPPER( :LASTNAME )"),
                               Unordered())};
        return f;
    }();
    return family;
}

// Each lookup gives the new field and its width, the row's own code field, then the table, its key
// column and the column to show. For COUNTRYNAME, the row's COUNTRYCODE is searched in COUNTRYS
// and the COUNTRYNAME found there is shown, 35 wide.
TvfVIEW02::TvfVIEW02(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                     QWidget* parent)
    : TvfRecordView(Family(), suffix, app, dm, vars,
                    {{"COUNTRYNAME", 35, "COUNTRYCODE", "COUNTRYS", "COUNTRYCODE", "COUNTRYNAME"},
                     {"ACCOUNTSTATUSDESCRIPTION", 90, "ACCOUNTSTATUSCODE", "ACCOUNTSTATUS", "ACCOUNTSTATUSCODE",
                      "ACCOUNTSTATUSDESCRIPTION"},
                     {"ECOADESCRIPTION", 35, "ECOACODE", "ECOA", "ECOACODE", "ECOADESCRIPTION"},
                     {"CONSUMERINFORMATIONDESCRIPTION", 40, "CONSUMERINFORMATIONINDICATOR", "CONSUMERINFORMATION",
                      "CONSUMERINFORMATIONINDICATOR", "CONSUMERINFORMATIONDESCRIPTION"}},
                    parent),
      dbCOBORROWERDBQUERY(MainQuery()) {
    // The callback captures this, so it is valid only as long as the view lives.
    records::AddCoborrowerFields(dbCOBORROWERDBQUERY, [this](db::DataSet& d) { dbCOBORROWERDBQUERYCalcFields(d); });
    sheet::AddLines(qbDetail, CoborrowerLines());
    // The height is fixed and the result of AddLines is not used, so the band does not grow by
    // itself: a line added to CoborrowerLines needs this number checked.
    qbDetail.height = DesignPixels(256);
    reports::FitColumns(qrAnyReport);
}

void TvfVIEW02::dbCOBORROWERDBQUERYCalcFields(db::DataSet& DataSet) {
    records::SetCoborrowerFields(DataSet);
}
