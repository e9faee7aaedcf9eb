/*
 * Defines the property information view in three pieces: the printed lines, the description
 * lookups and the query family. The TvfVIEW03 constructor passes the family and the lookups to its
 * base, then adds the name fields and lines to what the base has built. The pieces meet only
 * through field names given as strings, so a renamed column has to be changed in each piece that
 * uses it.
 */
#include "ornavel/VIEW03LN.h"

#include "platform/db/Field.h"
#include "shared/ColumnFit.h"
#include "service/reports/RecordBlocks.h"

namespace ornavel {

namespace {

const std::vector<sheet::Line>& PropertyViewLines() {
    using records::Coded;
    using records::Mask;
    using records::Shown;
    // Each inner list is one printed line with a left and a right cell, in printing order. LINE3
    // has a null label because it continues the address above it. The list is built once, on the
    // first call, and then shared by reference.
    static const std::vector<sheet::Line> lines = {
        {Shown("Loan Account:", "LOAN"), Shown("Appraised Value:", "APPRAISEDVALUE$", Mask::Money)},
        {Shown("Property Number:", "PROPERTY"), Shown("Appraiser ID:", "APPRAISERID")},
        {Shown("Customer Name:", "CUSTOMERNAME"), Shown("Appraiser Name:", "APPRAISERNAME")},
        {Shown("Address:", "STREET"), Shown("In House Evaluation:", "INHOUSEEVALUATION")},
        {Shown(nullptr, "LINE3"), Shown("Property Insurance Date:", "INSURANCEDATE", Mask::Date)},
        {Coded("County:", "COUNTYCODE", "COUNTYNAME"), Shown("Insurance Company:", "INSURANCECO")},
        {Coded("Loan Position:", "POSITIONCODE", "LOANPOSITIONDESCRIPTION"), Shown("Policy Number:", "POLICYNUMBER")},
        {Coded("Property Status:", "PROPERTYSTATUSCODE", "PROPERTYSTATUSDESCRIPTION"),
         Shown("Policy Term:", "INSURANCETERM", Mask::None, "months")},
        {Coded("Collateral Type:", "COLLATERALTYPECODE", "COLLATERALTYPEDESCRIPTION"),
         Shown("Policy Expiration Date:", "INSURANCEEXPIRE", Mask::Date)},
        {Shown("Property ID:", "COLLATERALIDNUMBER"), Shown("Property Year:", "COLLATERALYEAR")},
        {Shown("Description:", "PROPERTYDESCRIPTION"), Shown("Property Make:", "COLLATERALMAKE")},
        {Shown("Serial Number:", "COLLATERALLICENSE"), Shown("Property Model:", "COLLATERALMODEL")},
    };
    return lines;
}

// Takes a copy of the vehicle lookups and appends the property status and collateral type
// descriptions, which the two Coded cells of those names print. The shared vehicle list itself
// stays unchanged.
std::vector<ViewLookup> PropertyViewLookups() {
    std::vector<ViewLookup> lookups = records::VehicleLookups();
    lookups.insert(lookups.end(),
                   {{"PROPERTYSTATUSDESCRIPTION", 35, "PROPERTYSTATUSCODE", "PROPSTATUS", "PROPERTYSTATUSCODE",
                     "PROPERTYSTATUSDESCRIPTION"},
                    {"COLLATERALTYPEDESCRIPTION", 35, "COLLATERALTYPECODE", "COLLATERALTYPE", "COLLATERALTYPECODE",
                     "COLLATERALTYPEDESCRIPTION"}});
    return lookups;
}

} // namespace

const reports::ReportFamily& TvfVIEW03::Family() {
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("VIEW03");
        f.title = QStringLiteral("Property Information");
        f.queryName = QStringLiteral("dbPROPERTYDBQUERY");
        // LOAN is qualified with LOANS because the joined tables both have that column; the names
        // below become PROPERTY.STREET and so on.
        f.columns = {QStringLiteral("LOANS.LOAN")};
        for (const char* column :
             {"PROPERTY", "STREET", "CITY", "STATE", "ZIPCODE", "COUNTYCODE", "POSITIONCODE", "COLLATERALTYPECODE",
              "PROPERTYSTATUSCODE", "INSURANCEDATE", "INSURANCETERM", "APPRAISEDVALUE$", "APPRAISERID",
              "INHOUSEEVALUATION", "INSURANCEEXPIRE", "PROPERTYDESCRIPTION", "COLLATERALIDNUMBER", "INSURANCECO",
              "POLICYNUMBER", "COLLATERALYEAR", "COLLATERALMAKE", "COLLATERALMODEL", "COLLATERALLICENSE"})
            f.columns << QStringLiteral("PROPERTY.") + QLatin1String(column);
        // An inner join: a loan with two property records gives two rows, and a loan with none
        // gives no row.
        f.from = QStringLiteral("LOANS JOIN PROPERTY ON LOANS.LOAN = PROPERTY.LOAN");
        f.loanColumn = QStringLiteral("LOANS.LOAN");
        f.nameColumns = {QStringLiteral("LOANS.LASTNAME"), QStringLiteral("LOANS.FIRSTNAME")};
        f.rowOrder = {QStringLiteral("PROPERTY.PROPERTY")};
        f.variants = {reports::variants::Selected(QStringLiteral("LN"), QStringLiteral("LOANS.LOAN = :LOAN"))};
        return f;
    }();
    return family;
}

TvfVIEW03::TvfVIEW03(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                     QWidget* parent)
    : TvfRecordView(Family(), suffix, app, dm, vars, PropertyViewLookups(), parent),
      dbPROPERTYDBQUERY(MainQuery()) {
    // The flag here and the one in dbPROPERTYDBQUERYCalcFields must agree, so that the handler
    // sets the fields that were added.
    records::AddLoanNameFields(dbPROPERTYDBQUERY, true, [this](db::DataSet& d) { dbPROPERTYDBQUERYCalcFields(d); });
    sheet::AddLines(qbDetail, PropertyViewLines());
    qbDetail.height = DesignPixels(260);
    reports::FitColumns(qrAnyReport);
}

void TvfVIEW03::dbPROPERTYDBQUERYCalcFields(db::DataSet& DataSet) { records::SetLoanNameFields(DataSet, true); }

} // namespace ornavel
