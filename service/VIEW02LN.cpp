/*
 * Lays out the coborrowers of one loan as a two-column sheet and works out the joined name and
 * address lines itself. Family() describes a query with a single selection, by loan. The
 * constructor hands it to the TvfRecordView base with the code lookups, then declares three
 * calculated fields and the printed lines. For each row dbCOBORROWERDBQUERYCalcFields fills those
 * three fields from the row's own columns.
 */
#include "service/VIEW02LN.h"

#include "platform/db/Field.h"
#include "platform/text/Strings.h"
#include "shared/NameAddress.h"
#include "shared/RecordSheet.h"

namespace {

// Fills the left or right half of a line; a null argument turns into an empty string, which leaves
// out the caption or the second field.
sheet::Side Shown(const char* label, const char* field, const char* second = nullptr) {
    return {.label = QString::fromLatin1(label), .field = QString::fromLatin1(field),
            .second = QString::fromLatin1(second)};
}

// COBORROWERNAME, LINE3 and EMPLOYERADDRESSLINE3 are not columns of the table. They are the
// calculated fields added in the constructor, and a rename has to be made in both places and in
// the calculation.
const std::vector<sheet::Line>& Lines() {
    static const std::vector<sheet::Line> lines = {
        {Shown("Loan Account:", "LOAN"), {}},
        {Shown("Coborrower Number:", "COBORROWER"), {}},
        {Shown("Coborrower Name:", "COBORROWERNAME"), Shown("SSN/Tax ID:", "SOCIALSECURITY")},
        {Shown("Coborrower Address:", "STREET"), Shown("Work Phone:", "WORKPHONE")},
        {Shown(nullptr, "ADDRESSLINE2"), Shown("Home Phone:", "HOMEPHONE")},
        {Shown(nullptr, "LINE3"), Shown("Email:", "EMAIL")},
        {Shown(nullptr, "COUNTRYNAME"), Shown("Birth Date:", "BIRTHDATE")},
        {Shown("Employer Name:", "EMPLOYERNAME"), Shown("Drivers License:", "DRIVERSLICENSE")},
        {Shown("Employer Address:", "EMPLOYERADDRESSLINE1"),
         Shown("Account Status:", "ACCOUNTSTATUSCODE", "ACCOUNTSTATUSDESCRIPTION")},
        {Shown(nullptr, "EMPLOYERADDRESSLINE3"), Shown("ECOA Code:", "ECOACODE", "ECOADESCRIPTION")},
        {{}, Shown("Consumer Information:", "CONSUMERINFORMATIONINDICATOR", "CONSUMERINFORMATIONDESCRIPTION")},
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
        f.rowOrder = {QStringLiteral("COBORROWER")};
        // LN is the only suffix listed, and its rows come in COBORROWER order.
        f.variants = {reports::variants::Selected(QStringLiteral("LN"), QStringLiteral("LOAN = :LOAN"))};
        return f;
    }();
    return family;
}

// The four lookups turn codes into texts, keyed by the row's own code: ECOACODE finds its row in
// ECOA and yields ECOADESCRIPTION.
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
    // The sizes 40, 40 and 45 are the same as the cuts made in dbCOBORROWERDBQUERYCalcFields;
    // change each pair together, or a value may be longer than its field.
    dbCOBORROWERDBQUERY.AddCalculatedField(QStringLiteral("COBORROWERNAME"), db::FieldType::String, 40);
    dbCOBORROWERDBQUERY.AddCalculatedField(QStringLiteral("LINE3"), db::FieldType::String, 40);
    dbCOBORROWERDBQUERY.AddCalculatedField(QStringLiteral("EMPLOYERADDRESSLINE3"), db::FieldType::String, 45);
    dbCOBORROWERDBQUERY.OnCalcFields = [this](db::DataSet& d) { dbCOBORROWERDBQUERYCalcFields(d); };
    sheet::AddLines(qbDetail, Lines());
    // Set by hand for the present lines, whatever height AddLines returns.
    qbDetail.height = DesignPixels(256);
}

void TvfVIEW02::dbCOBORROWERDBQUERYCalcFields(db::DataSet& DataSet) {
    // Reads a column of the current row as text, so the calculation depends on the query selecting
    // all the columns named below, which SELECT * does.
    const auto column = [&](const char* name) { return DataSet.FieldByName(QLatin1String(name)).AsString(); };
    // The parts are trimmed before joining, but both blanks are always put in: ANN, no initial and
    // LEE give eight characters with two blanks in the middle. The cut comes last and so shortens
    // the last name: with a first name of 20 and an initial of 1, 23 places are taken and 17 are
    // left for it.
    DataSet.FieldByName(QStringLiteral("COBORROWERNAME"))
        .SetValue((text::Trim(column("FIRSTNAME")) + QLatin1Char(' ') + text::Trim(column("MIDDLEINITL")) +
                   QLatin1Char(' ') + text::Trim(column("LASTNAME")))
                      .left(40));
    DataSet.FieldByName(QStringLiteral("LINE3"))
        .SetValue(names::CityLine(column("CITY"), column("STATE"), column("ZIPCODE")).left(40));
    // Same build as LINE3 but from the employer's columns, and cut at 45 instead of 40.
    DataSet.FieldByName(QStringLiteral("EMPLOYERADDRESSLINE3"))
        .SetValue(names::CityLine(column("EMPLOYERCITY"), column("EMPLOYERSTATE"), column("EMPLOYERZIPCODE")).left(45));
}
