// The checks of the new loan entry, in the order they run. Each runs only when
// every one before it passed; the first refusal shows its message under
// "Invalid" and ends the save. Text that is no number or date raises the
// row's validation exception. Derived dates follow the check that completes
// their inputs.
#include "service/SETUPADD.h"

#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "shared/ValidationExceptions.h"

#include <vector>

using loanrecord::NewLoan;

namespace {

enum class Rule {
    LoanNumber,        // automatic or typed, see CheckLoanNumber
    Code,              // the code (BLANK when the box is empty) is a key of TABLE, in any case
    OptionalDate,      // read only when neither empty nor a single blank
    Date,              // a date
    NotBeforeNoteDate, // a date, not before the note date
    Amount,            // a number >= 0
    PositiveAmount,    // a number > 0
    Payment,           // > 0, tested only when the payment is not computed
    Count,             // a whole number >= 0
    PositiveCount,     // a whole number > 0
    WholeNumber,       // a whole number, no range
    YesNo,             // exactly "Y" or "N"
};

enum class After { Nothing, PolicyEndDate, MaturityDate, PaymentDay, PrepayDate };

struct CheckRule {
    CheckRule(int number, Rule rule, const char* box, const char* message)
        : number(number), rule(rule), box(box), message(message) {}

    // Where the value read goes.
    CheckRule& Into(double NewLoan::*target) { amount = target; return *this; }
    CheckRule& Into(int NewLoan::*target) { count = target; return *this; }
    CheckRule& Into(QDate NewLoan::*target) { date = target; return *this; }
    // A code rule: the key column of the data module's code table; BLANKS is
    // what an empty box stands for.
    CheckRule& In(const char* codeTable, const char* keyColumn, const char* blanks = nullptr) {
        table = codeTable;
        key = keyColumn;
        blank = blanks;
        return *this;
    }
    // The exception's text when it is not the refusal's (on "Print Loan Documents" only: PRINTTEXT).
    CheckRule& Unreadable(const char* text) { unreadable = text; return *this; }
    CheckRule& UnreadableOnPrint(const char* text) { printUnreadable = text; return *this; }
    CheckRule& Then(After derive) { after = derive; return *this; }

