/*
 * Builds the vehicle sheet from a family description and the shared record blocks. Family() tells
 * the base form what to select for a given suffix, and the constructor then completes the query it
 * gets from MainQuery(): a plain select replaces the statement when the suffix is empty, the name
 * fields are added, and the vehicle lines go into the detail band. As rows are calculated, the
 * query calls back into this object to fill those name fields.
 */
#include "service/VIEW03.h"
#include "service/reports/ColumnFit.h"

#include "platform/db/Field.h"
#include "service/reports/RecordBlocks.h"

// The lambda runs on the first call; later calls return the same object, so the reference stays
// valid for the program's life.
const reports::ReportFamily& TvfVIEW03::Family() {
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("VIEW03");
        f.title = QStringLiteral("Vehicle Information");
        f.queryName = QStringLiteral("dbPROPERTYDBQUERY");
        f.columns = {QStringLiteral("LOANS.LOAN")};
        // Each name gets its table in front, so STREET is selected as PROPERTY.STREET. LOAN is not
        // in this list because it is taken from LOANS above.
        for (const char* column :
             {"PROPERTY", "STREET", "CITY", "STATE", "ZIPCODE", "COUNTYCODE", "POSITIONCODE", "COLLATERALTYPECODE",
              "PROPERTYSTATUSCODE", "INSURANCEDATE", "INSURANCETERM", "APPRAISEDVALUE$", "APPRAISERID",
              "INHOUSEEVALUATION", "INSURANCEEXPIRE", "PROPERTYDESCRIPTION", "COLLATERALYEAR", "COLLATERALMAKE",
              "COLLATERALMODEL", "COLLATERALIDNUMBER", "COLLATERALLICENSE", "INSURANCECO", "POLICYNUMBER",
              "COLLATERALODOMETER", "COLLATERALCOLOR", "COLLATERALTRANSMISSION", "COLLATERALSTYLE", "LIENFEE",
              "REGISTRATIONFEE"})
            f.columns << QStringLiteral("PROPERTY.") + QLatin1String(column);
        f.from = QStringLiteral("LOANS JOIN PROPERTY ON LOANS.LOAN = PROPERTY.LOAN");
        f.loanColumn = QStringLiteral("LOANS.LOAN");
        f.nameColumns = {QStringLiteral("LOANS.LASTNAME"), QStringLiteral("LOANS.FIRSTNAME")};
        f.rowOrder = {QStringLiteral("PROPERTY.PROPERTY")};
        using namespace reports::variants;
        // The all member's statement is its own (every column of PROPERTY, below);
        // only the by-loan member orders its rows.
        f.variants = {Unordered(), Selected(QStringLiteral("LN"), QStringLiteral("LOANS.LOAN = :LOAN")),
                      Selected(QStringLiteral("SSN"), QStringLiteral("LOANS.SOCIALSECURITY = :SOCIALSECURITY"), Unordered()),
                      Selected(QStringLiteral("BN"), QStringLiteral("UPPER( LOANS.LASTNAME)  =  UPPER( :LASTNAME )"), Unordered())};
        return f;
    }();
    return family;
}

// The base is constructed before the member reference is bound, which is what allows MainQuery()
// to be called here. The reference is another name for that query, not a second one.
TvfVIEW03::TvfVIEW03(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                     QWidget* parent)
    : TvfRecordView(Family(), suffix, app, dm, vars,
                    records::VehicleLookups(), parent),
      dbPROPERTYDBQUERY(MainQuery()) {
    // Every vehicle: the borrower's names are lookups by LOAN, as in the join's members.
    if (Variant().suffix.isEmpty()) dbPROPERTYDBQUERY.SetSQL(QStringLiteral("SELECT *\nFROM PROPERTY"));
    records::AddLoanNameFields(dbPROPERTYDBQUERY, true, [this](db::DataSet& d) { dbPROPERTYDBQUERYCalcFields(d); });
    sheet::AddLines(qbDetail, records::VehicleLines());
    qbDetail.height = DesignPixels(336);
    // Comes last, when the detail band already holds its lines and has its height.
    reports::FitColumns(qrAnyReport);
}

void TvfVIEW03::dbPROPERTYDBQUERYCalcFields(db::DataSet& DataSet) {
    records::SetLoanNameFields(DataSet, true);
}
