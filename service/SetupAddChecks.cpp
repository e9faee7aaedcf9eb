// The checks of the new loan entry, in the order they run. Each runs only when
// every one before it passed; the first refusal shows its message under
// "Invalid" and ends the save. Text that is no number or date raises the
// row's validation exception. Derived dates follow the check that completes
// their inputs. The checks are the entry descriptions' own check functions
// (shared/EntryDescription.h), each with where its value goes in the save.
#include "service/SETUPADD.h"

#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "shared/EntryDescription.h"
#include "shared/ValidationExceptions.h"

#include <functional>
#include <vector>

using loanrecord::NewLoan;

namespace {

using Derived = std::function<void(NewLoan&)>;

// One check of the save: the check function on its box, where the value read
// goes, and what is worked out once it passed.
struct LoanCheck {
    entry::EntryCheck check;
    entry::EntryDescription entry;  // the code table of a code check
    std::function<void(NewLoan&, const QVariant&)> into;
    Derived after;

    template <class T>
    LoanCheck& Into(T NewLoan::*target) {
        into = [target](NewLoan& loan, const QVariant& value) {
            // An optional date left out keeps the save's own value.
            if constexpr (std::is_same_v<T, QDate>) {
                if (!value.toDate().isValid()) return;
            }
            loan.*target = value.value<T>();
        };
        return *this;
    }
    LoanCheck& Then(Derived derive) {
        after = std::move(derive);
        return *this;
    }
};

LoanCheck Check(entry::EntryCheck check) { return {.check = std::move(check)}; }

// The code (BLANKS when the box is empty) must be a key of TABLE, in any case.
LoanCheck CodeCheck(const char* box, const char* message, const char* table, const char* key,
                    const char* blanks = nullptr) {
    LoanCheck c = Check(blanks ? entry::Code(box, message, QString::fromLatin1(blanks)) : entry::Code(box, message));
    c.entry.codeTable = QString::fromLatin1(table);
    c.entry.codeColumn = QString::fromLatin1(key);
    return c;
}

// Read only when neither empty nor a single blank.
LoanCheck OptionalDate(const char* box, const char* message) {
    return Check(entry::OptionalDate(box, message, QDate(), {QStringLiteral(" ")}));
}

// A number; UNREADABLE is the exception's text where it is not the refusal's.
LoanCheck Amount(const char* box, const char* message, entry::Bounds bounds = entry::AtLeast(0),
                 const QString& unreadable = {}) {
    entry::EntryCheck c = entry::NumberIn(box, unreadable.isEmpty() ? QString::fromLatin1(message) : unreadable,
                                          entry::Raises::Amount, bounds);
    c.message = QString::fromLatin1(message);
    return Check(std::move(c));
}

LoanCheck Count(const char* box, const char* message, entry::Bounds bounds = entry::AtLeast(0)) {
    return Check(entry::IntegerIn(box, message, entry::Raises::Number, bounds));
}

LoanCheck YesNo(const char* box, const char* message) { return Check(entry::OneOf(box, message, {"Y", "N"}, {})); }

} // namespace

