/*
 * Describes the by-loan vehicle view, lays out its two-sided sheet and computes the two texts that
 * no table holds. A row comes from the join of LOANS and PROPERTY, lookups add names by the codes
 * in that row, and the calculation handler joins the parts into CUSTOMERNAME and LINE3. The sheet
 * lines then pick up values by field name alone, so a name has to agree between Family(), the
 * lookup list, the calculated fields and VehicleLines().
 */
#include "service/VIEW03LN.h"

#include "platform/db/Field.h"
#include "shared/NameAddress.h"
#include "shared/RecordSheet.h"

namespace {

// With this mask 1234.5 reads as $1,234.50 and zero as $0.00.
const QString kVehicleMoney = QStringLiteral("$###,###,##0.00");
const QString kVehicleDate = QStringLiteral("MM/DD/YYYY");

// Covers the common side: a label, a field and perhaps a mask, with the other members left at
// their defaults. A side that needs a unit or a second field is written out in the table instead.
// A null label becomes a null QString, as on the LINE3 row, which continues the address above it
// without a caption.
sheet::Side VehicleSide(const char* label, const char* field, const QString& mask = {}) {
    return {.label = QString::fromLatin1(label), .field = QString::fromLatin1(field), .mask = mask};
}

// Each entry is one printed line, left side then right side, and {} leaves a side empty. The order
// here is the order on the sheet. The table is built once and shared by the forms that use it.
const std::vector<sheet::Line>& VehicleLines() {
    static const std::vector<sheet::Line> lines = {
        {VehicleSide("Loan Account:", "LOAN"), VehicleSide("Vehicle Market Value:", "APPRAISEDVALUE$", kVehicleMoney)},
        {VehicleSide("Customer Name:", "CUSTOMERNAME"), VehicleSide("Appraiser ID:", "APPRAISERID")},
        {VehicleSide("Vehicle Number:", "PROPERTY"), VehicleSide("Appraiser Name:", "APPRAISERNAME")},
        {VehicleSide("Description:", "PROPERTYDESCRIPTION"), VehicleSide("In House Assessment:", "INHOUSEEVALUATION")},
        {VehicleSide("Vehicle Year:", "COLLATERALYEAR"), VehicleSide("Insurance Company:", "INSURANCECO")},
        {VehicleSide("Vehicle Make:", "COLLATERALMAKE"), VehicleSide("Policy Number:", "POLICYNUMBER")},
        {VehicleSide("Vehicle Model:", "COLLATERALMODEL"), VehicleSide("Property Insurance Date:", "INSURANCEDATE", kVehicleDate)},
        {VehicleSide("VIN:", "COLLATERALIDNUMBER"),
         {.label = "Policy Term:", .field = "INSURANCETERM", .unit = "months"}},
        {VehicleSide("Vehicle License:", "COLLATERALLICENSE"), VehicleSide("Policy Expiration Date:", "INSURANCEEXPIRE", kVehicleDate)},
        {VehicleSide("Odometer:", "COLLATERALODOMETER"), VehicleSide("DMV Lien Fee:", "LIENFEE", kVehicleMoney)},
        {VehicleSide("Vehicle Color:", "COLLATERALCOLOR"), VehicleSide("DMV Registration Fee:", "REGISTRATIONFEE", kVehicleMoney)},
        {VehicleSide("Transmission:", "COLLATERALTRANSMISSION"), {}},
        {VehicleSide("Body Style:", "COLLATERALSTYLE"), {}},
        {VehicleSide("Vehicle Address:", "STREET"), {}},
        {VehicleSide(nullptr, "LINE3"), {}},
        {{.label = "County:", .field = "COUNTYCODE", .second = "COUNTYNAME"}, {}},
    };
    return lines;
}

} // namespace

