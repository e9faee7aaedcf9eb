// The organisation and staff tables, and the appraisers: companies, branches,
// employees, loan representatives, brokers, investors.
#include "shared/tables/ReferenceDescribe.h"
#include "shared/LoanData.h"

namespace reference {

using namespace describe;

namespace {

// Fills in what can be given as plain text. The caller still has to set maintained, source,
// procedure, the boxes, the checks and the listing's header and detail. Unlike a plain code table,
// the list of tables to open is given in full, so it must name the table itself as well as its
// lookups.
ReferenceTable Member(QString table, QString caption, QString print, QStringList opens, QString title) {
    ReferenceTable t;
    t.table = std::move(table);
    t.caption = std::move(caption);
    t.printCaption = std::move(print);
    t.opens = std::move(opens);
    t.listing.title = std::move(title);
    return t;
}

// Adds boxes at the end, keeping their order, which is the order the form lists them in. The
// second vector is taken by value so that a braced list or a helper's result can be passed
// directly and its boxes moved out. The first must not be the same vector passed by a move.
void Append(std::vector<Box>& boxes, std::vector<Box> more) {
    for (Box& b : more) boxes.push_back(std::move(b));
}

// City, state and ZIP code, in the order every address form has them.
std::vector<Box> CityStateZip(int zipWidth = 5) {
    // Returns three boxes. The ZIP code is one of them even though it names two parts, since both
    // belong to the single column ZIPCODE. The width is 5 unless the caller passes another.
    return {City(), State(), Zip("deZipCode", "deZipExtension", "ZIPCODE", zipWidth)};
}

// The three part names are fixed, and just the label and the edit form's box name can be changed.
// A form can use this for one phone number only, as a second would repeat the same part names;
// further numbers call Phone with names of their own.
Box PhoneBoxes(QString label = "Phone", QString editBox = "dePhone") {
    return Phone("deAreaCode", "dePrefix", "dePhone", "PHONE", std::move(label), std::move(editBox));
}

Box BranchPicker() {
    // Starts as six blanks, the full length of a branch code. A form that uses this must also list
    // BRANCHS among the tables it opens, and should add BranchCheck to its checks.
    return Picker("deBranchCode", "dcBranchName", "BRANCHCODE", "Branch Code", "BRANCHS", "BRANCHCODE",
                  "BRANCHNAME", Blanks(6));
}
// Passes the same six blanks that BranchPicker starts with. The two must stay alike, so that an
// untouched picker and the check agree on the value.
Check BranchCheck() { return Code("BRANCHCODE", "Invalid Branch Code", Blanks(6)); }
// Shared by the branch and investor tables, whose COMPANYCODE refers to the company table. The
// company table itself tests that column with Duplicate instead, since there the code is the key.
Check CompanyCheck() { return Code("COMPANYCODE", "Invalid Company Code", Blanks(6)); }

// Hire date (today) and end date (empty) of the employee and loan rep forms.
std::vector<Box> StaffDates(QString hint, int width) {
    // The hint and width differ between the callers: employees pass 13 and loan representatives
    // 10. The edit form gets 10 for both, whatever width is passed.
    return {EditAs(StartToday(Hint(Entry("deHireDate", "HIREDATE", "Hire Date", width), hint)), "deHireDate", 10),
            EditAs(Hint(Entry("deEndDate", "ENDDATE", "End Date", width), hint), "deEndDate", 10)};
}
std::vector<Check> StaffDateChecks() {
    // The two dates are read into Begin and End, so they form a pair and the hire date comes
    // first. An end date may be left open: no text and ten blanks are the two forms listed as
    // empty, and 09/09/9999 goes with them as the far-off date for someone still employed.
    return {DateRead("HIREDATE", "Invalid Hire Date", DateInto::Begin),
            DateRead("ENDDATE", "Invalid End Date", DateInto::End, "09/09/9999", {QString(), Blanks(10)})};
}

// A name on one line: first name, middle initial and last name side by side.
std::vector<ListingItem> NameLine(int line) {
    // The parts run from 0 to 105, 108 to 126 and 128 to 245. The last edge matches the other
    // left-hand columns that are 245 wide, which keeps the name clear of the address column. The
    // line is a parameter because investors print the name one line lower than the others.
    return {Column(line, 0, "FIRSTNAME", 105), Column(line, 108, "MIDDLEINITL", 18),
            Column(line, 128, "LASTNAME", 117)};
}

// Does for listing items what Append does for boxes. Captions and columns are both ListingItem, so
// one list can mix them.
void AddItems(std::vector<ListingItem>& items, std::vector<ListingItem> more) {
    for (ListingItem& i : more) items.push_back(std::move(i));
}


// The employee and loan rep listings: identifier, name and branch; address; phone and dates.
void StaffListing(Listing& l, QString idCaption, QString idField) {
    // Expects a listing whose title is already set by Member, and leaves that title alone. Header
    // and detail are assigned, not extended, so anything a caller adds to them must come after
    // this call.
    l.header = {Caption(0, kLeft, std::move(idCaption)), Caption(1, kLeft, "Name"), Caption(2, kLeft, "Branch Code"),
                Caption(0, kMiddle, "Address"), Caption(0, kRight, "Phone"), Caption(1, kRight, "Hire Date"),
                Caption(2, kRight, "End Date")};
    l.detail = {Column(0, kLeft, std::move(idField), 100)};
    AddItems(l.detail, NameLine(1));
    AddItems(l.detail, {Column(2, 0, "BRANCHCODE", 48), Column(2, 50, "BRANCHNAME", 195),
                Column(0, kMiddle, "STREET", 260), Column(1, kMiddle, "LINE3", 260),
                Column(0, kRight, "PHONE", 110), Column(1, kRight, "HIREDATE", 110),
                Column(2, kRight, "ENDDATE", 110)});
}

} // namespace

const ReferenceTable& Appraisers() {
    static const ReferenceTable t = [] {
        ReferenceTable a = Member("APPRAISERS", "Appraiser Information Table", "Print All Appraisers",
                                  {"APPRAISERS", "STATES"}, "Appraiser Information Table Listing");
        a.maintained = &TdmLOANS::taAPPRAISERS;
        a.source = &TdmLOANS::dsAPPRAISERS;
        a.procedure = &TdmLOANS::spAppraisers;
        // The key box is assigned first and the rest appended, so the ID leads the form. An
        // assignment further down would throw away the boxes already added.
        a.boxes = {Key(Entry("deAppraiserID", "APPRAISERID", "Appraiser ID", 6))};
        Append(a.boxes, NameBoxes());
        Append(a.boxes, {AddressLine(1, true), AddressLine(2, true)});
        Append(a.boxes, CityStateZip());
        // Two phone numbers stand on this form, so each has its own area code, prefix and number
        // boxes. PhoneBoxes would give both the same names.
        Append(a.boxes, {Phone("deHomeAreaCode", "deHomePrefix", "deHomePhone", "HOMEPHONE", "Home Phone", "deHomePhone"),
                         Phone("deWorkAreaCode", "deWorkPrefix", "deWorkPhone", "WORKPHONE", "Work Phone", "deWorkPhone")});
        // An appraiser has no branch or company, so besides the duplicate test just the state is
        // checked.
        a.checks = {Duplicate("APPRAISERID", "Invalid Appraiser ID Code"), StateCheck()};
        a.listing.header = {Caption(0, kLeft, "Appraiser ID"), Caption(1, kLeft, "Name"), Caption(0, kMiddle, "Address"),
                            Caption(0, kRight, "Home Phone"), Caption(1, kRight, "Work Phone")};
        a.listing.detail = {Column(0, kLeft, "APPRAISERID", 100)};
        AddItems(a.listing.detail, NameLine(1));
        AddItems(a.listing.detail, {Column(0, kMiddle, "ADDRESSLINE1", 260), Column(1, kMiddle, "ADDRESSLINE2", 260),
                                    Column(2, kMiddle, "LINE3", 260), Column(0, kRight, "HOMEPHONE", 110),
                                    Column(2, kRight, "WORKPHONE", 110)});
        return a;
    }();
    return t;
}

const ReferenceTable& Branchs() {
    static const ReferenceTable t = [] {
        // COMPANYS is opened for the company picker and STATES for the state of the address.
        // Dropping either would leave a box without its list.
        ReferenceTable b = Member("BRANCHS", "Branch Information Table", "Print All Branchs",
                                  {"BRANCHS", "COMPANYS", "STATES"}, "Branch Information Table Listing");
        b.maintained = &TdmLOANS::taBRANCHS;
        b.source = &TdmLOANS::dsBRANCHS;
        b.procedure = &TdmLOANS::spBranchs;
        // The company picker starts as six blanks, which is also what CompanyCheck is given.
        b.boxes = {Key(Entry("deBranchCode", "BRANCHCODE", "Branch Code", 6)),
                   Picker("deCompanyCode", "dcCompanyName", "COMPANYCODE", "Company Code", "COMPANYS", "COMPANYCODE",
                          "COMPANYNAME", Blanks(6)),
                   Entry("deBranchName", "BRANCHNAME", "Branch Name", 35), AddressLine(1, true),
                   AddressLine(2, true)};
        Append(b.boxes, CityStateZip());
        b.boxes.push_back(PhoneBoxes());
        // The company is tested before the state, in the order the boxes have on the form.
        b.checks = {Duplicate("BRANCHCODE", "Invalid Branch Code"), CompanyCheck(), StateCheck()};
        b.listing.header = {Caption(0, kLeft, "Branch Code"), Caption(1, kLeft, "Company Code"),
                            Caption(2, kLeft, "Branch Name"), Caption(0, kMiddle, "Address"),
                            Caption(0, kRight, "Phone")};
        b.listing.detail = {Column(0, kLeft, "BRANCHCODE", 100), Column(1, kLeft, "COMPANYCODE", 100),
                            Column(2, kLeft, "BRANCHNAME", 245), Column(0, kMiddle, "ADDRESSLINE1", 260),
                            Column(1, kMiddle, "ADDRESSLINE2", 260), Column(2, kMiddle, "LINE3", 260),
                            Column(0, kRight, "PHONE", 110)};
        return b;
    }();
    return t;
}

const ReferenceTable& Brokers() {
    static const ReferenceTable t = [] {
        ReferenceTable b = Member("BROKERS", "Broker Information Table", "Print All Brokers",
                                  {"BROKERS", "LICENSETYPE", "STATES"}, "Broker Information Table Listing");
        b.maintained = &TdmLOANS::taBROKERS;
        b.source = &TdmLOANS::dsBROKERS;
        b.procedure = &TdmLOANS::spBrokers;
        b.boxes = {Key(Entry("deBrokerID", "BROKERID", "Broker ID", 6))};
        Append(b.boxes, NameBoxes());
        Append(b.boxes, {AddressLine(1, false), AddressLine(2, false)});
        Append(b.boxes, CityStateZip());
        // The license type starts as one blank, the same value its check is given below. The payee
        // is a plain entry and has no check.
        Append(b.boxes, {Entry("deTaxID", "TAXID", "Tax ID", 12),
                         Picker("deLicenseTypeCode", "dcLicenseTypeCodeDescription", "LICENSETYPECODE",
                                "License Type Code", "LICENSETYPE", "LICENSETYPECODE", "LICENSETYPEDESCRIPTION",
                                Blanks(1)),
                         Entry("dePayee", "PAYEE", "Payee", 35), PhoneBoxes()});
        b.checks = {Duplicate("BROKERID", "Invalid Broker Code"),
                    Code("LICENSETYPECODE", "Invalid License Type Code", Blanks(1)), StateCheck()};
        b.listing.header = {Caption(0, kLeft, "Broker ID"), Caption(1, kLeft, "Name"), Caption(2, kLeft, "Tax ID"),
                            Caption(0, kMiddle, "Address"), Caption(0, kRight, "Phone"), Caption(1, kRight, "Payee"),
                            Caption(2, kRight, "License Type Code")};
        b.listing.detail = {Column(0, kLeft, "BROKERID", 100), Column(1, 0, "FIRSTNAME", 105),
                            Column(1, 108, "LASTNAME", 137), Column(2, kLeft, "TAXID", 100),
                            Column(0, kMiddle, "ADDRESSLINE1", 260), Column(1, kMiddle, "ADDRESSLINE2", 260),
                            Column(2, kMiddle, "LINE3", 260), Column(0, kRight, "PHONE", 110),
                            Column(1, kRight, "PAYEE", 200), Column(2, kRight, "LICENSETYPECODE", 15),
                            Column(2, kRight + 18, "LICENSETYPEDESCRIPTION", 180)};
        return b;
    }();
    return t;
}

const ReferenceTable& Companys() {
    static const ReferenceTable t = [] {
        ReferenceTable c = Member("COMPANYS", "Company Information Table", "Print All Companies",
                                  {"COMPANYS", "STATES"}, "Company Information Table Listing");
        c.maintained = &TdmLOANS::taCOMPANYS;
        c.source = &TdmLOANS::dsCOMPANYS;
        c.procedure = &TdmLOANS::spCompanys;
        c.boxes = {Key(Entry("deCompanyCode", "COMPANYCODE", "Company Code", 6)),
                   Entry("deCompanyName", "COMPANYNAME", "Company Name", 35), Entry("deStreet", "STREET", "Street", 35)};
        // Passes 10 where the other tables keep the default ZIP width of 5.
        Append(c.boxes, CityStateZip(10));
        // The four bureau identifiers are plain entries with different lengths, 5 for Experian and
        // 10 for the others. Their columns appear again in the listing loop below, so a renamed
        // column has to be changed there too.
        Append(c.boxes, {PhoneBoxes(), Hint(Entry("deTaxID", "TAXID", "Tax ID", 12), "(include dash)"),
                         Entry("deCCAID", "CCAID", "CCA ID", 10), Entry("deEquifaxID", "EQUIFAXID", "Equifax ID", 10),
                         Entry("deExperianID", "EXPERIANID", "Experian ID", 5),
                         Entry("deTransunionID", "TRANSUNIONID", "Transunion ID", 10),
                         Picker("dePortfolioTypeCode", "dcPortfolioTypeDescription", "PORTFOLIOTYPECODE",
                                "Portfolio Type", "PORTFOLIOTYPES", "PORTFOLIOTYPECODE", "PORTFOLIOTYPEDESCRIPTION", "M"),
                         Entry("deBankName", "BANKNAME", "Bank Name", 23),
                         Entry("deACHDestinationABA", "ACHDESTINATIONABA", "ACH Destination ABA", 10),
                         EditAs(Entry("deACHOriginABA", "ACHORIGINABA", "ACH Origin ABA", 10), "ACHOriginABA")});
        c.checks = {Duplicate("COMPANYCODE", "Invalid Company Code"), StateCheck()};
        // The credit-bureau settings every new company starts with.
        c.fixedParameters = {{"PROGRAMDATE", "01012008"}, {"REVISIONDATE", "01012008"}, {"RECORDFORMAT", "0426"}};
        // This listing needs three groups of columns, so the second and third use fixed positions,
        // 290 and 500, in place of kMiddle and kRight.
        c.listing.header = {Caption(0, kLeft, "Company Code"), Caption(1, kLeft, "Company Name"),
                            Caption(2, kLeft, "Address"), Caption(0, 290, "Phone"), Caption(1, 290, "Tax ID"),
                            Caption(2, 290, "Portfolio Type"), Caption(0, 500, "Credit Report Parameters")};
        c.listing.detail = {Column(0, kLeft, "COMPANYCODE", 100), Column(1, kLeft, "COMPANYNAME", 280),
                            Column(2, kLeft, "STREET", 280), Column(3, kLeft, "LINE3", 280),
                            Column(0, 290, "PHONE", 200), Column(1, 290, "TAXID", 200),
                            Column(2, 290, "PORTFOLIOTYPEDESCRIPTION", 200)};
        // Pairs the printed label with its column. The labels differ from line to line under the
        // one heading "Credit Report Parameters", so they are printed with the record.
        const char* const bureaus[][2] = {{"CCA ID:", "CCAID"}, {"Equifax ID:", "EQUIFAXID"},
                                          {"Experian ID:", "EXPERIANID"}, {"Transunion ID:", "TRANSUNIONID"}};
        for (int line = 0; line < 4; ++line) {
            c.listing.detail.push_back(Caption(line, 500, bureaus[line][0]));
            c.listing.detail.push_back(Column(line, 600, bureaus[line][1], 120));
        }
        return c;
    }();
    return t;
}

const ReferenceTable& Employees() {
    static const ReferenceTable t = [] {
        ReferenceTable e = Member("EMPLOYEES", "Employee Information Table", "Print All Employees",
                                  {"EMPLOYEES", "BRANCHS", "STATES", "SECURITYLEVEL"},
                                  "Employee Information Table Listing");
        e.maintained = &TdmLOANS::taEMPLOYEES;
        e.source = &TdmLOANS::dsEMPLOYEES;
        e.procedure = &TdmLOANS::spEmployees;
        // Built as a separate variable so that its kind can be changed before it goes into the
        // list. The list takes a copy, so setting the kind on this variable afterwards would have
        // no effect on the form.
        Box password = Entry("deEmployeePassword", "EMPLOYEEPASSWORD", "Password", 9);
        password.kind = entry::EntryKind::Password;
        e.boxes = {Key(Entry("deEmployeeID", "EMPLOYEEID", "Employee ID", 10)), password};
        Append(e.boxes, NameBoxes());
        e.boxes.push_back(Entry("deStreet", "STREET", "Street", 35));
        Append(e.boxes, CityStateZip());
        Append(e.boxes, {PhoneBoxes(), BranchPicker()});
        // Both dates come as a block between the branch and the security level, and their checks
        // are likewise added as a block below.
        Append(e.boxes, StaffDates("(mm/dd/yyyy)", 13));
        // The security level starts at "1" and the indicator at "N", and the last two checks carry
        // the same values. The indicator goes by deLoanRepIndicator here and by dcLoanRepIndicator
        // on the edit form.
        Append(e.boxes, {Picker("deSecurityCode", "dcSecurityDescription", "SECURITYCODE", "Security Level",
                                "SECURITYLEVEL", "SECURITYCODE", "SECURITYDESCRIPTION", "1"),
                         EditAs(Hint(Choice("deLoanRepIndicator", "LOANREPINDICATOR", "Loan Rep Indicator",
                                            {"Y", "N"}, "N"),
                                     "( Y/N )"),
                                "dcLoanRepIndicator")});
        // An employee added without a password is an account nobody can log in to.
        entry::EntryCheck passwordTyped{.column = "EMPLOYEEPASSWORD", .message = "Invalid Employee Password",
                                        .passes = [](entry::CheckInput& in) { return !in.value.isEmpty(); }};
        // The ID and password are tested first, then the address and branch. The date, indicator
        // and security checks are pushed afterwards and so come last.
        e.checks = {Duplicate("EMPLOYEEID", "Invalid Employee ID Code"), std::move(passwordTyped), StateCheck(),
                    BranchCheck()};
        // The vector returned by StaffDateChecks lives until the loop ends, so its checks can be
        // moved out one by one. The loop variable is a plain reference because a const one would
        // copy them.
        for (Check& c : StaffDateChecks()) e.checks.push_back(std::move(c));
        e.checks.push_back(OneOf("LOANREPINDICATOR", "Invalid Loan Rep Indicator", {"Y", "N"}, "N"));
        e.checks.push_back(Code("SECURITYCODE", "Invalid Security Code", "1"));
        // No password, security level or loan rep indicator is ever printed.
        StaffListing(e.listing, "Employee ID", "EMPLOYEEID");
        return e;
    }();
    return t;
}

const ReferenceTable& Investors() {
    static const ReferenceTable t = [] {
        ReferenceTable i = Member("INVESTORS", "Investor Information Table", "Print All Investors",
                                  {"INVESTORS", "STATES", "COMPANYS"}, "Investor Information Table Listing");
        i.maintained = &TdmLOANS::taINVESTORS;
        i.source = &TdmLOANS::dsINVESTORS;
        i.procedure = &TdmLOANS::spInvestors;
        // Among the tables defined here, investors alone set this. They are also the ones whose
        // checks open with NotBlank on the key.
        i.okSkipsBlankKey = true;
        i.boxes = {Key(Entry("deInvestorID", "INVESTORID", "Investor ID", 10))};
        Append(i.boxes, NameBoxes());
        Append(i.boxes, {Entry("deCompany", "COMPANY", "Investor Company Name", 35), AddressLine(1, true),
                         AddressLine(2, true)});
        Append(i.boxes, CityStateZip());
        // The fax number has part names of its own because PhoneBoxes already uses the standard
        // ones. EditAs gives the name a box has on the edit form where it differs, as with
        // deCheckPayee and dePayee. The column stays the same on both.
        Append(i.boxes,
               {PhoneBoxes("Phone Number", "dePhoneNumber"),
                Phone("deFaxAreaCode", "deFaxPrefix", "deFax", "FAX", "Fax Number", "deFaxNumber"),
                Entry("deEmail", "EMAIL", "Email", 40), Hint(Entry("deTaxID", "TAXID", "Tax ID", 12), "(include dashes)"),
                EditAs(Entry("deCheckPayee", "CHECKPAYEE", "Distribution Check Payee Name", 35), "dePayee"),
                Picker("deCompanyCode", "dcCompanyName", "COMPANYCODE", "Internal Company Code", "COMPANYS",
                       "COMPANYCODE", "COMPANYNAME", {}),
                Picker("deDistributionTypeCode", "dcDistributionTypeDescription", "DISTRIBUTIONTYPECODE",
                       "Distribution Type Code", "DISTRIBUTIONTYPE", "DISTRIBUTIONTYPECODE",
                       "DISTRIBUTIONTYPEDESCRIPTION", "1"),
                StartText(Hint(Entry("deDistributionInterestRate", "DISTRIBUTIONINTERESTRATE",
                                     "Distribution Interest Rate", 0),
                               "( % )"),
                          " 0.0000"),
                EditAs(Entry("deBankRoutingNumber", "BANKROUTINGNUMBER", "Bank Routing Number", 10), "DBEdit1"),
                EditAs(Entry("deBankAccountNumber", "BANKACCOUNTNUMBER", "Bank Account Number", 20), "DBEdit2")});
        // NotBlank stands before Duplicate, so an empty ID is dealt with before the search for an
        // existing one. Both carry the same message, so the user reads the same text either way.
        i.checks = {NotBlank("INVESTORID", "Invalid Investor ID Code"),
                    Duplicate("INVESTORID", "Invalid Investor ID Code"), StateCheck(), CompanyCheck(),
                    NumberRead("DISTRIBUTIONINTERESTRATE", "Invalid Distribution Interest Rate", Raises::Amount)};
        // The right column stands further left than in the other listings,
        // so a bank account number of its full twenty characters shows whole.
        constexpr double kRightHere = 475;
        // The width is worked out from the two positions so that the address column stops 15 short
        // of the right one. It ends at 460 whatever kMiddle is, and moving kRightHere moves that
        // edge with it. The 260 used in the other listings doesn't take the shifted right column
        // into account.
        constexpr double kMiddleWidth = kRightHere - kMiddle - 15;
        i.listing.header = {Caption(0, kLeft, "Investor ID"), Caption(1, kLeft, "Tax ID"), Caption(2, kLeft, "Name"),
                            Caption(0, kMiddle, "Address"), Caption(0, kRightHere, "Phone Number"),
                            Caption(1, kRightHere, "Fax Number"), Caption(2, kRightHere, "Bank Account")};
        i.listing.detail = {Column(0, kLeft, "INVESTORID", 100), Column(1, kLeft, "TAXID", 100)};
        AddItems(i.listing.detail, NameLine(2));
        AddItems(i.listing.detail,
                 {Column(3, kLeft, "COMPANY", 245), Column(4, kLeft, "CHECKPAYEE", 245),
                  Column(5, kLeft, "DISTRIBUTIONTYPECODE", 15), Column(5, 18, "DISTRIBUTIONTYPEDESCRIPTION", 227),
                  Caption(6, kLeft, "Distribution Interest Rate:"),
                  Column(6, 160, "DISTRIBUTIONINTERESTRATE", 85, "###.0000%"),
                  Column(0, kMiddle, "ADDRESSLINE1", kMiddleWidth), Column(1, kMiddle, "ADDRESSLINE2", kMiddleWidth),
                  Column(2, kMiddle, "LINE3", kMiddleWidth), Column(4, kMiddle, "EMAIL", kMiddleWidth),
                  Column(0, kRightHere, "PHONE", 200), Column(1, kRightHere, "FAX", 200),
                  Column(5, kRightHere, "BANKROUTINGNUMBER", 200), Column(6, kRightHere, "BANKACCOUNTNUMBER", 200)});
        return i;
    }();
    return t;
}

const ReferenceTable& LoanReps() {
    static const ReferenceTable t = [] {
        ReferenceTable l = Member("LOANREPS", "Loan Representatives Information Table", "Print All Loan Reps",
                                  {"LOANREPS", "BRANCHS", "STATES"}, "Loan Representatives Information Table Listing");
        l.maintained = &TdmLOANS::taLOANREPS;
        l.source = &TdmLOANS::dsLOANREPS;
        l.procedure = &TdmLOANS::spLoanReps;
        l.boxes = {Key(Entry("deLoanRepID", "LOANREPID", "Loan Rep ID", 6))};
        Append(l.boxes, NameBoxes());
        l.boxes.push_back(Entry("deStreet", "STREET", "Street", 35));
        Append(l.boxes, CityStateZip());
        Append(l.boxes, {PhoneBoxes(), BranchPicker()});
        // Same two boxes as the employee form, but with a length of 10, exactly that of a date
        // such as 12/31/2024.
        Append(l.boxes, StaffDates("( mm/dd/yyyy )", 10));
        // The branch is checked before the state here, unlike the employee form.
        l.checks = {Duplicate("LOANREPID", "Invalid Loan Rep ID Code"), BranchCheck(), StateCheck()};
        // The date checks go last, after the branch and state, as they do for employees.
        for (Check& c : StaffDateChecks()) l.checks.push_back(std::move(c));
        // Replaces header and detail but keeps the title given to Member. Sharing the layout means
        // a change in StaffListing shows in the employee listing as well.
        StaffListing(l.listing, "Loan Rep ID", "LOANREPID");
        return l;
    }();
    return t;
}

} // namespace reference
