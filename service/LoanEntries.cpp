/*
 * Holds the entries of the loan forms as one table of rows and builds either the add form or the
 * edit form from it. MakeEntries puts the table together with the small helpers above it, and
 * LoanEntries keeps the single copy. BuildLoanEntries takes the rows meant for the form, adapts a
 * copy of each to the program's texts through AsShownBy and lays out labels and boxes in table
 * order. OpenLoanTables opens the loan table and the code tables that the rows name.
 */
#include "service/LoanEntries.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/forms/LabelledRows.h"
#include "shared/LoanData.h"

namespace loanrecord {

namespace {

const QString kDate = QStringLiteral("(mm/dd/yyyy)");
const QString kMonths = QStringLiteral("(months)");
const QString kDashes = QStringLiteral("(include dashes)");
const QString kMoney = QStringLiteral("0.00");

using entry::EntryKind;

// The base of the other row helpers. The component name serves both forms, but maxLength goes to
// the add form only; the editor's limit keeps its default until DateBox, OnEditor or AsShownBy
// sets it. addBoxes and addLengths run in parallel, one length for each box, so a row given a
// second box needs a second length.
LoanEntry Box(const char* component, const char* label, const char* column, int maxLength = 0,
              QString initial = {}, QString hint = {}) {
    LoanEntry e;
    e.addBoxes = {QString::fromLatin1(component)};
    e.editBox = e.addBoxes.front();
    e.label = QString::fromLatin1(label);
    e.column = QString::fromLatin1(column);
    e.addLengths = {maxLength};
    e.start = entry::Start::Text;
    e.startText = std::move(initial);
    e.hint = std::move(hint);
    return e;
}

// Ten characters hold mm/dd/yyyy: 2 + 1 + 2 + 1 + 4. The limit is set a second time for the editor
// because Box passes it to the add form only. The start text is empty, so no date is suggested.
LoanEntry DateBox(const char* component, const char* label, const char* column) {
    LoanEntry e = Box(component, label, column, 10, {}, kDate);
    e.editMaxLength = 10;
    return e;
}

// Starts at 0.00 unless the row gives another text, as the two rate caps do with "0". No length is
// passed on.
LoanEntry Amount(const char* component, const char* label, const char* column, QString initial = kMoney) {
    return Box(component, label, column, 0, std::move(initial));
}

// A row for a code with a list of descriptions beside it. column is the loan's own column, while
// table, key and shown say where the codes and their descriptions are found. lookup names the
// description field apart from shown, because two rows can use the same table: State and Employer
// State both show STATENAME from STATES, but their lookup fields are STATENAME and
// EMPLOYERSTATENAME. Both forms use the same list name, and the code box is marked read-only for
// the editor.
LoanEntry Code(const char* component, const char* label, const char* column, const char* list,
               const char* table, const char* key, const char* shown, const char* lookup,
               QString initial, bool preset = true) {
    LoanEntry e = Box(component, label, column, 0, std::move(initial));
    e.kind = EntryKind::Code;
    e.addList = QString::fromLatin1(list);
    e.editList = e.addList;
    e.codeTable = QString::fromLatin1(table);
    e.codeColumn = QString::fromLatin1(key);
    e.descriptionColumn = QString::fromLatin1(shown);
    e.lookupField = QString::fromLatin1(lookup);
    e.presetList = preset;
    e.editReadOnly = true;
    return e;
}

// A row with a fixed set of items, kept in the row itself and not read from a table. The start
// text has to match an item exactly to preselect it, as the rows below do.
LoanEntry Choice(const char* component, const char* label, const char* column, QStringList items,
                 QString initial, int maxLength = 0) {
    LoanEntry e = Box(component, label, column, maxLength, std::move(initial));
    e.kind = EntryKind::Choice;
    e.items = std::move(items);
    return e;
}

// Stores the letter itself, so one character is enough. The caller picks the start value: "Y" for
// statements, "N" for the other indicators.
LoanEntry YesNo(const char* component, const char* label, const char* column, const char* initial) {
    return Choice(component, label, column, {"Y", "N"}, QString::fromLatin1(initial), 1);
}

// A line of text without a column, shown on the add form only. BuildLoanEntries handles it before
// any boxes are made, so the component name ends up as the name of the label.
LoanEntry Heading(const char* component, const char* label) {
    LoanEntry e = Box(component, label, "");
    e.kind = EntryKind::Heading;
    e.variants = entry::AddVariant;
    return e;
}

// Limits a row to one of the two forms. It is used in pairs where the forms differ: the zip code
// is two boxes when adding and a single bound one when editing. The row is taken and returned by
// value, so the helpers can be nested.
LoanEntry Only(LoanEntry e, entry::EntryVariant form) {
    e.variants = form;
    return e;
}

// Gives the editor a label or length of its own; a null label or a length of 0 leaves that part as
// it was. The tax ID passes nullptr and 11, so it keeps its label and takes 12 characters on the
// add form but 11 on the editor.
LoanEntry OnEditor(LoanEntry e, const char* label, int maxLength = 0) {
    if (label) e.editLabel = QString::fromLatin1(label);
    if (maxLength) e.editMaxLength = maxLength;
    return e;
}

// Stops at 28, the last day that every month has, so a billing day exists in February too. The
// numbers are not padded, which lets the start text "1" match the first item.
QStringList BillingDays() {
    QStringList days;
    for (int day = 1; day <= 28; ++day) days << QString::number(day);
    return days;
}

// The order of the rows is the order on the screen. A row with an empty label goes on the line of
// the row before it, so Middle Initial has to stay right after First Name, and the first row needs
// a label. A component name may occur twice, as deZipCode does, as long as the two rows belong to
// different forms.
std::vector<LoanEntry> MakeEntries() {
    // Start codes for rows that suggest no choice. They consist of spaces, six for the IDs,
    // company and branch and two for states and the two reporting conditions, and are not the same
    // value as an empty string.
    const QString none6(6, QLatin1Char(' '));
    const QString none2(2, QLatin1Char(' '));
    // On the add form the parts of zip codes and of the home and work phones have no column, since
    // each box holds just a piece of the value: 5 + 4 digits for a zip, 3 + 3 + 4 for a phone. The
    // edit form has one box with the column instead. The late-charge type is chosen by description
    // when adding and by its code, P or F, when editing. The first due date is tied to
    // CURRENTDUEDATE when adding and to FIRSTPAYMENTDUEDATE when editing.
    return {
        [] { LoanEntry e = Box("deLoan", "Loan", "LOAN", 10); e.editReadOnly = true; return e; }(),
        OnEditor(Box("deSocialSecurity", "SSN or Tax ID", "SOCIALSECURITY", 12, {}, kDashes), nullptr, 11),
        Box("deFirstName", "First Name/Middle", "FIRSTNAME", 15),
        Box("deMiddleInitl", "", "MIDDLEINITL", 2),
        Box("deLastName", "Last Name", "LASTNAME", 20),
        OnEditor(Box("deSpouseSSN", "Spouse SSN", "SPOUSESSN", 12, {}, kDashes), nullptr, 11),
        Box("deSpouseFirstName", "Spouse First Name", "SPOUSEFIRSTNAME", 15),
        Box("deSpouseMI", "", "SPOUSEMI", 2),
        Box("deSpouseLastName", "Spouse Last Name", "SPOUSELASTNAME", 20),
        Box("deAddressLine1", "Address Line 1", "ADDRESSLINE1", 35),
        Box("deAddressLine2", "Address Line 2", "ADDRESSLINE2", 35),
        Box("deCity", "City", "CITY", 20),
        Code("deState", "State", "STATE", "dcStateName", "STATES", "STATE", "STATENAME", "STATENAME", none2),
        Only(Box("deZipCode", "Zip Code", "", 5), entry::AddVariant),
        Only(Box("deZipExtension", "", "", 4), entry::AddVariant),
        Only(Box("deZipCode", "Zip Code", "ZIPCODE"), entry::EditVariant),
        Code("deCountryCode", "Country", "COUNTRYCODE", "dcCountryName", "COUNTRYS", "COUNTRYCODE",
             "COUNTRYNAME", "COUNTRYNAME", "US"),
        Only(Box("deHomeAreaCode", "Home Phone", "", 3), entry::AddVariant),
        Only(Box("deHomePrefix", "", "", 3), entry::AddVariant),
        Only(Box("deHomePhone", "", "", 4), entry::AddVariant),
        Only(Box("deHomePhone", "Home Phone", "HOMEPHONE"), entry::EditVariant),
        Only(Box("deWorkAreaCode", "Work Phone", "", 3), entry::AddVariant),
        Only(Box("deWorkPrefix", "", "", 3), entry::AddVariant),
        Only(Box("deWorkPhone", "", "", 4), entry::AddVariant),
        Only(Box("deWorkPhone", "Work Phone", "WORKPHONE"), entry::EditVariant),
        Box("deEmail", "Email", "EMAIL", 40),
        Box("deDriversLicense", "Drivers License", "DRIVERSLICENSE", 15),
        Box("deCheckingAccount", "Checking Account", "CHECKINGACCOUNT", 20),
        Box("deBankRoutingNumber", "Bank Routing Number", "BANKROUTINGNUMBER", 10),
        Box("deSavingsAccount", "Savings Account", "SAVINGSACCOUNT", 20),
        Box("deCreditCardNumber", "Credit Card Number", "CREDITCARDNUMBER", 20),
        DateBox("deExpireDate", "Expiration Date", "EXPIREDATE"),
        Box("deEmployerSupervisor", "Employer Supervisor", "EMPLOYERSUPERVISOR", 35),
        Box("deEmployerName", "Employer Name", "EMPLOYERNAME", 35),
        Box("deEmployerAddress1", "Employer Address", "EMPLOYERADDRESS1", 35),
        Box("deEmployerCity", "Employer City", "EMPLOYERCITY", 20),
        Code("deEmployerState", "Employer State", "EMPLOYERSTATE", "dcEmployerStateName", "STATES", "STATE",
             "STATENAME", "EMPLOYERSTATENAME", none2),
        Only(Box("deEmployerZipCode", "Employer Zip Code", "", 5), entry::AddVariant),
        Only(Box("deEmployerZipExtension", "", "", 4), entry::AddVariant),
        Only(Box("deEmployerZipCode", "Employer Zip Code", "EMPLOYERZIPCODE"), entry::EditVariant),
        Box("deEmployerPhone", "Employer Phone", "EMPLOYERPHONE", 13),
        Amount("deNoteAmount", "Note Amount($)", "NOTEAMOUNT$"),
        DateBox("deNoteDate", "Note Date", "NOTEDATE"),
        Amount("deNoteRate", "Note Rate (%)", "NOTERATE"),
        Amount("deAmountFinanced", "Amount Financed ($)", "AMOUNTFINANCED$"),
        Amount("deGrossFees", "Note Discount ($)", "GROSSFEES$"),
        Amount("deNetFees", "GAP Coverage ($)", "NETFEES$"),
        Amount("deBrokerFees", "Broker Fees ($)", "BROKERFEES$"),
        OnEditor(Amount("deManagementFees", "Manage Fees ($)", "MANAGEMENTFEES$"), "Management Fees($)"),
        Amount("dePoints", "Points (%)", "POINTS"),
        Amount("deAPR1", "APR 1 (%)", "APR1"),
        Amount("deAPR2", "APR 2 (%)", "APR2"),
        Amount("deAnnualCap", "Annual Cap (%)", "ANNUALCAP", "0"),
        Amount("deLifeTimeCap", "Lifetime Cap (%)", "LIFETIMECAP", "0"),
        Amount("dePrimeRate", "Prime Rate (%)", "PRIMERATE"),
        Amount("deRateMargin", "Rate Margin (%)", "RATEMARGIN"),
        Box("deMaturityTerm", "Maturity Term", "MATURITYTERM", 3, "0", kMonths),
        Box("deAmortizationTerm", "Amortization Term", "AMORTIZATIONTERM", 3, "0", kMonths),
        Code("deAmortizationCode", "Amortization Code", "AMORTIZATIONCODE", "dcAmortizationDescription",
             "AMORTIZE", "AMORTIZATIONCODE", "AMORTIZATIONDESCRIPTION", "AMORTIZATIONDESCRIPTION", "S"),
        Code("deRateTypeCode", "Rate Type Code", "RATETYPECODE", "dcRateTypeDescription", "RATETYPE",
             "RATETYPECODE", "RATETYPEDESCRIPTION", "RATETYPEDESCRIPTION", "F"),
        Code("deRateIndexCode", "Rate Index Code", "RATEINDEXCODE", "dcRateIndexDescription", "RATEINDEX",
             "RATEINDEXCODE", "RATEINDEXDESCRIPTION", "RATEINDEXDESCRIPTION", "1"),
        Code("deLoanTypeCode", "Loan Type Code", "LOANTYPECODE", "dcLoanTypeDescription", "LOANTYPE",
             "LOANTYPECODE", "LOANTYPEDESCRIPTION", "LOANTYPEDESCRIPTION", "11"),
        Code("deBorrowerTypeCode", "Borrower Type Code", "BORROWERTYPECODE", "dcBorrowerTypeDescription",
             "BORROWERTYPE", "BORROWERTYPECODE", "BORROWERTYPEDESCRIPTION", "BORROWERTYPEDESCRIPTION", "N"),
        Code("deLoanRepID", "Loan Rep ID", "LOANREPID", "dcLoanRepName", "LOANREPS", "LOANREPID", "LASTNAME",
             "LOANREPNAME", none6),
        Code("deBrokerID", "Broker ID", "BROKERID", "dcBrokerName", "BROKERS", "BROKERID", "LASTNAME",
             "BROKERNAME", none6),
        Code("deCompanyCode", "Company Code", "COMPANYCODE", "dcCompanyName", "COMPANYS", "COMPANYCODE",
             "COMPANYNAME", "COMPANYNAME", none6),
        Code("deBranchCode", "Branch Code", "BRANCHCODE", "dcBranchName", "BRANCHS", "BRANCHCODE", "BRANCHNAME",
             "BRANCHNAME", none6),
        Code("deAccountTypeCode", "Account Type", "ACCOUNTTYPECODE", "dcAccountTypeDescription", "ACCOUNTTYPES",
             "ACCOUNTTYPECODE", "ACCOUNTTYPEDESCRIPTION", "ACCOUNTTYPEDESCRIPTION", "02", false),
        OnEditor(DateBox("deBirthDate", "Borrower Birthdate", "BIRTHDATE"), "Birth Date"),
        DateBox("deSpouseBirthDate", "Spouse Birthdate", "SPOUSEBIRTHDATE"),
        Code("dePaymentFrequencyCode", "Payment Frequency Code", "PAYMENTFREQUENCYCODE",
             "dcPaymentFrequencyDescription", "FREQUENCY", "PAYMENTFREQUENCYCODE", "PAYMENTFREQUENCYDESCRIPTION",
             "PAYMENTFREQUENCYDESCRIPTION", "M"),
        Amount("dePaymentAmount", "Payment Amount ($)", "PAYMENTAMOUNT$"),
        Amount("deLateCharge", "Late Charge", "LATECHARGE"),
        Only(Choice("dcLateChargeTypeDescription", "", "", {"Percent of Payment", "Fixed Dollar Amount"},
                    "Percent of Payment"),
             entry::AddVariant),
        Only(Choice("dcLateChargeTypeCode", "Type", "LATECHARGETYPECODE", {"P", "F"}, "P"), entry::EditVariant),
        Box("deGraceDays", "Grace Days", "GRACEDAYS", 0, "0", QStringLiteral("(days)")),
        YesNo("dcPrepayIndicator", "Prepay Indicator (y/n)", "PREPAYINDICATOR", "N"),
        Box("dePrepayTerm", "Prepay Term", "PREPAYTERM", 3, "0", kMonths),
        Box("deNumberLiens", "Number of Liens", "NUMBERLIENS", 2, "0"),
        Amount("deLiensAmount", "Liens Amount ($)", "LIENSAMOUNT$"),
        YesNo("dcStatementIndicator", "Statement Indicator (y/n)", "STATEMENTINDICATOR", "Y"),
        Choice("dcBillingDay", "Billing Day", "BILLINGDAY", BillingDays(), "1"),
        YesNo("dcRefinanceIndicator", "Refinance Indicator (y/n)", "REFINANCEINDICATOR", "N"),
        YesNo("dcForeclosureIndicator", "Foreclousure Indicator (y/n)", "FORECLOSUREINDICATOR", "N"),
        YesNo("dcBankruptcyIndicator", "Bankruptcy Indicator (y/n)", "BANKRUPTCYINDICATOR", "N"),
        Code("deBankStatusCode", "Bank Status Code", "BANKSTATUSCODE", "dcBankStatusDescription", "BANKSTATUS",
             "BANKSTATUSCODE", "BANKSTATUSDESCRIPTION", "BANKSTATUSDESCRIPTION", "000"),
        Code("deAccountStatusCode", "Account Status Code", "ACCOUNTSTATUSCODE", "dcAccountStatusDescription",
             "ACCOUNTSTATUS", "ACCOUNTSTATUSCODE", "ACCOUNTSTATUSDESCRIPTION", "ACCOUNTSTATUSDESCRIPTION", "11",
             false),
        Heading("lbCreditLifeInsurance", "Credit Life Insurance"),
        Amount("dePremiumAmount", "Premium Amount ($)", "PREMIUMAMOUNT$"),
        Amount("deCancellAmount", "Cancel Amount ($)", "CANCELLAMOUNT$"),
        Amount("deCoverageAmount", "Coverage Amount ($)", "COVERAGEAMOUNT$"),
        DateBox("dePolicyDate", "Policy Date", "POLICYDATE"),
        Box("dePolicyTerm", "Policy Term", "POLICYTERM", 3, "0", kMonths),
        Code("dePaymentRatingCode", "Payment Rating Code", "PAYMENTRATINGCODE", "dcPaymentRatingDescription",
             "PAYMENTRATING", "PAYMENTRATINGCODE", "PAYMENTRATINGDESCRIPTION", "PAYMENTRATINGDESCRIPTION", "0",
             false),
        Code("deECOACode", "ECOA Code", "ECOACODE", "dcECOADescription", "ECOA", "ECOACODE", "ECOADESCRIPTION",
             "ECOADESCRIPTION", "1", false),
        Code("deConsumerInformationIndicator", "Consumer Information", "CONSUMERINFORMATIONINDICATOR",
             "dcConsumerInformtionDescription", "CONSUMERINFORMATION", "CONSUMERINFORMATIONINDICATOR",
             "CONSUMERINFORMATIONDESCRIPTION", "CONSUMERINFORMATION", none2, false),
        Code("deComplianceConditionCode", "Compliance Comdition", "COMPLIANCECONDITIONCODE",
             "dcComplianceConditionDescription", "COMPLIANCECONDITION", "COMPLIANCECONDITIONCODE",
             "COMPLIANCECONDITIONDESCRIPTION", "COMPLIANCECONDITION", none2, false),
        Only(DateBox("deCurrentDueDate", "First Payment\nDue Date", "CURRENTDUEDATE"), entry::AddVariant),
        Only(DateBox("deFirstPaymentDueDate", "First Payment\nDue Date", "FIRSTPAYMENTDUEDATE"), entry::EditVariant),
        Only(Amount("deFirstPaymentAmount", "First Payment ($)", "FIRSTPAYMENTAMOUNT"), entry::EditVariant),
        OnEditor(DateBox("deBalloonPaymentDate", "Ballon Payment\nDue Date", "BALLOONPAYMENTDATE"),
                 "Ballon Payment"),
        OnEditor(Amount("deBalloonPaymentAmount", "Balloon Payment ($)", "BALLOONPAYMENTAMOUNT"),
                 "Ballon Payment ($)"),
        Amount("deTaxPaymentAmount", "Tax Payment($)", "TAXPAYMENTAMOUNT"),
        Amount("deInsurancePaymentAmount", "Insurance Payment($)", "INSURANCEPAYMENTAMOUNT"),
        Amount("deOtherPaymentAmount", "Other Payment($)", "OTHERPAYMENTAMOUNT"),
    };
}

// A row as a program's forms show it: its fee labels and the editor's limits.
LoanEntry AsShownBy(LoanEntry e, const LoanFormTexts& texts) {
    // Rows are found by column name, so a renamed column has to be changed here as well. The two
    // fee labels in the table are replaced for every program; neither row has an editor label of
    // its own that would need the same change.
    if (e.column == QLatin1String("GROSSFEES$")) e.label = texts.grossFeesLabel;
    if (e.column == QLatin1String("NETFEES$")) e.label = texts.netFeesLabel;
    // A length of 0 leaves the row's limit alone. Only the borrower's zip code is meant, as
    // EMPLOYERZIPCODE does not match. The zip boxes of the add form have no column and are not
    // touched either. A limit of 10 has room for five digits, a dash and four more digits.
    if (texts.editZipLength && e.column == QLatin1String("ZIPCODE")) e.editMaxLength = texts.editZipLength;
    // Covers the home and work phones of the editor. The add form's phone parts have no column,
    // and the employer's phone is not matched.
    if (texts.editPhoneLength && (e.column == QLatin1String("HOMEPHONE") || e.column == QLatin1String("WORKPHONE")))
        e.editMaxLength = texts.editPhoneLength;
    return e;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. It is constant and shared by both forms and all programs, which is why differences
// between programs are applied to copies.
const std::vector<LoanEntry>& LoanEntries() {
    static const std::vector<LoanEntry> entries = MakeEntries();
    return entries;
}

// The editor lengths are not given here, so they take the defaults of the struct. The values are
// matched by position: the captions of the add and edit forms, then the labels for GROSSFEES$ and
// NETFEES$.
const LoanFormTexts& ServiceLoanForms() {
    static const LoanFormTexts texts{QStringLiteral("Add New Borrower Information"),
                                     QStringLiteral("Modify Existing  Borrower Information"),
                                     QStringLiteral("Note Discount ($)"), QStringLiteral("GAP Coverage ($)")};
    return texts;
}

// The same rows under other captions and fee labels. It also gives the two editor lengths, 10 and
// 13, so AsShownBy sets limits on the zip and phone boxes for this program.
const LoanFormTexts& OrnavelLoanForms() {
    static const LoanFormTexts texts{QStringLiteral("Add New Loan Information"),
                                     QStringLiteral("Modify Existing  Loan Information"),
                                     QStringLiteral("Gross Fees ($)"), QStringLiteral("Net Fees ($)"), 10, 13};
    return texts;
}

// A table that is already open is skipped, so the call can be repeated and does not reopen a table
// in use. Each table named by a Code row is in this list; a new Code row over another table needs
// that table added here.
void OpenLoanTables(TdmLOANS& dm) {
    for (db::Table* table : {&dm.taLOANS, &dm.taBORROWERTYPE, &dm.taSTATES, &dm.taLOANREPS, &dm.taBROKERS,
                             &dm.taCOMPANYS, &dm.taBRANCHS, &dm.taAMORTIZE, &dm.taRATES, &dm.taRATETYPE,
                             &dm.taRATEINDEX, &dm.taLOANTYPE, &dm.taFREQUENCY, &dm.taBANKSTATUS,
                             &dm.taACCOUNTSTATUS, &dm.taACCOUNTTYPES, &dm.taCOMPLIANCECONDITION,
                             &dm.taCONSUMERINFORMATION, &dm.taCOUNTRYS, &dm.taECOA, &dm.taPAYMENTRATING,
                             &dm.taSPECIALCOMMENTS})
        if (!table->Active()) table->Open();
}

// Fills the panel with the rows of one form. The variant decides which rows appear and which box
// name, label and limits they use; texts adds the program's wording. source is handed on to
// MakeEntryBoxes together with the data module.
void BuildLoanEntries(entry::EntryVariant form, QWidget* panel, TdmLOANS& dm, db::DataSource* source,
                      const LoanFormTexts& texts) {
    forms::LabelledRows rows(panel, 3);
    for (const LoanEntry& shown : LoanEntries()) {
        if (!shown.On(form)) continue;
        // A copy is adapted, so the shared table stays as it was for the next form.
        const LoanEntry e = AsShownBy(shown, texts);
        // A heading has no boxes, so it must not reach MakeEntryBoxes.
        if (e.kind == EntryKind::Heading) {
            rows.Add(e.addBoxes.front(), e.label, {});
            continue;
        }
        const std::vector<QWidget*> boxes = entry::MakeEntryBoxes(e, form, panel, dm, source);
        // No label means the boxes continue the line begun by an earlier row. The late-charge type
        // shows both cases: unlabelled on the add form, it stands beside the late charge, while on
        // the editor its label "Type" starts a line of its own.
        if (e.label.isEmpty()) {
            for (QWidget* box : boxes) rows.AddBeside(box);
        } else {
            // The label's name is the box's name with its first two letters replaced: deState
            // gives lbState and dcBillingDay gives lbBillingDay. A box name therefore has to start
            // with a two-letter prefix.
            rows.Add(QStringLiteral("lb") + e.BoxOn(form).mid(2), e.LabelOn(form), boxes, e.hint);
        }
    }
    // Called once, after the last row has been added.
    rows.Finish();
}

} // namespace loanrecord
