/*
 * Builds the descriptions from which a loan's coborrowers, vehicles, properties and payment
 * schedules are added and edited. Each Make function starts from Record, then fills in the boxes,
 * the checks and the parameters that have no box; small helpers shape the boxes that recur. The
 * order of the checks matters, since some of them use values that earlier ones have read, such as
 * the loan number or the begin date. Vehicles and properties come from one builder, as both are
 * rows of PROPERTY. The public functions build each table on first use and then hand out the same
 * constant object.
 */
#include "service/LoanRecordTables.h"

#include "shared/LoanData.h"
#include "shared/SelectionVariables.h"
#include "shared/tables/ReferenceDescribe.h"

namespace loanrecord {

using namespace reference;
using namespace reference::describe;
using entry::AtLeast;
using entry::Above;
using entry::Between;

namespace {

const QString kDate = QStringLiteral("(mm/dd/yyyy)");

Box Loan() {
    Box b = Key(Entry("deLoan", "LOAN", "Loan", 10));
    return b;
}

// A box of the editor only (read-only): the record's number, the borrower's name.
Box EditorOnly(QString box, QString field, QString label) {
    Box b = Key(Entry(std::move(box), std::move(field), std::move(label), 0));
    // Keeps the box out of the add form. There the coborrower and property numbers come from a
    // NextNumber check instead, so nobody types them.
    b.variants = entry::EditVariant;
    return b;
}

// A code picker whose editor list is bound to the row's lookup field.
Box Coded(QString box, QString list, QString field, QString label, QString table, QString code,
          QString description, QString lookup, QString start) {
    Box b = Picker(std::move(box), std::move(list), std::move(field), std::move(label), std::move(table),
                   std::move(code), std::move(description), std::move(start));
    // The lookup field is given apart from the description because the two can differ: the
    // appraiser picker lists LASTNAME from its code table, while the editor's list is bound to
    // APPRAISERNAME.
    b.lookupField = std::move(lookup);
    b.editReadOnly = true;
    return b;
}

// The lookup field stays a parameter because one record can hold two states: a coborrower has
// STATENAME for the home address and EMPLOYERSTATENAME for the employer's, both drawn from STATES.
// The code starts as two blanks.
Box StatePicker(QString box, QString list, QString field, QString label, QString lookup) {
    return Coded(std::move(box), std::move(list), std::move(field), std::move(label), "STATES", "STATE", "STATENAME",
                 std::move(lookup), Blanks(2));
}

// The box name is copied, not moved, because the same expression uses it twice and C++ does not
// fix the order in which the arguments are evaluated. The limit of 10 is the length of a full
// mm/dd/yyyy date, such as 03/15/2024, in the add form and the editor alike.
Box DateEntry(QString box, QString field, QString label, QString hint) {
    return EditAs(Hint(Entry(box, std::move(field), std::move(label), 10), std::move(hint)), box, 10);
}

// The loan typed must be a loan; the procedure receives it as LOANS holds it.
Check LoanCheck() { return entry::ExistsIn("LOAN", "Invalid Loan Number", "LOANS", "LOAN"); }

// Fills what the record descriptions have in common; the caller must still set the table, data
// source and procedure members, the boxes and the checks. The tables in OPENS keep the order in
// which they are given.
ReferenceTable Record(QString table, QString caption, QString print, QStringList opens) {
    ReferenceTable t;
    t.table = std::move(table);
    t.caption = std::move(caption);
    t.printCaption = std::move(print);
    t.printButton = QStringLiteral("BitBtn3");
    t.opens = std::move(opens);
    return t;
}

ReferenceTable MakeCoborrowers() {
    ReferenceTable t = Record("COBORROWERS", "Coborrower Information", "Print Coborrower Information",
                              {"COBORROWERS", "LOANS", "STATES", "COUNTRYS", "ACCOUNTSTATUS", "ECOA",
                               "CONSUMERINFORMATION"});
    // These are pointers to members of TdmLOANS, not to objects, so the description can be built
    // without a data module and shared by whichever one it is later applied to.
    t.maintained = &TdmLOANS::taCOBORROWERS;
    t.source = &TdmLOANS::dsCOBORROWERS;
    t.procedure = &TdmLOANS::spLoanCoborrower;
    // Finds the highest number in use for the loan, not the number of rows: with coborrowers 1 and
    // 3 it yields 3. A loan without coborrowers still returns one row, holding NULL. The
    // NextNumber check below refers to the query by this name, so the two must change together.
    t.queries = {{"quCoborrowerNumber",
                  "select MAX( coborrower ) coborrowernumber from coborrowers where loan = :loan"}};
    // Must hold at least three boxes, since the list below takes them by index without checking
    // the size.
    std::vector<Box> names = NameBoxes();
    // The tax number box differs between the forms: the add form takes 12 characters in
    // deSocialSecurity, the editor 11 in deSocialsecurity, with a small s. Eleven is the length of
    // a number written with dashes as 000-00-0000. Box names are plain strings, so the compiler
    // does not notice a difference in case.
    t.boxes = {
        Loan(),
        EditorOnly("deCoborrower", "COBORROWER", "Coborrower Number"),
        EditorOnly("deBorrower", "BORROWER", "Borrower"),
        EditAs(Hint(Entry("deSocialSecurity", "SOCIALSECURITY", "SSN or Tax ID", 12), "( include dashes )"),
               "deSocialsecurity", 11),
        names[0], names[1], names[2],
        Entry("deStreet", "STREET", "Address Line 1", 35),
        Entry("deAddressLine2", "ADDRESSLINE2", "Address Line 2", 35),
        City(),
        StatePicker("deState", "dcStateName", "STATE", "State", "STATENAME"),
        Zip("deZipCode", "deZipExtension", "ZIPCODE"),
        Coded("deCountryCode", "dcCountryName", "COUNTRYCODE", "Country", "COUNTRYS", "COUNTRYCODE", "COUNTRYNAME",
              "COUNTRYNAME", "US"),
        Phone("deHomeAreaCode", "deHomePrefix", "deHomePhone", "HOMEPHONE", "Home Phone", "deHomePhone"),
        Phone("deWorkAreaCode", "deWorkPrefix", "deWorkPhone", "WORKPHONE", "Work Phone", "deWorkPhone"),
        Entry("deEmail", "EMAIL", "Email", 40),
        DateEntry("deBirthDate", "BIRTHDATE", "Birth Date", kDate),
        Entry("deDriversLicense", "DRIVERSLICENSE", "Drivers License", 15),
        Entry("deEmployerName", "EMPLOYERNAME", "Employer Name", 35),
        Entry("deEmployerAddressLine1", "EMPLOYERADDRESSLINE1", "Employer Address", 35),
        Entry("deEmployerCity", "EMPLOYERCITY", "Employer City", 20),
        StatePicker("deEmployerState", "dcEmployerStateName", "EMPLOYERSTATE", "Employer State", "EMPLOYERSTATENAME"),
        [] {
            // The form has two ZIP code rows, so this one's label is replaced to tell them apart.
            // The lambda is called on the spot, which lets a finished box be altered inside the
            // initializer list.
            Box b = Zip("deEmployerZipCode", "deEmployerZipExtension", "EMPLOYERZIPCODE");
            b.label = QStringLiteral("Employer Zip Code");
            return b;
        }(),
        Coded("deAccountStatusCode", "dcAccountStatusDescription", "ACCOUNTSTATUSCODE", "Account Status",
              "ACCOUNTSTATUS", "ACCOUNTSTATUSCODE", "ACCOUNTSTATUSDESCRIPTION", "ACCOUNTSTATUSDESCRIPTION", "11"),
        Coded("deECOACode", "dcECOADescription", "ECOACODE", "ECOA Code", "ECOA", "ECOACODE", "ECOADESCRIPTION",
              "ECOADESCRIPTION", "2"),
        Coded("deConsumerInformationIndicator", "dcConsumerInformationDescription", "CONSUMERINFORMATIONINDICATOR",
              "Consumer Information", "CONSUMERINFORMATION", "CONSUMERINFORMATIONINDICATOR",
              "CONSUMERINFORMATIONDESCRIPTION", "CONSUMERINFORMATIONDESCRIPTION", Blanks(2)),
    };
    t.checks = {
        LoanCheck(),
        entry::NextNumber("COBORROWER", "quCoborrowerNumber", "LOAN"),
        // The number typed becomes the selected tax number, the box's text goes on as typed.
        entry::Worked("SOCIALSECURITY",
                      [](entry::CheckInput& in) {
                          // An empty box, or an input without a selection, leaves SelectedTaxID as
                          // it was. Only the selection's copy is cut to 12 characters; the
                          // returned value keeps its full length.
                          if (!in.value.isEmpty() && in.selection) in.selection->SelectedTaxID = in.value.left(12);
                          return QVariant(in.value);
                      }),
        StateCheck(),
        entry::OptionalDate("BIRTHDATE", "Invalid Birth Date", NoDate(), {Blanks(10)}),
    };
    // Procedure parameters for which the form has no box. Text goes as blanks of the stated width
    // and the expiry date as NoDate(), so none of them is left unset.
    t.fixedParameters = {{"EMPLOYERADDRESSLINE2", Blanks(35)}, {"EMPLOYERPHONE", Blanks(13)},
                         {"EMPLOYERSUPERVISOR", Blanks(35)},   {"ACCOUNTPASSWORD", Blanks(4)},
                         {"ACCOUNTEXPIREDATE", NoDate()}};
    return t;
}

// The collateral kinds of PROPERTY.
enum class CollateralKind { Vehicle, Property };

// The labels the two kinds give the boxes they share, in the order they
// are listed here.
struct CollateralLabels {
    const char* caption;
    const char* print;
    const char* number;
    const char* street;
    const char* city;
    const char* state;
    const char* zip;
    const char* county;
    const char* insuranceCompany;
    const char* insuranceDate;
    const char* insuranceTerm;
    // The unit of the term stands in different places: vehicles put "(months)" in this hint,
    // properties carry it in the label itself.
    const char* insuranceTermHint;
    const char* value;
    const char* inHouse;
};

// Both sets are filled by position and every field is a const char*, so two swapped labels still
// compile, and a label left out shifts the later ones and leaves the last pointer null. A new
// field needs its place in both lists. The sets are static, so the returned reference stays valid.
const CollateralLabels& LabelsOf(CollateralKind kind) {
    static const CollateralLabels vehicle{"Vehicle Information", "Print Vehicle Information", "Vehicle Number",
                                          "Vehicle Address", "Vehicle City", "Vehicle State", "Vehicle Zip Code",
                                          "Vehicle County", "Vehicle Insurance Company", "Insurance Policy Date",
                                          "Insurance Term", "(months)", "Vehicle Market Value ($)",
                                          "In House Assessment (y/n)"};
    static const CollateralLabels property{"Property Information", "Print Property Information", "Property Number",
                                           "Street", "City", "State", "Zip Code", "County", "Insurance Company",
                                           "Insurance Date", "Insurance Term (months)", "",
                                           "Appraised Value ($)", "In House Evaluation (y/n)"};
    return kind == CollateralKind::Vehicle ? vehicle : property;
}

// A code of a code table; an empty box is FILL, which the table must hold too.
Box CollateralCode(QString box, QString list, QString field, QString label, QString table, QString description,
                   QString lookup, int width) {
    // FIELD serves both as the column of PROPERTY and as the code column of the code table, so
    // this helper fits only codes named alike in both. It is copied for that reason; moving it at
    // the first use could empty the second.
    Box b = Coded(std::move(box), std::move(list), field, std::move(label), std::move(table), field,
                  std::move(description), std::move(lookup), Blanks(width));
    return b;
}

// What the kind itself describes: a vehicle's details and DMV fees, or a
// property's codes and details.
std::vector<Box> KindBoxes(CollateralKind kind) {
    // Both kinds write to the same columns under different labels: COLLATERALIDNUMBER is the
    // "Vehicle Identification Number" here and the "Property ID" below. A column that has a box
    // for one kind only must get a value for the other in KindParameters; LIENFEE, for instance,
    // has a box for vehicles and a fixed 0.0 for properties. Moving a box between the kinds means
    // changing both functions.
    if (kind == CollateralKind::Vehicle)
        return {
            Entry("dePropertyDescription", "PROPERTYDESCRIPTION", "Vehicle Description", 35),
            Entry("deCollateralYear", "COLLATERALYEAR", "Vehicle Year", 4),
            Entry("deCollateralMake", "COLLATERALMAKE", "Vehicle Make", 20),
            Entry("deCollateralModel", "COLLATERALMODEL", "Vehicle Model", 20),
            Entry("deCollateralIDNumber", "COLLATERALIDNUMBER", "Vehicle Identification Number", 25),
            Entry("deCollateralLicense", "COLLATERALLICENSE", "Vehicle License ", 12),
            Entry("deCollateralOdometer", "COLLATERALODOMETER", "Vehicle Odometer", 10),
            Entry("deCollateralColor", "COLLATERALCOLOR", "Vehicle Color", 15),
            Entry("deCollateralTransmission", "COLLATERALTRANSMISSION", "Vehicle Transmission", 15),
            Entry("deCollateralStyle", "COLLATERALSTYLE", "Vehicle Body Style", 15),
            Entry("deLienFee", "LIENFEE", "DMV Lien Fee", 0),
            Entry("deRegistrationFee", "REGISTRATIONFEE", "DMV Registration Fee", 0),
        };
    return {
        CollateralCode("dePositionCode", "dcPositionDescription", "POSITIONCODE", "Position Code", "POSITIONS",
                       "POSITIONDESCRIPTION", "POSITIONDESCRIPTION", 1),
        CollateralCode("deCollateralTypeCode", "dcCollateralTypeDescription", "COLLATERALTYPECODE",
                       "Collateral Type Code", "COLLATERALTYPE", "COLLATERALTYPEDESCRIPTION",
                       "COLLATERALTYPEDESCRIPTION", 1),
        CollateralCode("dePropertyStatusCode", "dcPropertyStatusDescription", "PROPERTYSTATUSCODE",
                       "Property Status Code", "PROPSTATUS", "PROPERTYSTATUSDESCRIPTION", "PROPERTYSTATUSDESCRIPTION",
                       1),
        Entry("deCollateralIDNumber", "COLLATERALIDNUMBER", "Property ID", 25),
        Entry("dePropertyDescription", "PROPERTYDESCRIPTION", "Property Description", 35),
        Entry("deCollateralYear", "COLLATERALYEAR", "Property Year", 4),
        Entry("deCollateralMake", "COLLATERALMAKE", "Property Make", 20),
        Entry("deCollateralModel", "COLLATERALMODEL", "Property Model", 20),
        Entry("deCollateralLicense", "COLLATERALLICENSE", "Serial Number", 12),
    };
}

// The kind's own checks, between the county and the insurance date.
std::vector<Check> KindChecks(CollateralKind kind) {
    // The lower bound includes zero, so a vehicle without DMV fees passes with 0, while -1 is
    // refused.
    if (kind == CollateralKind::Vehicle)
        return {entry::NumberIn("LIENFEE", "Invalid Lien Fee", Raises::Amount, AtLeast(0)),
                entry::NumberIn("REGISTRATIONFEE", "Invalid Registration Fee", Raises::Amount, AtLeast(0))};
    // The blank handed to each check is as wide as the one its picker starts with in KindBoxes;
    // the two widths have to stay equal for an untouched box to match.
    return {Code("POSITIONCODE", "Invalid Position Code", Blanks(1)),
            Code("COLLATERALTYPECODE", "Invalid Collateral Type Code", Blanks(1)),
            Code("PROPERTYSTATUSCODE", "Invalid Property Status Code", Blanks(1))};
}

// The LPROPERT parameters no box of the kind fills.
std::vector<std::pair<QString, QVariant>> KindParameters(CollateralKind kind) {
    // The blank after the 8 is part of the value and is passed on with it.
    if (kind == CollateralKind::Vehicle)
        return {{"POSITIONCODE", "1"}, {"COLLATERALTYPECODE", "8 "}, {"PROPERTYSTATUSCODE", " "}};
    // Written as 0.0 so that the variant holds a double; a plain 0 would make it an integer.
    return {{"COLLATERALODOMETER", Blanks(10)}, {"COLLATERALCOLOR", Blanks(15)},
            {"COLLATERALTRANSMISSION", Blanks(15)}, {"COLLATERALSTYLE", Blanks(15)},
            {"LIENFEE", 0.0},
            {"REGISTRATIONFEE", 0.0}};
}

// Assembles the description from parts both kinds share (address, insurance, value) and the kind's
// own boxes, checks and parameters. The tables to open are the same for both, so a vehicle also
// opens POSITIONS, COLLATERALTYPE and PROPSTATUS, though none of its boxes picks from them.
ReferenceTable MakeCollateral(CollateralKind kind) {
    const CollateralLabels& l = LabelsOf(kind);
    ReferenceTable t = Record("PROPERTY", l.caption, l.print,
                              {"PROPERTY", "LOANS", "STATES", "COUNTYS", "POSITIONS", "COLLATERALTYPE", "PROPSTATUS",
                               "APPRAISERS"});
    t.maintained = &TdmLOANS::taPROPERTY;
    t.source = &TdmLOANS::dsPROPERTY;
    t.procedure = &TdmLOANS::spLoanProperty;
    // Vehicles and properties of one loan share a single run of numbers, because the query does
    // not tell the kinds apart: with vehicle 1 and property 2 on a loan it yields 2 for either
    // form.
    t.queries = {{"quPropertyNumber", "select MAX( property )  propertynumber from property where loan = :loan"}};
    std::vector<Box> address = {
        Entry("deStreet", "STREET", l.street, 35),
        Entry("deCity", "CITY", l.city, 20),
        StatePicker("deState", "dcStateName", "STATE", l.state, "STATENAME"),
        [&] {
            Box b = Zip("deZipCode", "deZipExtension", "ZIPCODE");
            b.label = QString::fromLatin1(l.zip);
            return b;
        }(),
        Coded("deCountyCode", "dcCountyName", "COUNTYCODE", l.county, "COUNTYS", "COUNTYCODE", "COUNTYNAME",
              "COUNTYNAME", Blanks(3)),
    };
    // The starting values pass the checks further down: the date is today's and a term of 0 meets
    // the lower limit of 0.
    std::vector<Box> insurance = {
        Entry("deInsuranceCo", "INSURANCECO", l.insuranceCompany, 35),
        Entry("dePolicyNumber", "POLICYNUMBER", "Policy Number", 20),
        StartToday(DateEntry("deInsuranceDate", "INSURANCEDATE", l.insuranceDate, "( mm/dd/yyyy )")),
        StartText(Hint(Entry("deInsuranceTerm", "INSURANCETERM", l.insuranceTerm, 2), l.insuranceTermHint), "0"),
    };
    // The dollar sign belongs to the column name and must be repeated in the check of
    // APPRAISEDVALUE$. "0.00" and "N" are values that their checks accept, so both boxes may be
    // left as they open.
    std::vector<Box> value = {
        StartText(Entry("deAppraisedValue", "APPRAISEDVALUE$", l.value, 0), "0.00"),
        Coded("deAppraiserID", "dcAppraiserName", "APPRAISERID", "Appraiser ID", "APPRAISERS", "APPRAISERID",
              "LASTNAME", "APPRAISERNAME", Blanks(6)),
        Choice("dcInHouseEvaluation", "INHOUSEEVALUATION", l.inHouse, {"Y", "N"}, "N"),
    };
    const std::vector<Box> own = KindBoxes(kind);
    t.boxes = {Loan(), EditorOnly("deBorrowerName", "BORROWER", "Borrower"),
               EditorOnly("deProperty", "PROPERTY", l.number)};
    // A vehicle shows its details first, a property its address.
    const bool vehicle = kind == CollateralKind::Vehicle;
    using Part = const std::vector<Box>*;
    // The parts are visited through pointers so that choosing an order copies no boxes; the
    // vectors are locals that outlive the loop. After the three leading boxes a vehicle runs
    // details, address, insurance, value, and a property runs address, details, insurance, value.
    for (Part part : vehicle ? std::vector<Part>{&own, &address, &insurance, &value}
                             : std::vector<Part>{&address, &own, &insurance, &value})
        t.boxes.insert(t.boxes.end(), part->begin(), part->end());

    t.checks = {LoanCheck(), entry::NextNumber("PROPERTY", "quPropertyNumber", "LOAN"), StateCheck(),
                Code("COUNTYCODE", "Invalid County Code", Blanks(3))};
    // The temporary vector lives until the loop ends, so its checks can be moved out one by one.
    for (Check& check : KindChecks(kind)) t.checks.push_back(std::move(check));
    // The insurance date and term have to be read before INSURANCEEXPIRE, which is worked out from
    // both. The date goes into neither end of the range; only the computed expiry sets the range
    // end.
    const std::vector<Check> rest = {
        DateRead("INSURANCEDATE", "Invalid Insurance Date", DateInto::Neither),
        entry::IntegerIn("INSURANCETERM", "Invalid Insurance Term", Raises::Number, AtLeast(0)),
        // The data module's month arithmetic; the expiry is also left in RangeEndDate.
        entry::Worked("INSURANCEEXPIRE",
                      [](entry::CheckInput& in) {
                          // The expiry has no box of its own. With a term of 12 and the date
                          // 03/15/2024, AddTerm receives 12 and that date, and its result serves
                          // both as the range end and as the parameter's value.
                          in.rangeEnd = TdmLOANS::AddTerm(in.read.at("INSURANCETERM").toInt(),
                                                          in.read.at("INSURANCEDATE").toDate());
                          return QVariant(in.rangeEnd);
                      }),
        entry::NumberIn("APPRAISEDVALUE$", "Invalid Appraised Value", Raises::Amount, AtLeast(0)),
        entry::CodeOrBlank("APPRAISERID", "Invalid Appraiser ID", Blanks(6)),
        OneOf("INHOUSEEVALUATION", "Invalid Inhouse Evaluation Indicator", {"Y", "N"}, {}),
    };
    t.checks.insert(t.checks.end(), rest.begin(), rest.end());
    t.fixedParameters = KindParameters(kind);
    return t;
}

// Takes the ordinary description and lifts the editor's length limit, 0 meaning none, from three
// columns. Names are compared whole, so EMPLOYERZIPCODE is not matched by ZIPCODE and keeps its
// limit, as do the limits of the add form.
ReferenceTable MakeCoborrowersAnyLength() {
    ReferenceTable t = MakeCoborrowers();
    for (Box& b : t.boxes)
        if (b.column == QLatin1String("ZIPCODE") || b.column == QLatin1String("HOMEPHONE") ||
            b.column == QLatin1String("WORKPHONE"))
            b.editMaxLength = 0;
    return t;
}

// Unlike the other records this one has no number query: the phase is typed on the add form.
ReferenceTable MakeSchedules() {
    ReferenceTable t = Record("SCHEDULE", "Payment Schedule Information", "Print Schedules", {"LOANS", "SCHEDULE"});
    t.maintained = &TdmLOANS::taSCHEDULE;
    t.source = &TdmLOANS::dsSCHEDULE;
    t.procedure = &TdmLOANS::spLoanSchedule;
    t.boxes = {
        Loan(),
        EditorOnly("deBorrower", "BORROWER", "Borrower"),
        [] {
            // Typed when the phase is added, then only shown: the editor does not let it be
            // changed.
            Box b = Entry("dePhase", "PHASE", "Schedule Phase", 2);
            b.editReadOnly = true;
            return b;
        }(),
        StartText(Entry("dePaymentAmount", "PAYMENTAMOUNT$", "Payment Amount ($)", 0), "0.00"),
        StartText(Entry("deInterestRate", "INTERESTRATE", "Interest Rate (%)", 0), "0.00"),
        StartToday(DateEntry("deBeginDate", "BEGINDATE", "Begin Date", kDate)),
        StartToday(DateEntry("deEndDate", "ENDDATE", "End Date", kDate)),
    };
    // BEGINDATE must come before ENDDATE, because the end date is compared with the begin date
    // just read. Phases start at 1, as the bound excludes 0, whereas a payment amount of 0 is
    // accepted. The rate is a percentage from 0 to 100, so seven and a half percent is typed as
    // 7.5, not 0.075.
    t.checks = {
        LoanCheck(),
        entry::IntegerIn("PHASE", "Invalid Payment Schedule Phase", Raises::Phase, Above(0)),
        entry::NumberIn("PAYMENTAMOUNT$", "Invalid Payment Amount", Raises::Amount, AtLeast(0)),
        entry::NumberIn("INTERESTRATE", "Invalid Interest Rate", Raises::Amount, Between(0, 100)),
        DateRead("BEGINDATE", "Invalid Begin Date", DateInto::Begin),
        entry::DateNotBeforeBegin("ENDDATE", "Invalid End Date", "End Date must be > Begin Date", DateInto::End),
    };
    return t;
}

} // namespace

// A valid date, unlike a default QDate, so it can be stored and compared; it sorts after any
// ordinary date.
QDate NoDate() { return {9999, 9, 9}; }

// The static is built at the first call, and C++ guarantees that this happens once even if threads
// race for it. Callers share one constant table and may keep the reference.
const ReferenceTable& Coborrowers() {
    static const ReferenceTable table = MakeCoborrowers();
    return table;
}

const ReferenceTable& CoborrowersAnyLength() {
    static const ReferenceTable table = MakeCoborrowersAnyLength();
    return table;
}

const ReferenceTable& Vehicles() {
    static const ReferenceTable table = MakeCollateral(CollateralKind::Vehicle);
    return table;
}

const ReferenceTable& Properties() {
    static const ReferenceTable table = MakeCollateral(CollateralKind::Property);
    return table;
}

const ReferenceTable& Schedules() {
    static const ReferenceTable table = MakeSchedules();
    return table;
}

} // namespace loanrecord