    int number;
    Rule rule;
    const char* box;
    const char* message;  // the refusal, and the exception's text unless said otherwise
    double NewLoan::*amount = nullptr;
    int NewLoan::*count = nullptr;
    QDate NewLoan::*date = nullptr;
    const char* table = nullptr;
    const char* key = nullptr;
    const char* blank = nullptr;
    const char* unreadable = nullptr;
    const char* printUnreadable = nullptr;
    After after = After::Nothing;
};

const std::vector<CheckRule>& CheckRules() {
    using R = Rule;
    using L = NewLoan;
    using C = CheckRule;
    static const char* const kNone = "      ";
    static const std::vector<CheckRule> rules = {
        C(1, R::LoanNumber, "deLoan", "Invalid Loan Number"),
        C(2, R::Code, "deState", "Invalid State Code").In("STATES", "STATE", "  "),
        C(3, R::OptionalDate, "deBirthDate", "Invalid Birth Date").Into(&L::birthDate),
        C(4, R::OptionalDate, "deSpouseBirthDate", "Invalid Spouse Birth Date").Into(&L::spouseBirthDate),
        C(5, R::OptionalDate, "deExpireDate", "Invalid Credit Card Expiration Date").Into(&L::expireDate),
        C(6, R::Code, "deBorrowerTypeCode", "Invalid Borrower Type Code").In("BORROWERTYPE", "BORROWERTYPECODE"),
        C(7, R::Amount, "dePremiumAmount", "Invalid Credit Life Premium Amount").Into(&L::premiumAmount),
        C(8, R::Amount, "deCoverageAmount", "Invalid Credit Life Coverage Amount").Into(&L::coverageAmount),
        C(9, R::Amount, "deCancellAmount", "Invalid Credit Life Cancellation Amount").Into(&L::cancelAmount),
        C(10, R::OptionalDate, "dePolicyDate", "Invalid Credit Life Policy Date").Into(&L::policyDate),
        C(11, R::Count, "dePolicyTerm", "Invalid Policy Term").Into(&L::policyTerm).Then(After::PolicyEndDate),
        C(12, R::PositiveAmount, "deNoteAmount", "Invalid Note Amount").Into(&L::noteAmount),
        C(13, R::Date, "deNoteDate", "Invalid Note Date").Into(&L::noteDate),
        C(14, R::Amount, "deNoteRate", "Invalid Note Rate").Into(&L::noteRate),
        C(15, R::Amount, "deAmountFinanced", "Invalid Amount Financed").Into(&L::amountFinanced),
        C(16, R::Amount, "deGrossFees", "Invalid Gross Fees").Into(&L::grossFees),
        C(17, R::Amount, "deNetFees", "Invalid Net Fees").Into(&L::netFees),
        C(18, R::Amount, "deManagementFees", "Invalid Management Fees").Into(&L::managementFees),
        C(19, R::Amount, "deBrokerFees", "Invalid Broker Fees").Into(&L::brokerFees),
        C(20, R::Amount, "dePoints", "Invalid Points").Into(&L::points),
        C(21, R::Amount, "dePrimeRate", "Invalid Prime Rate").Into(&L::primeRate),
        C(22, R::Code, "deRateTypeCode", "Invalid Rate Type Code").In("RATETYPE", "RATETYPECODE"),
        C(23, R::Amount, "deAnnualCap", "Invalid Annual Cap").Into(&L::annualCap),
        C(24, R::Amount, "deLifeTimeCap", "Invalid Life Time Cap").Into(&L::lifetimeCap),
        C(25, R::Amount, "deRateMargin", "Invalid Rate Margin").Into(&L::rateMargin),
        C(26, R::Code, "deRateIndexCode", "Invalid Rate Index Code").In("RATEINDEX", "RATEINDEXCODE"),
        // APR 1 as typed is tested, then replaced by the computed one.
        C(27, R::Amount, "deAPR1", "Invalid APR1").Into(&L::apr1),
        C(28, R::Amount, "deAPR2", "Invalid APR2").Into(&L::apr2),
        C(29, R::Code, "deLoanTypeCode", "Invalid Loan Type Code").In("LOANTYPE", "LOANTYPECODE"),
        C(30, R::PositiveCount, "deMaturityTerm", "Invalid Maturity Term").Into(&L::maturityTerm)
            .Then(After::MaturityDate),
        C(31, R::Count, "deAmortizationTerm", "Invalid Amortization Term").Into(&L::amortizationTerm),
        C(32, R::Code, "deAmortizationCode", "Invalid Amortization Code").In("AMORTIZE", "AMORTIZATIONCODE"),
        C(33, R::Code, "dePaymentFrequencyCode", "Invalid Payment Frequency Code")
            .In("FREQUENCY", "PAYMENTFREQUENCYCODE")
            .Then(After::PaymentDay),
        C(34, R::Payment, "dePaymentAmount", "Invalid Payment Amount").Into(&L::payment),
        C(35, R::Count, "deGraceDays", "Invalid Grace Days").Into(&L::graceDays),
        C(36, R::Amount, "deLateCharge", "Invalid Late Charge").Into(&L::lateCharge),
        C(37, R::YesNo, "dcPrepayIndicator", "Invalid Prepayment Indicator Code"),
        C(38, R::Count, "dePrepayTerm", "Invalid Prepayment Term").Into(&L::prepayTerm).Then(After::PrepayDate),
        C(39, R::Count, "deNumberLiens", "Invalid Number of Liens").Into(&L::numberLiens),
        C(40, R::Amount, "deLiensAmount", "Invalid Liens Amount").Into(&L::liensAmount),
        C(41, R::YesNo, "dcStatementIndicator", "Invalid Statement Indicator Code"),
        C(42, R::WholeNumber, "dcBillingDay", "Invalid Billing Day").Into(&L::billingDay),
        C(43, R::YesNo, "dcRefinanceIndicator", "Invalid Refinance Indicator Code"),
        C(44, R::Code, "deLoanRepID", "Invalid Loan Rep ID").In("LOANREPS", "LOANREPID", kNone),
        C(45, R::Code, "deBrokerID", "Invalid Broker ID").In("BROKERS", "BROKERID", kNone),
        C(46, R::Code, "deCompanyCode", "Invalid Company Code").In("COMPANYS", "COMPANYCODE", kNone),
        C(47, R::Code, "deBranchCode", "Invalid Branch Code").In("BRANCHS", "BRANCHCODE", kNone),
        C(48, R::YesNo, "dcForeclosureIndicator", "Invalid Foreclosure Indicator"),
        C(49, R::YesNo, "dcBankruptcyIndicator", "Invalid Bankruptcy Indicator"),
        C(50, R::Code, "deBankStatusCode", "Invalid Bank Status Code").In("BANKSTATUS", "BANKSTATUSCODE", "000"),
        C(51, R::OptionalDate, "deBalloonPaymentDate", "Invalid Balloon Payment Date").Into(&L::balloonPaymentDate),
        C(52, R::Amount, "deBalloonPaymentAmount", "Invalid Balloon Payment Amount")
            .Into(&L::balloonPaymentAmount)
            .UnreadableOnPrint("Invalid BalloonPaymentAmount"),
        C(53, R::Amount, "deTaxPaymentAmount", "Invalid Tax Payment Amount").Into(&L::taxPaymentAmount),
        C(54, R::Amount, "deInsurancePaymentAmount", "Invalid Insurance Payment Amount")
            .Into(&L::insurancePaymentAmount),
        C(55, R::Amount, "deOtherPaymentAmount", "Invalid Other Payment Amount").Into(&L::otherPaymentAmount),
        C(56, R::NotBeforeNoteDate, "deCurrentDueDate", "Invalid First Payment Date less than Note Date")
            .Into(&L::firstPaymentDueDate)
            .Unreadable("Invalid First Payment Due Date"),
    };
    return rules;
}

void Derive(After after, NewLoan& loan) {
    switch (after) {
    case After::PolicyEndDate: loan.policyEndDate = loanrecord::TermEnd(loan.policyTerm, loan.policyDate); break;
    case After::MaturityDate: loan.maturityDate = loanrecord::TermEnd(loan.maturityTerm, loan.noteDate); break;
    case After::PaymentDay: loan.paymentDay = loan.noteDate.day(); break;
    case After::PrepayDate: loan.prepayDate = loanrecord::TermEnd(loan.prepayTerm, loan.noteDate); break;
    case After::Nothing: break;
    }
}

} // namespace

