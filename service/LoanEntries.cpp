#include "service/LoanEntries.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/DBComboBox.h"
#include "shared/LoanData.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace loanrecord {

QString LoanEntry::LabelOn(EntryForm form) const {
    return form == EditForm && !editLabel.isEmpty() ? editLabel : label;
}

int LoanEntry::MaxLengthOn(EntryForm form) const { return form == EditForm ? editMaxLength : maxLength; }

namespace {

const QString kDate = QStringLiteral("(mm/dd/yyyy)");
const QString kMonths = QStringLiteral("(months)");
const QString kDashes = QStringLiteral("(include dashes)");
const QString kMoney = QStringLiteral("0.00");

LoanEntry Box(const char* component, const char* label, const char* column, int maxLength = 0,
              QString initial = {}, QString hint = {}) {
    LoanEntry e;
    e.component = QString::fromLatin1(component);
    e.label = QString::fromLatin1(label);
    e.column = QString::fromLatin1(column);
    e.maxLength = maxLength;
    e.initial = std::move(initial);
    e.hint = std::move(hint);
    return e;
}

LoanEntry DateBox(const char* component, const char* label, const char* column) {
    LoanEntry e = Box(component, label, column, 10, {}, kDate);
    e.editMaxLength = 10;
    return e;
}

LoanEntry Amount(const char* component, const char* label, const char* column, QString initial = kMoney) {
    return Box(component, label, column, 0, std::move(initial));
}

LoanEntry Code(const char* component, const char* label, const char* column, const char* list,
               const char* table, const char* key, const char* shown, const char* lookup,
               QString initial, bool preset = true) {
    LoanEntry e = Box(component, label, column, 0, std::move(initial));
    e.kind = EntryKind::Code;
    e.list = QString::fromLatin1(list);
    e.codeTable = QString::fromLatin1(table);
    e.keyColumn = QString::fromLatin1(key);
    e.listColumn = QString::fromLatin1(shown);
    e.lookupField = QString::fromLatin1(lookup);
    e.presetList = preset;
    e.editReadOnly = true;
    return e;
}

LoanEntry Choice(const char* component, const char* label, const char* column, QStringList items,
                 QString initial, int maxLength = 0) {
    LoanEntry e = Box(component, label, column, maxLength, std::move(initial));
    e.kind = EntryKind::Choice;
    e.items = std::move(items);
    return e;
}

LoanEntry YesNo(const char* component, const char* label, const char* column, const char* initial) {
    return Choice(component, label, column, {"Y", "N"}, QString::fromLatin1(initial), 1);
}

LoanEntry Heading(const char* component, const char* label) {
    LoanEntry e = Box(component, label, "");
    e.kind = EntryKind::Heading;
    e.forms = AddForm;
    return e;
}

LoanEntry Only(LoanEntry e, EntryForm form) {
    e.forms = form;
    return e;
}

LoanEntry OnEditor(LoanEntry e, const char* label, int maxLength = 0) {
    if (label) e.editLabel = QString::fromLatin1(label);
    if (maxLength) e.editMaxLength = maxLength;
    return e;
}

QStringList BillingDays() {
    QStringList days;
    for (int day = 1; day <= 28; ++day) days << QString::number(day);
    return days;
}

std::vector<LoanEntry> MakeEntries() {
    const QString none6(6, QLatin1Char(' '));
    const QString none2(2, QLatin1Char(' '));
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
        Only(Box("deZipCode", "Zip Code", "", 5), AddForm),
        Only(Box("deZipExtension", "", "", 4), AddForm),
        Only(Box("deZipCode", "Zip Code", "ZIPCODE"), EditForm),
        Code("deCountryCode", "Country", "COUNTRYCODE", "dcCountryName", "COUNTRYS", "COUNTRYCODE",
             "COUNTRYNAME", "COUNTRYNAME", "US"),
        Only(Box("deHomeAreaCode", "Home Phone", "", 3), AddForm),
        Only(Box("deHomePrefix", "", "", 3), AddForm),
        Only(Box("deHomePhone", "", "", 4), AddForm),
        Only(Box("deHomePhone", "Home Phone", "HOMEPHONE"), EditForm),
        Only(Box("deWorkAreaCode", "Work Phone", "", 3), AddForm),
        Only(Box("deWorkPrefix", "", "", 3), AddForm),
        Only(Box("deWorkPhone", "", "", 4), AddForm),
        Only(Box("deWorkPhone", "Work Phone", "WORKPHONE"), EditForm),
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
        Only(Box("deEmployerZipCode", "Employer Zip Code", "", 5), AddForm),
        Only(Box("deEmployerZipExtension", "", "", 4), AddForm),
        Only(Box("deEmployerZipCode", "Employer Zip Code", "EMPLOYERZIPCODE"), EditForm),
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
             AddForm),
        Only(Choice("dcLateChargeTypeCode", "Type", "LATECHARGETYPECODE", {"P", "F"}, "P"), EditForm),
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
        Only(DateBox("deCurrentDueDate", "First Payment\nDue Date", "CURRENTDUEDATE"), AddForm),
        Only(DateBox("deFirstPaymentDueDate", "First Payment\nDue Date", "FIRSTPAYMENTDUEDATE"), EditForm),
        Only(Amount("deFirstPaymentAmount", "First Payment ($)", "FIRSTPAYMENTAMOUNT"), EditForm),
        OnEditor(DateBox("deBalloonPaymentDate", "Ballon Payment\nDue Date", "BALLOONPAYMENTDATE"),
                 "Ballon Payment"),
        OnEditor(Amount("deBalloonPaymentAmount", "Balloon Payment ($)", "BALLOONPAYMENTAMOUNT"),
                 "Ballon Payment ($)"),
        Amount("deTaxPaymentAmount", "Tax Payment($)", "TAXPAYMENTAMOUNT"),
        Amount("deInsurancePaymentAmount", "Insurance Payment($)", "INSURANCEPAYMENTAMOUNT"),
        Amount("deOtherPaymentAmount", "Other Payment($)", "OTHERPAYMENTAMOUNT"),
    };
}

