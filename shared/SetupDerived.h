#pragma once
// What a new loan is made of once its entries have passed their checks: the
// working values of one save (NewLoan), the values derived from them (dates,
// payment day, payment, APR 1) and the ordered parameter list of the stored
// procedure LSETUP that stores the loan. No widgets: TfmSETUPADD fills a
// NewLoan from its boxes and hands it here.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace db { class StoredProc; }

namespace loanrecord {

// The working values of one save, at the start values a save begins with:
// the note, first due, maturity and prepayment dates start as TODAY, the
// caller's (its application's clock).
struct NewLoan {
    explicit NewLoan(const QDate& today);

    // The text of every entry box as typed, by component name; the code
    // boxes hold the code that was checked (blanks standing for "none").
    QHash<QString, QString> boxes;
    QString Box(const QString& component) const { return boxes.value(component); }

    QString loan;        // SelectedLoan
    QString employeeID;  // the logged-in employee

    // Optional dates: the entry when given, else 09/09/9999 (the spouse's
    // birth date: the zero date, 12/30/1899).
    QDate birthDate, spouseBirthDate, expireDate, policyDate, balloonPaymentDate;
    QDate noteDate;
    QDate firstPaymentDueDate;
    // Derived.
    QDate policyEndDate, maturityDate, prepayDate;
    int paymentDay = 0;

    double premiumAmount = 0, coverageAmount = 0, cancelAmount = 0;
    int policyTerm = 0;
    double noteAmount = 0, noteRate = 0, amountFinanced = 0, grossFees = 0, netFees = 0;
    double managementFees = 0, brokerFees = 0, points = 0, primeRate = 0;
    double annualCap = 0, lifetimeCap = 0, rateMargin = 0, apr1 = 0, apr2 = 0;
    int maturityTerm = 0, amortizationTerm = 0;
    double payment = 0;  // as typed, then the payment stored
    int graceDays = 0;
    double lateCharge = 0;
    int prepayTerm = 0, numberLiens = 0;
    double liensAmount = 0;
    int billingDay = 1;
    QString lateChargeType = QStringLiteral("P");
    double balloonPaymentAmount = 0, taxPaymentAmount = 0, insurancePaymentAmount = 0;
    double otherPaymentAmount = 0;
};

// Whole months after FROM (the data module's AddTerm); a date past the year
// 9999 cannot be stored and fails like the class library's date encoding.
QDate TermEnd(int months, const QDate& from);

// The payment is one month's interest at the note rate when the loan does not
// amortize (term below 1) or is of type "99"; the box is then ignored.
bool PaymentIsComputed(int amortizationTerm, const QString& loanTypeCode);
double InterestOnlyPayment(double noteAmount, double noteRate);

// The monthly internal rate of return of CASHFLOWS (value i at month i): the
// rate r > -1 at which the sum of value i / (1 + r)^i is zero. Newton's method
// on t = -ln(1 + r), at most 15 steps. -1 when the series has no positive or
// no negative value; "InternalRateOfReturn" when every value is zero or the
// steps do not converge.
double InternalRateOfReturn(double guess, const std::vector<double>& cashFlows);

// APR 1 of a new loan: the IRR of the outlay (management fees less the note
// amount) followed by the payments of its schedule (AMORTISE's, one phase of
// the payment at the note rate over the payments of the maturity term at the
// loan's frequency, the last repaying the balance), one value a payment
// period, annualised by the payments a year (dePaymentFrequencyCode; any
// other code monthly): 36 x 332.14 on 10,000.00 at 12 % gives 12 %, as does
// interest only. A series with no outlay or no payment has no rate:
// "InternalRateOfReturn", as one that does not converge.
double NewLoanApr(const NewLoan& loan);

// Fills in the derived values the checks leave to the end: the payment
// (computed where the rule says), and APR 1. The dates are derived as the
// checks pass their inputs (TfmSETUPADD).
void DerivePaymentAndApr(NewLoan& loan, const QString& loanTypeCode);

// One parameter of LSETUP: its name and the value passed.
struct SetupArgument {
    QString name;
    QVariant value;
};

// The 111 parameters of LSETUP in calling order.
std::vector<SetupArgument> LoanSetupArguments(const NewLoan& loan);

// Sets the arguments on the data module's spLoanSetup by position and runs
// it once. A component whose parameter list differs is a programming error.
void CallLoanSetup(db::StoredProc& spLoanSetup, const NewLoan& loan);

} // namespace loanrecord