const reports::ReportFamily& TvfVIEW03::Family() {
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("VIEW03");
        f.title = QStringLiteral("Vehicle Information");
        f.queryName = QStringLiteral("dbPROPERTYDBQUERY");
        f.columns = {QStringLiteral("LOANS.LOAN")};
        // The prefix turns APPRAISERID into PROPERTY.APPRAISERID. APPRAISERID, COUNTYCODE and
        // POSITIONCODE must stay in the list even where the sheet shows a name, since the
        // constructor's lookups take their keys from the row.
        for (const char* column :
             {"PROPERTY", "STREET", "CITY", "STATE", "ZIPCODE", "COUNTYCODE", "POSITIONCODE", "COLLATERALTYPECODE",
              "PROPERTYSTATUSCODE", "INSURANCEDATE", "INSURANCETERM", "APPRAISEDVALUE$", "APPRAISERID",
              "INHOUSEEVALUATION", "INSURANCEEXPIRE", "PROPERTYDESCRIPTION", "COLLATERALYEAR", "COLLATERALMAKE",
              "COLLATERALMODEL", "COLLATERALIDNUMBER", "COLLATERALLICENSE", "INSURANCECO", "POLICYNUMBER",
              "COLLATERALODOMETER", "COLLATERALCOLOR", "COLLATERALTRANSMISSION", "COLLATERALSTYLE", "LIENFEE",
              "REGISTRATIONFEE"})
            f.columns << QStringLiteral("PROPERTY.") + QLatin1String(column);
        // An inner join: a loan with three vehicles gives three rows, and a loan with none gives
        // no row at all.
        f.from = QStringLiteral("LOANS JOIN PROPERTY ON LOANS.LOAN = PROPERTY.LOAN");
        f.loanColumn = QStringLiteral("LOANS.LOAN");
        f.nameColumns = {QStringLiteral("LOANS.LASTNAME"), QStringLiteral("LOANS.FIRSTNAME")};
        f.rowOrder = {QStringLiteral("PROPERTY.PROPERTY")};
        f.variants = {reports::variants::Selected(QStringLiteral("LN"), QStringLiteral("LOANS.LOAN = :LOAN"))};
        return f;
    }();
    return family;
}

// A lookup entry gives the new field, its size, the key in the row, then the table, its key and
// the column to fetch. For example, APPRAISERNAME takes the row's APPRAISERID to APPRAISERS and
// brings back LASTNAME, so the sheet shows the appraiser's last name alone.
TvfVIEW03::TvfVIEW03(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                     QWidget* parent)
    : TvfRecordView(Family(), suffix, app, dm, vars,
                    {{"FIRSTNAME", 15, "LOAN", "LOANS", "LOAN", "FIRSTNAME"},
                     {"MIDDLEINITL", 2, "LOAN", "LOANS", "LOAN", "MIDDLEINITL"},
                     {"LASTNAME", 20, "LOAN", "LOANS", "LOAN", "LASTNAME"},
                     {"APPRAISERNAME", 20, "APPRAISERID", "APPRAISERS", "APPRAISERID", "LASTNAME"},
                     {"COUNTYNAME", 35, "COUNTYCODE", "COUNTYS", "COUNTYCODE", "COUNTYNAME"},
                     {"LOANPOSITIONDESCRIPTION", 35, "POSITIONCODE", "POSITIONS", "POSITIONCODE",
                      "POSITIONDESCRIPTION"}},
                    parent),
      dbPROPERTYDBQUERY(MainQuery()) {
    // The size of 40 here and the left(40) in the handler belong together; change them as a pair.
    // Both fields must exist before the handler looks them up by name.
    dbPROPERTYDBQUERY.AddCalculatedField(QStringLiteral("CUSTOMERNAME"), db::FieldType::String, 40);
    dbPROPERTYDBQUERY.AddCalculatedField(QStringLiteral("LINE3"), db::FieldType::String, 40);
    dbPROPERTYDBQUERY.OnCalcFields = [this](db::DataSet& d) { dbPROPERTYDBQUERYCalcFields(d); };
    sheet::AddLines(qbDetail, VehicleLines());
    // The height is fixed and does not follow the table: 336 over the sixteen lines leaves 21 for
    // each, so an added line needs a new figure.
    qbDetail.height = DesignPixels(336);
}

// Works on the current row, whose name parts are lookup results from LOANS and whose address parts
// are the vehicle's own columns in PROPERTY.
void TvfVIEW03::dbPROPERTYDBQUERYCalcFields(db::DataSet& DataSet) {
    const auto column = [&](const char* name) { return DataSet.FieldByName(QLatin1String(name)).AsString(); };
    // The parts may reach 15 + 2 + 20 = 37 characters by their declared sizes, before anything is
    // put between them; the cut keeps the result within the field.
    DataSet.FieldByName(QStringLiteral("CUSTOMERNAME"))
        .SetValue(names::CustomerName(column("FIRSTNAME"), column("MIDDLEINITL"), column("LASTNAME"),
                                      names::NameForm::WithMiddleInitial)
                      .left(40));
    DataSet.FieldByName(QStringLiteral("LINE3"))
        .SetValue(names::CityLine(column("CITY"), column("STATE"), column("ZIPCODE")).left(40));
}