db::Table& CodeTable(TdmLOANS& dm, const QString& name) {
    db::Table* table = dm.TableByName(name);
    if (!table) throw std::logic_error("the data module has no table " + name.toStdString());
    return *table;
}

// The boxes of one row on the add form.
std::vector<QWidget*> AddFormBoxes(const LoanEntry& e, QWidget* panel, TdmLOANS& dm) {
    switch (e.kind) {
    case EntryKind::Code: {
        auto* box = new forms::Edit(panel, e.component);
        auto* list = new forms::ComboBox(panel, e.list, forms::ComboStyle::DropDownList);
        new forms::CodePicker(box, list, CodeTable(dm, e.codeTable), e.keyColumn, e.listColumn);
        return {box, list};
    }
    case EntryKind::Choice: {
        auto* choice = new forms::ComboBox(panel, e.component, forms::ComboStyle::DropDown, e.items);
        if (e.maxLength > 0) choice->lineEdit()->setMaxLength(e.maxLength);
        return {choice};
    }
    default:
        return {new forms::Edit(panel, e.component, e.maxLength)};
    }
}

// The boxes of one row on the editor, bound to the loan's row.
std::vector<QWidget*> EditorBoxes(const LoanEntry& e, QWidget* panel, db::DataSource* source) {
    switch (e.kind) {
    case EntryKind::Code: {
        auto* box = new forms::DBEdit(panel, e.component, source, e.column);
        box->SetReadOnly(true);
        auto* list = new forms::DBLookupComboBox(panel, e.list);
        list->SetDataSource(source);
        list->SetDataField(e.lookupField);
        return {box, list};
    }
    case EntryKind::Choice:
        return {new forms::DBComboBox(panel, e.component, e.items, source, e.column)};
    default: {
        auto* box = new forms::DBEdit(panel, e.component, source, e.column);
        if (e.editMaxLength > 0) box->SetMaxLength(e.editMaxLength);
        box->SetReadOnly(e.editReadOnly);
        return {box};
    }
    }
}

} // namespace

const std::vector<LoanEntry>& LoanEntries() {
    static const std::vector<LoanEntry> entries = MakeEntries();
    return entries;
}