bool TfmSETUPADD::RunChecks(NewLoan& loan, bool print) {
    using L = NewLoan;
    using loanrecord::TermEnd;
    static const char* const kNone = "      ";
    const std::vector<LoanCheck> checks = {
        // Automatic or typed, see CheckLoanNumber (which tells its own refusal).
        Check({.column = "deLoan", .passes = [this, &loan](entry::CheckInput&) { return CheckLoanNumber(loan); }}),
        CodeCheck("deState", "Invalid State Code", "STATES", "STATE", "  "),
        OptionalDate("deBirthDate", "Invalid Birth Date").Into(&L::birthDate),
        OptionalDate("deSpouseBirthDate", "Invalid Spouse Birth Date").Into(&L::spouseBirthDate),
        OptionalDate("deExpireDate", "Invalid Credit Card Expiration Date").Into(&L::expireDate),
        CodeCheck("deBorrowerTypeCode", "Invalid Borrower Type Code", "BORROWERTYPE", "BORROWERTYPECODE"),
        Amount("dePremiumAmount", "Invalid Credit Life Premium Amount").Into(&L::premiumAmount),
        Amount("deCoverageAmount", "Invalid Credit Life Coverage Amount").Into(&L::coverageAmount),
        Amount("deCancellAmount", "Invalid Credit Life Cancellation Amount").Into(&L::cancelAmount),
        OptionalDate("dePolicyDate", "Invalid Credit Life Policy Date").Into(&L::policyDate),
        Count("dePolicyTerm", "Invalid Policy Term").Into(&L::policyTerm).Then([](L& l) {
            l.policyEndDate = TermEnd(l.policyTerm, l.policyDate);
        }),
        Amount("deNoteAmount", "Invalid Note Amount", entry::Above(0)).Into(&L::noteAmount),
        Check(entry::DateRead("deNoteDate", "Invalid Note Date", entry::DateInto::Neither)).Into(&L::noteDate),
        Amount("deNoteRate", "Invalid Note Rate").Into(&L::noteRate),
        Amount("deAmountFinanced", "Invalid Amount Financed").Into(&L::amountFinanced),
        Amount("deGrossFees", "Invalid Gross Fees").Into(&L::grossFees),
        Amount("deNetFees", "Invalid Net Fees").Into(&L::netFees),
        Amount("deManagementFees", "Invalid Management Fees").Into(&L::managementFees),
        Amount("deBrokerFees", "Invalid Broker Fees").Into(&L::brokerFees),
        Amount("dePoints", "Invalid Points").Into(&L::points),
        Amount("dePrimeRate", "Invalid Prime Rate").Into(&L::primeRate),
        CodeCheck("deRateTypeCode", "Invalid Rate Type Code", "RATETYPE", "RATETYPECODE"),
        Amount("deAnnualCap", "Invalid Annual Cap").Into(&L::annualCap),
        Amount("deLifeTimeCap", "Invalid Life Time Cap").Into(&L::lifetimeCap),
        Amount("deRateMargin", "Invalid Rate Margin").Into(&L::rateMargin),
        CodeCheck("deRateIndexCode", "Invalid Rate Index Code", "RATEINDEX", "RATEINDEXCODE"),
        // APR 1 as typed is tested, then replaced by the computed one.
        Amount("deAPR1", "Invalid APR1").Into(&L::apr1),
        Amount("deAPR2", "Invalid APR2").Into(&L::apr2),
        CodeCheck("deLoanTypeCode", "Invalid Loan Type Code", "LOANTYPE", "LOANTYPECODE"),
        Count("deMaturityTerm", "Invalid Maturity Term", entry::Above(0)).Into(&L::maturityTerm).Then([](L& l) {
            l.maturityDate = TermEnd(l.maturityTerm, l.noteDate);
        }),
        Count("deAmortizationTerm", "Invalid Amortization Term").Into(&L::amortizationTerm),
        CodeCheck("deAmortizationCode", "Invalid Amortization Code", "AMORTIZE", "AMORTIZATIONCODE"),
        CodeCheck("dePaymentFrequencyCode", "Invalid Payment Frequency Code", "FREQUENCY", "PAYMENTFREQUENCYCODE")
            .Then([](L& l) { l.paymentDay = l.noteDate.day(); }),
        // Tested only when the payment is not computed.
        [&loan] {
            LoanCheck c = Amount("dePaymentAmount", "Invalid Payment Amount", entry::Above(0)).Into(&L::payment);
            c.check.passes = [&loan, amount = std::move(c.check.passes)](entry::CheckInput& in) {
                if (loanrecord::PaymentIsComputed(loan.amortizationTerm, loan.Box(QStringLiteral("deLoanTypeCode"))))
                    return true;
                return amount(in);
            };
            return c;
        }(),
        Count("deGraceDays", "Invalid Grace Days").Into(&L::graceDays),
        Amount("deLateCharge", "Invalid Late Charge").Into(&L::lateCharge),
        YesNo("dcPrepayIndicator", "Invalid Prepayment Indicator Code"),
        Count("dePrepayTerm", "Invalid Prepayment Term").Into(&L::prepayTerm).Then([](L& l) {
            l.prepayDate = TermEnd(l.prepayTerm, l.noteDate);
        }),
        Count("deNumberLiens", "Invalid Number of Liens").Into(&L::numberLiens),
        Amount("deLiensAmount", "Invalid Liens Amount").Into(&L::liensAmount),
        YesNo("dcStatementIndicator", "Invalid Statement Indicator Code"),
        Count("dcBillingDay", "Invalid Billing Day", {}).Into(&L::billingDay),
        YesNo("dcRefinanceIndicator", "Invalid Refinance Indicator Code"),
        CodeCheck("deLoanRepID", "Invalid Loan Rep ID", "LOANREPS", "LOANREPID", kNone),
        CodeCheck("deBrokerID", "Invalid Broker ID", "BROKERS", "BROKERID", kNone),
        CodeCheck("deCompanyCode", "Invalid Company Code", "COMPANYS", "COMPANYCODE", kNone),
        CodeCheck("deBranchCode", "Invalid Branch Code", "BRANCHS", "BRANCHCODE", kNone),
        YesNo("dcForeclosureIndicator", "Invalid Foreclosure Indicator"),
        YesNo("dcBankruptcyIndicator", "Invalid Bankruptcy Indicator"),
        CodeCheck("deBankStatusCode", "Invalid Bank Status Code", "BANKSTATUS", "BANKSTATUSCODE", "000"),
        OptionalDate("deBalloonPaymentDate", "Invalid Balloon Payment Date").Into(&L::balloonPaymentDate),
        // Unreadable text is told in the program's own words, which differ by button.
        Amount("deBalloonPaymentAmount", "Invalid Balloon Payment Amount", entry::AtLeast(0),
               print ? texts_.balloonUnreadableOnPrint : texts_.balloonUnreadableOnOk)
            .Into(&L::balloonPaymentAmount),
        Amount("deTaxPaymentAmount", "Invalid Tax Payment Amount").Into(&L::taxPaymentAmount),
        Amount("deInsurancePaymentAmount", "Invalid Insurance Payment Amount").Into(&L::insurancePaymentAmount),
        Amount("deOtherPaymentAmount", "Invalid Other Payment Amount").Into(&L::otherPaymentAmount),
        Check(entry::DateNotBeforeBegin("deCurrentDueDate", "Invalid First Payment Due Date",
                                        "Invalid First Payment Date less than Note Date", entry::DateInto::Neither))
            .Into(&L::firstPaymentDueDate),
    };

    // The save keeps RetryEntry at 1 until LSETUP has run (SETUPADD.h): the
    // checks' own setting of it is kept apart.
    int conversions = 0;
    std::map<QString, QVariant> read;
    for (const LoanCheck& c : checks) {
        const QString box = c.check.column;
        QString value = loan.Box(box);
        if (c.check.kind == entry::CheckKind::Code) {
            if (c.check.emptyForms.contains(value)) value = c.check.fill;
            loan.boxes.insert(box, value);  // what is tested is what is stored
        }
        QDate begin = loan.noteDate;  // the first payment is not before the note date
        QDate end;
        entry::CheckInput input{dm_, c.entry, value, nullptr, conversions, begin, end, read};
        // Named before the check: text that is no number or date raises, and
        // the form still comes back on this box.
        SetRefusedEntry(box);
        if (!c.check.passes(input)) {
            if (!c.check.message.isEmpty()) Refuse(c.check.message);
            return false;
        }
        if (c.into && read.count(box)) c.into(loan, read.at(box));
        if (c.after) c.after(loan);
    }
    SetRefusedEntry({});
    return true;
}
