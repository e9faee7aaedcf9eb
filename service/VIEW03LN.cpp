#include "service/VIEW03LN.h"

#include "platform/db/Field.h"
#include "shared/NameAddress.h"
#include "shared/RecordSheet.h"

namespace {

const QString kMoney = QStringLiteral("$###,###,##0.00");
const QString kDate = QStringLiteral("MM/DD/YYYY");

sheet::Side Shown(const char* label, const char* field, const QString& mask = {}) {
    return {.label = QString::fromLatin1(label), .field = QString::fromLatin1(field), .mask = mask};
}

const std::vector<sheet::Line>& Lines() {
    static const std::vector<sheet::Line> lines = {
        {Shown("Loan Account:", "LOAN"), Shown("Vehicle Market Value:", "APPRAISEDVALUE$", kMoney)},
        {Shown("Customer Name:", "CUSTOMERNAME"), Shown("Appraiser ID:", "APPRAISERID")},
        {Shown("Vehicle Number:", "PROPERTY"), Shown("Appraiser Name:", "APPRAISERNAME")},
        {Shown("Description:", "PROPERTYDESCRIPTION"), Shown("In House Assessment:", "INHOUSEEVALUATION")},
        {Shown("Vehicle Year:", "COLLATERALYEAR"), Shown("Insurance Company:", "INSURANCECO")},
        {Shown("Vehicle Make:", "COLLATERALMAKE"), Shown("Policy Number:", "POLICYNUMBER")},
        {Shown("Vehicle Model:", "COLLATERALMODEL"), Shown("Property Insurance Date:", "INSURANCEDATE", kDate)},
        {Shown("VIN:", "COLLATERALIDNUMBER"),
         {.label = "Policy Term:", .field = "INSURANCETERM", .unit = "months"}},
        {Shown("Vehicle License:", "COLLATERALLICENSE"), Shown("Policy Expiration Date:", "INSURANCEEXPIRE", kDate)},
        {Shown("Odometer:", "COLLATERALODOMETER"), Shown("DMV Lien Fee:", "LIENFEE", kMoney)},
        {Shown("Vehicle Color:", "COLLATERALCOLOR"), Shown("DMV Registration Fee:", "REGISTRATIONFEE", kMoney)},
        {Shown("Transmission:", "COLLATERALTRANSMISSION"), {}},
        {Shown("Body Style:", "COLLATERALSTYLE"), {}},
        {Shown("Vehicle Address:", "STREET"), {}},
        {Shown(nullptr, "LINE3"), {}},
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
        f.variants = {reports::variants::Selected(QStringLiteral("LN"), QStringLiteral("LOANS.LOAN = :LOAN"))};
        return f;
    }();
    return family;
}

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
    dbPROPERTYDBQUERY.AddCalculatedField(QStringLiteral("CUSTOMERNAME"), db::FieldType::String, 40);
    dbPROPERTYDBQUERY.AddCalculatedField(QStringLiteral("LINE3"), db::FieldType::String, 40);
    dbPROPERTYDBQUERY.OnCalcFields = [this](db::DataSet& d) { dbPROPERTYDBQUERYCalcFields(d); };
    sheet::AddLines(qbDetail, Lines());
    qbDetail.height = DesignPixels(336);
}

void TvfVIEW03::dbPROPERTYDBQUERYCalcFields(db::DataSet& DataSet) {
    const auto column = [&](const char* name) { return DataSet.FieldByName(QLatin1String(name)).AsString(); };
    DataSet.FieldByName(QStringLiteral("CUSTOMERNAME"))
        .SetValue(names::CustomerName(column("FIRSTNAME"), column("MIDDLEINITL"), column("LASTNAME"),
                                      names::NameForm::WithMiddleInitial)
                      .left(40));
    DataSet.FieldByName(QStringLiteral("LINE3"))
        .SetValue(names::CityLine(column("CITY"), column("STATE"), column("ZIPCODE")).left(40));
}