void OpenLoanTables(TdmLOANS& dm) {
    for (db::Table* table : {&dm.taLOANS, &dm.taBORROWERTYPE, &dm.taSTATES, &dm.taLOANREPS, &dm.taBROKERS,
                             &dm.taCOMPANYS, &dm.taBRANCHS, &dm.taAMORTIZE, &dm.taRATES, &dm.taRATETYPE,
                             &dm.taRATEINDEX, &dm.taLOANTYPE, &dm.taFREQUENCY, &dm.taBANKSTATUS,
                             &dm.taACCOUNTSTATUS, &dm.taACCOUNTTYPES, &dm.taCOMPLIANCECONDITION,
                             &dm.taCONSUMERINFORMATION, &dm.taCOUNTRYS, &dm.taECOA, &dm.taPAYMENTRATING,
                             &dm.taSPECIALCOMMENTS})
        if (!table->Active()) table->Open();
}

namespace {

// A box as wide as the characters it takes, so its width follows its column's.
void FitToLength(QWidget* box) {
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit || edit->maxLength() <= 0 || edit->maxLength() > 60) return;
    const int digit = edit->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    edit->setFixedWidth(std::clamp(edit->maxLength() * digit + 14, 28, 320));
}

} // namespace

EntryGrid::EntryGrid(QWidget* panel, int columns) : panel_(panel), columns_(columns) {}

void EntryGrid::AddRow(const QString& name, const QString& label, const std::vector<QWidget*>& boxes,
                       const QString& hint) {
    Row row;
    if (!label.isEmpty()) row.label = new forms::Label(panel_, name, label);
    row.boxes = boxes;
    if (!hint.isEmpty()) row.hint = new forms::Label(panel_, name + QStringLiteral("Hint"), hint);
    rows_.push_back(std::move(row));
}

void EntryGrid::AddBeside(QWidget* box) {
    if (rows_.empty()) throw std::logic_error("a box beside no row");
    rows_.back().boxes.push_back(box);
}

void EntryGrid::Finish() {
    auto* grid = new QGridLayout(panel_);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    const int perColumn = (int(rows_.size()) + columns_ - 1) / std::max(columns_, 1);
    for (int i = 0; i < int(rows_.size()); ++i) {
        const Row& row = rows_[size_t(i)];
        const int line = perColumn > 0 ? i % perColumn : 0;
        const int column = (perColumn > 0 ? i / perColumn : 0) * 3;
        if (row.label) grid->addWidget(row.label, line, column);
        auto* boxes = new QHBoxLayout;
        boxes->setSpacing(2);
        for (QWidget* box : row.boxes) {
            FitToLength(box);
            boxes->addWidget(box);
        }
        if (row.hint) boxes->addWidget(row.hint);
        boxes->addStretch();
        grid->addLayout(boxes, line, column + 1, 1, 2);
    }
}

void BuildLoanEntries(EntryForm form, QWidget* panel, TdmLOANS& dm, db::DataSource* source) {
    EntryGrid grid(panel, 3);
    for (const LoanEntry& e : LoanEntries()) {
        if (!(e.forms & form)) continue;
        if (e.kind == EntryKind::Heading) {
            grid.AddRow(e.component, e.label, {});
            continue;
        }
        const std::vector<QWidget*> boxes =
            form == AddForm ? AddFormBoxes(e, panel, dm) : EditorBoxes(e, panel, source);
        if (e.label.isEmpty()) {
            for (QWidget* box : boxes) grid.AddBeside(box);
        } else {
            grid.AddRow(QStringLiteral("lb") + e.component.mid(2), e.LabelOn(form), boxes, e.hint);
        }
    }
    grid.Finish();
}

} // namespace loanrecord

namespace loanrecord {

void EditSelectedLoan(db::Table& loans, forms::DBNavigator& navigator, const QString& selectedLoan) {
    loans.SetFilter(QStringLiteral("LOAN"), selectedLoan);
    if (!loans.Active()) loans.Open();
    loans.FindKey({selectedLoan});
    navigator.BtnClick(forms::NavigateBtn::Edit);
}

void PostAndEditAgain(db::Table& loans) {
    if (loans.State() != db::DataSetState::Insert && loans.State() != db::DataSetState::Edit) loans.Edit();
    loans.Post();
    loans.Edit();
}

void CancelAndEditAgain(forms::DBNavigator& navigator) {
    navigator.BtnClick(forms::NavigateBtn::Cancel);
    navigator.BtnClick(forms::NavigateBtn::Edit);
}

void LeaveSelectedLoan(db::Table& loans) {
    loans.Cancel();
    loans.ClearFilter();
}

} // namespace loanrecord
