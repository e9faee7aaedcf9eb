// The parameters of LSETUP in calling order, each with where its value comes
// from: a box as typed, a working value of the save, or a fixed value.
#include "shared/SetupDerived.h"

#include "platform/db/Param.h"
#include "platform/db/StoredProc.h"
#include "platform/text/Dates.h"
#include "shared/NameAddress.h"

#include <functional>
#include <stdexcept>

namespace loanrecord {
namespace {

using Source = std::function<QVariant(const NewLoan&)>;

// One row of the parameter table. It holds a function that fetches the value rather than the value
// itself, so a single static table can serve every save.
struct Parameter {
    const char* name;
    // Must hold a callable: invoking an empty std::function throws std::bad_function_call.
    Source value;
};

// The box's text is passed on without trimming or conversion. A component name that is not in the
// loan's boxes gives a null string and no error, so a misspelt name here goes unnoticed. The
// closure keeps only the pointer, which is why the names have to be literals that live as long as
// the table.
Source Box(const char* component) {
    return [component](const NewLoan& l) { return QVariant(l.Box(QString::fromLatin1(component))); };
}

// T is deduced from the field, so the argument keeps the field's own type: a QDate for noteDate, a
// double for noteRate, an int for policyTerm. The field is read when the source is called, not
// when the table is built.
template <class T>
Source Value(T NewLoan::*member) {
    return [member](const NewLoan& l) { return QVariant::fromValue(l.*member); };
}

// Stands in for parameters no entry box supplies. Blanks(4) passes a text of four spaces, which is
// neither null nor empty.
Source Blanks(int count) {
    return [count](const NewLoan&) { return QVariant(QString(count, QLatin1Char(' '))); };
}

// The literal decides the type that is passed: Fixed(0.0) gives a double for the amounts, Fixed(0)
// an int for TIERTWOMONTHS. The value is copied into the closure once and is the same for every
// loan.
Source Fixed(QVariant value) {
    return [value](const NewLoan&) { return value; };
}

// The composers every entry form stores with (NameAddress.h).
Source ZipCode(const char* code, const char* extension) {
    // Two boxes become one argument, joined only when the source is called. The captured values
    // are the pointers to the component names, not the text of the boxes.
    return [=](const NewLoan& l) {
        return QVariant(names::ZipCodeText(l.Box(QString::fromLatin1(code)), l.Box(QString::fromLatin1(extension))));
    };
}

// Three boxes become one argument for the home and work numbers. The employer's phone has a single
// box and goes through Box instead.
Source Phone(const char* area, const char* prefix, const char* number) {
    return [=](const NewLoan& l) {
        return QVariant(names::PhoneText(l.Box(QString::fromLatin1(area)), l.Box(QString::fromLatin1(prefix)),
                                         l.Box(QString::fromLatin1(number))));
    };
}

// Row order matters, because CallLoanSetup assigns by position: a row added, removed or moved here
// needs the same change in the component's parameter list. Names must match it too, apart from
// case, so CANCELLAMOUNT$ keeps its double L.
const std::vector<Parameter>& Parameters() {
    // Built on the first call and reused afterwards; it holds no loan data. Some fields feed two
    // rows: a loan of 36 months at 332.14 passes 332.14 as both PAYMENTAMOUNT$ and
    // SECONDPAYMENTAMOUNT, and 36 as both MATURITYTERM and TIERONEMONTHS, with TIERTWOMONTHS at 0.
    static const std::vector<Parameter> parameters = {
        {"LOAN", Value(&NewLoan::loan)},
        {"SOCIALSECURITY", Box("deSocialSecurity")},
        {"LASTNAME", Box("deLastName")},
        {"FIRSTNAME", Box("deFirstName")},
        {"MIDDLEINITL", Box("deMiddleInitl")},
        {"SPOUSESSN", Box("deSpouseSSN")},
        {"SPOUSELASTNAME", Box("deSpouseLastName")},
        {"SPOUSEFIRSTNAME", Box("deSpouseFirstName")},
        {"SPOUSEMI", Box("deSpouseMI")},
        {"ADDRESSLINE1", Box("deAddressLine1")},
        {"ADDRESSLINE2", Box("deAddressLine2")},
        {"CITY", Box("deCity")},
        {"STATE", Box("deState")},
        {"ZIPCODE", ZipCode("deZipCode", "deZipExtension")},
        {"HOMEPHONE", Phone("deHomeAreaCode", "deHomePrefix", "deHomePhone")},
        {"WORKPHONE", Phone("deWorkAreaCode", "deWorkPrefix", "deWorkPhone")},
        {"EMAIL", Box("deEmail")},
        {"BIRTHDATE", Value(&NewLoan::birthDate)},
        {"CHECKINGACCOUNT", Box("deCheckingAccount")},
        {"BANKROUTINGNUMBER", Box("deBankRoutingNumber")},
        {"SAVINGSACCOUNT", Box("deSavingsAccount")},
        {"CREDITCARDNUMBER", Box("deCreditCardNumber")},
        {"EXPIREDATE", Value(&NewLoan::expireDate)},
        {"DRIVERSLICENSE", Box("deDriversLicense")},
        {"EMPLOYERNAME", Box("deEmployerName")},
        {"EMPLOYERADDRESS1", Box("deEmployerAddress1")},
        {"EMPLOYERADDRESS2", Blanks(35)},
        {"EMPLOYERCITY", Box("deEmployerCity")},
        {"EMPLOYERSTATE", Box("deEmployerState")},
        {"EMPLOYERZIPCODE", ZipCode("deEmployerZipCode", "deEmployerZipExtension")},
        {"EMPLOYERPHONE", Box("deEmployerPhone")},
        {"EMPLOYERSUPERVISOR", Box("deEmployerSupervisor")},
        {"DIRECTDEPOSITAMOUNT", Fixed(0.0)},
        {"ACCOUNTSPAYABLEAMOUNT", Fixed(0.0)},
        {"ACCOUNTSPAYABLENUMBER", Blanks(15)},
        {"OTHERPAIDDESCRIPTION", Blanks(36)},
        {"OTHERPAIDAMOUNT", Fixed(0.0)},
        {"OTHERFEESAMOUNT", Fixed(0.0)},
        {"OTHERFEESDESCRIPTION", Blanks(36)},
        {"BORROWERTYPECODE", Box("deBorrowerTypeCode")},
        {"PREMIUMAMOUNT$", Value(&NewLoan::premiumAmount)},
        {"CANCELLAMOUNT$", Value(&NewLoan::cancelAmount)},
        {"COVERAGEAMOUNT$", Value(&NewLoan::coverageAmount)},
        {"POLICYDATE", Value(&NewLoan::policyDate)},
        {"POLICYTERM", Value(&NewLoan::policyTerm)},
        {"POLICYENDDATE", Value(&NewLoan::policyEndDate)},
        {"NOTEAMOUNT$", Value(&NewLoan::noteAmount)},
        {"NOTEDATE", Value(&NewLoan::noteDate)},
        {"NOTERATE", Value(&NewLoan::noteRate)},
        {"AMOUNTFINANCED$", Value(&NewLoan::amountFinanced)},
        {"GROSSFEES$", Value(&NewLoan::grossFees)},
        {"NETFEES$", Value(&NewLoan::netFees)},
        {"BROKERFEES$", Value(&NewLoan::brokerFees)},
        {"MANAGEMENTFEES$", Value(&NewLoan::managementFees)},
        {"POINTS", Value(&NewLoan::points)},
        {"PRIMERATE", Value(&NewLoan::primeRate)},
        {"RATETYPECODE", Box("deRateTypeCode")},
        {"ANNUALCAP", Value(&NewLoan::annualCap)},
        {"LIFETIMECAP", Value(&NewLoan::lifetimeCap)},
        {"RATEMARGIN", Value(&NewLoan::rateMargin)},
        {"RATEINDEXCODE", Box("deRateIndexCode")},
        {"APR1", Value(&NewLoan::apr1)},
        {"APR2", Value(&NewLoan::apr2)},
        {"LOANTYPECODE", Box("deLoanTypeCode")},
        {"MATURITYTERM", Value(&NewLoan::maturityTerm)},
        {"MATURITYDATE", Value(&NewLoan::maturityDate)},
        {"AMORTIZATIONTERM", Value(&NewLoan::amortizationTerm)},
        {"AMORTIZATIONCODE", Box("deAmortizationCode")},
        {"PAYMENTFREQUENCYCODE", Box("dePaymentFrequencyCode")},
        {"PAYMENTDAY", Value(&NewLoan::paymentDay)},
        {"PAYMENTAMOUNT$", Value(&NewLoan::payment)},
        {"GRACEDAYS", Value(&NewLoan::graceDays)},
        {"LATECHARGE", Value(&NewLoan::lateCharge)},
        {"PREPAYINDICATOR", Box("dcPrepayIndicator")},
        {"PREPAYTERM", Value(&NewLoan::prepayTerm)},
        {"PREPAYDATE", Value(&NewLoan::prepayDate)},
        {"NUMBERLIENS", Value(&NewLoan::numberLiens)},
        {"LIENSAMOUNT$", Value(&NewLoan::liensAmount)},
        {"STATEMENTINDICATOR", Box("dcStatementIndicator")},
        {"REFINANCEINDICATOR", Box("dcRefinanceIndicator")},
        {"LOANREPID", Box("deLoanRepID")},
        {"BROKERID", Box("deBrokerID")},
        {"COMPANYCODE", Box("deCompanyCode")},
        {"BRANCHCODE", Box("deBranchCode")},
        {"FORECLOSUREINDICATOR", Box("dcForeclosureIndicator")},
        {"BANKRUPTCYINDICATOR", Box("dcBankruptcyIndicator")},
        {"BANKSTATUSCODE", Box("deBankStatusCode")},
        {"BALLOONPAYMENTDATE", Value(&NewLoan::balloonPaymentDate)},
        {"CURRENTDUEDATE", Value(&NewLoan::firstPaymentDueDate)},
        {"ACCOUNTSTATUSCODE", Box("deAccountStatusCode")},
        {"ACCOUNTPASSWORD", Blanks(4)},
        {"ACCOUNTEXPIREDATE", Fixed(text::NoDateEntered())},
        {"ACCOUNTTYPECODE", Box("deAccountTypeCode")},
        {"PAYMENTRATINGCODE", Box("dePaymentRatingCode")},
        {"PAYMENTHISTORYPROFILE", Blanks(24)},
        {"SPECIALCOMMENTSCODE", Blanks(2)},
        {"COMPLIANCECONDITIONCODE", Box("deComplianceConditionCode")},
        {"ECOACODE", Box("deECOACode")},
        {"CONSUMERINFORMATIONINDICATOR", Box("deConsumerInformationIndicator")},
        {"SPOUSEBIRTHDATE", Value(&NewLoan::spouseBirthDate)},
        {"COUNTRYCODE", Box("deCountryCode")},
        {"BILLINGDAY", Value(&NewLoan::billingDay)},
        {"LATECHARGETYPECODE", Value(&NewLoan::lateChargeType)},
        {"EMPLOYEEID", Value(&NewLoan::employeeID)},
        {"BALLOONPAYMENTAMOUNT", Value(&NewLoan::balloonPaymentAmount)},
        {"SECONDPAYMENTAMOUNT", Value(&NewLoan::payment)},
        {"TIERONEMONTHS", Value(&NewLoan::maturityTerm)},
        {"TIERTWOMONTHS", Fixed(0)},
        {"TAXPAYMENTAMOUNT", Value(&NewLoan::taxPaymentAmount)},
        {"INSURANCEPAYMENTAMOUNT", Value(&NewLoan::insurancePaymentAmount)},
        {"OTHERPAYMENTAMOUNT", Value(&NewLoan::otherPaymentAmount)},
    };
    return parameters;
}

} // namespace

// Takes a snapshot by running each row's source against the loan. Nothing is derived here, so the
// dates, the payment and APR 1 must already be filled in; DerivePaymentAndApr called later would
// not reach the returned list.
std::vector<SetupArgument> LoanSetupArguments(const NewLoan& loan) {
    std::vector<SetupArgument> arguments;
    arguments.reserve(Parameters().size());
    // Appending in table order makes element i of the result the value for parameter i, which the
    // positional assignment relies on.
    for (const Parameter& p : Parameters()) arguments.push_back({QString::fromLatin1(p.name), p.value(loan)});
    return arguments;
}

// Any mismatch throws std::logic_error before the procedure runs, so no loan is stored from a
// misaligned list. Parameters ahead of the mismatch have already been given their new values by
// then.
void CallLoanSetup(db::StoredProc& spLoanSetup, const NewLoan& loan) {
    const std::vector<SetupArgument> arguments = LoanSetupArguments(loan);
    // Checked before the loop: a shorter component would be indexed past its end, and a longer one
    // would run with its last parameters unset.
    if (spLoanSetup.ParamCount() != int(arguments.size()))
        throw std::logic_error("spLoanSetup does not take the parameters of LSETUP");
    for (int i = 0; i < int(arguments.size()); ++i) {
        db::Param& param = spLoanSetup.Params(i);
        // Equal counts do not prove equal order. Two swapped amounts, such as GROSSFEES$ and
        // NETFEES$, have the same type and would otherwise be stored in each other's place without
        // an error. The position in the message counts from 0, so SOCIALSECURITY is parameter 1.
        if (param.Name().compare(arguments[size_t(i)].name, Qt::CaseInsensitive) != 0)
            throw std::logic_error("spLoanSetup parameter " + std::to_string(i) + " is " +
                                   param.Name().toStdString() + ", not " +
                                   arguments[size_t(i)].name.toStdString());
        param.SetValue(arguments[size_t(i)].value);
    }
    // Reached only once every parameter has matched by name and received its value. A failure of
    // the procedure is not caught here and passes to the caller.
    spLoanSetup.ExecProc();
}

} // namespace loanrecord