bool TfmSETUPADD::RunChecks(NewLoan& loan, bool print) {
    for (const CheckRule& r : CheckRules()) {
        const QString box = QString::fromLatin1(r.box);
        const QString typed = loan.Box(box);
        const QString unreadable = QString::fromLatin1(print && r.printUnreadable ? r.printUnreadable
                                                       : r.unreadable           ? r.unreadable
                                                                                : r.message);
        const auto date = [&] { return ConvertOrRaise<EInvalidDate>(unreadable, [&] { return text::StrToDate(typed); }); };
        const auto amount = [&] {
            return loan.*r.amount = ConvertOrRaise<EInvalidAmount>(unreadable, [&] { return text::StrToFloat(typed); });
        };
        const auto count = [&] {
            return loan.*r.count = ConvertOrRaise<EInvalidNumber>(unreadable, [&] { return text::StrToInt(typed); });
        };
        bool passed = true;
        switch (r.rule) {
        case Rule::LoanNumber:
            if (!CheckLoanNumber(loan)) return false;
            break;
        case Rule::Code: {
            const QString code = typed.isEmpty() && r.blank ? QString::fromLatin1(r.blank) : typed;
            loan.boxes.insert(box, code);  // what is tested is what is stored
            passed = CodeExists(QString::fromLatin1(r.table), QString::fromLatin1(r.key), code);
            break;
        }
        case Rule::OptionalDate:
            if (!typed.isEmpty() && typed != QLatin1String(" ")) loan.*r.date = date();
            break;
        case Rule::Date: loan.*r.date = date(); break;
        case Rule::NotBeforeNoteDate: passed = (loan.*r.date = date()) >= loan.noteDate; break;
        case Rule::Amount: passed = amount() >= 0; break;
        case Rule::PositiveAmount: passed = amount() > 0; break;
        case Rule::Payment:
            if (!loanrecord::PaymentIsComputed(loan.amortizationTerm, loan.Box(QStringLiteral("deLoanTypeCode"))))
                passed = amount() > 0;
            break;
        case Rule::Count: passed = count() >= 0; break;
        case Rule::PositiveCount: passed = count() > 0; break;
        case Rule::WholeNumber: count(); break;
        case Rule::YesNo: passed = typed == QLatin1String("Y") || typed == QLatin1String("N"); break;
        }
        if (!passed) {
            Refuse(QString::fromLatin1(r.message));
            return false;
        }
        Derive(r.after, loan);
    }
    return true;
}
