// The values a new loan derives and the parameter list of LSETUP, on their
// own: whole-month terms, APR 1 as an internal rate of return, and the 111
// parameters in calling order.
#include "shared/SetupDerived.h"

#include "platform/text/Exception.h"
#include "server/ProcedureSignatures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using loanrecord::NewLoan;

double LevelPayment(double amount, double annualRate, int months) {
    const double r = annualRate / 1200.0;
    return amount * r / (1 - std::pow(1 + r, -months));
}

NewLoan Loan(double amount, double rate, int term, double payment, double fees = 0) {
    NewLoan loan(QDate(2024, 1, 2));
    loan.noteAmount = amount;
    loan.noteRate = rate;
    loan.maturityTerm = term;
    loan.amortizationTerm = term;
    loan.payment = payment;
    loan.managementFees = fees;
    return loan;
}

TEST(NewLoanApr, ALevelPaymentGivesTheNoteRate) {
    for (const auto& [rate, term] : {std::pair{12.0, 36}, {7.25, 60}, {18.0, 12}, {5.0, 360}, {9.0, 599}}) {
        SCOPED_TRACE(rate);
        // The schedule's interest in cents moves it by less than 0.001 %.
        EXPECT_NEAR(loanrecord::NewLoanApr(Loan(10000, rate, term, LevelPayment(10000, rate, term))), rate, 1e-3);
    }
}

TEST(NewLoanApr, FeesRaiseItAndInterestOnlyKeepsTheNoteRate) {
    const double level = LevelPayment(10000, 12, 36);
    const double withFees = loanrecord::NewLoanApr(Loan(10000, 12, 36, level, 500));
    EXPECT_GT(withFees, 12.0);
    // Interest only, 12 x 100.00 on 10,000.00 at 12 %: the 12th payment
    // repays the note with its interest (10,100.00), 1 % a month: 12.00 %.
    EXPECT_NEAR(loanrecord::NewLoanApr(Loan(10000, 12, 12, 100)), 12.0, 1e-9);
    // A balloon (36 x 200.00, the last repaying the rest) is no longer negative.
    EXPECT_NEAR(loanrecord::NewLoanApr(Loan(10000, 12, 36, 200)), 12.0, 1e-4);
}

// By hand: 36 x 332.14 on 10,000.00 at 12 % monthly, each payment carrying
// 1 % of the balance in cents and the 36th 332.28, is 1 % a month: 12 %.
// A weekly loan's series is weekly (156 payments over 36 months, 52 a year):
// its level weekly payment at 12 % gives 12 % too, where twelve weekly
// payments a year taken as monthly gave nonsense.
TEST(NewLoanApr, TheSeriesIsTheScheduleAtTheLoansFrequency) {
    EXPECT_NEAR(loanrecord::NewLoanApr(Loan(10000, 12, 36, 332.14)), 12.0, 5e-4);
    struct Case {
        const char* frequency;
        int perYear, payments;
    };
    for (const Case& c : {Case{"W", 52, 156}, Case{"B", 26, 78}, Case{"S", 24, 72}, Case{"Q", 4, 12},
                          Case{"Y", 1, 3}}) {
        SCOPED_TRACE(c.frequency);
        const double r = 0.12 / c.perYear;
        NewLoan loan = Loan(10000, 12, 36, 10000 * r / (1 - std::pow(1 + r, -c.payments)));
        loan.boxes.insert(QStringLiteral("dePaymentFrequencyCode"), QString::fromLatin1(c.frequency));
        EXPECT_NEAR(loanrecord::NewLoanApr(loan), 12.0, 5e-3);
    }
}

TEST(NewLoanApr, AZeroRateIsZeroAndTheSameEntriesTheSameRate) {
    // Nothing but the note repaid at the end: 0.00 %.
    EXPECT_NEAR(loanrecord::NewLoanApr(Loan(10000, 0, 36, 0)), 0.0, 1e-9);
    const NewLoan loan = Loan(25000, 6.5, 72, 420.0, 150);
    const double first = loanrecord::NewLoanApr(loan);
    loanrecord::NewLoanApr(Loan(1, 99, 3, 5000));
    EXPECT_EQ(loanrecord::NewLoanApr(loan), first);
}

// 10,000.00 at 60.22 a month over 700 months: the whole series counts (no
// cut at 599 payments), so a level loan without fees is at its note rate,
// 7.1108 % (PMT(7.1108 % / 12, 700, 10,000.00) = 60.2196).
TEST(NewLoanApr, ALevelLoanOver700MonthsIsAtItsNoteRate) {
    EXPECT_NEAR(loanrecord::NewLoanApr(Loan(10000, 7.1108, 700, 60.22)), 7.1108, 5e-4);
}

TEST(InternalRateOfReturn, SeriesOfOneSignAllZerosAndUnconventionalSeries) {
    EXPECT_EQ(loanrecord::InternalRateOfReturn(0.1, {-100, 0, 0}), -1.0);
    EXPECT_EQ(loanrecord::InternalRateOfReturn(0.1, {100, 50}), -1.0);
    EXPECT_THROW(loanrecord::InternalRateOfReturn(0.1, std::vector<double>(600, 0.0)), text::Exception);
    try {
        loanrecord::InternalRateOfReturn(0.1, {0, 0});
    } catch (const text::Exception& e) {
        EXPECT_EQ(e.Message(), "InternalRateOfReturn");
    }
    // Returns first, the outlay last: started from the guess, it still finds 10 %.
    EXPECT_NEAR(loanrecord::InternalRateOfReturn(0.05, {100, -110}), 0.10, 1e-12);
    // -100, +230, -132 has the two rates 10 % and 20 %: either is a root.
    const double r = loanrecord::InternalRateOfReturn(0.21, {-100, 230, -132});
    EXPECT_TRUE(std::fabs(r - 0.10) < 1e-9 || std::fabs(r - 0.20) < 1e-9) << r;
}

TEST(TermEnd, WholeMonthsKeepTheDayOrTheMonthsLast) {
    struct Case {
        int months;
        QDate from, end;
    };
    const Case cases[] = {
        {1, {2023, 1, 31}, {2023, 2, 28}},
        {1, {2024, 1, 31}, {2024, 2, 29}},
        {36, {2024, 1, 31}, {2027, 1, 31}},
        {0, {9999, 9, 9}, {9999, 9, 9}},
        {3, {9999, 9, 9}, {9999, 12, 9}},
    };
    for (const Case& c : cases) EXPECT_EQ(loanrecord::TermEnd(c.months, c.from), c.end) << c.months;
    EXPECT_THROW(loanrecord::TermEnd(4, {9999, 9, 9}), text::Exception);
}

TEST(PaymentRule, ComputedBelowOneMonthOrForTypeNinetyNine) {
    EXPECT_TRUE(loanrecord::PaymentIsComputed(0, "11"));
    EXPECT_TRUE(loanrecord::PaymentIsComputed(36, "99"));
    EXPECT_FALSE(loanrecord::PaymentIsComputed(1, "11"));
    EXPECT_DOUBLE_EQ(loanrecord::InterestOnlyPayment(10000, 12), 100.0);
}

// The 111 parameters of LSETUP in calling order.
const char* const kLsetupOrder[] = {
    "LOAN", "SOCIALSECURITY", "LASTNAME", "FIRSTNAME", "MIDDLEINITL", "SPOUSESSN", "SPOUSELASTNAME",
    "SPOUSEFIRSTNAME", "SPOUSEMI", "ADDRESSLINE1", "ADDRESSLINE2", "CITY", "STATE", "ZIPCODE", "HOMEPHONE",
    "WORKPHONE", "EMAIL", "BIRTHDATE", "CHECKINGACCOUNT", "BANKROUTINGNUMBER", "SAVINGSACCOUNT",
    "CREDITCARDNUMBER", "EXPIREDATE", "DRIVERSLICENSE", "EMPLOYERNAME", "EMPLOYERADDRESS1", "EMPLOYERADDRESS2",
    "EMPLOYERCITY", "EMPLOYERSTATE", "EMPLOYERZIPCODE", "EMPLOYERPHONE", "EMPLOYERSUPERVISOR",
    "DIRECTDEPOSITAMOUNT", "ACCOUNTSPAYABLEAMOUNT", "ACCOUNTSPAYABLENUMBER", "OTHERPAIDDESCRIPTION",
    "OTHERPAIDAMOUNT", "OTHERFEESAMOUNT", "OTHERFEESDESCRIPTION", "BORROWERTYPECODE", "PREMIUMAMOUNT$",
    "CANCELLAMOUNT$", "COVERAGEAMOUNT$", "POLICYDATE", "POLICYTERM", "POLICYENDDATE", "NOTEAMOUNT$", "NOTEDATE",
    "NOTERATE", "AMOUNTFINANCED$", "GROSSFEES$", "NETFEES$", "BROKERFEES$", "MANAGEMENTFEES$", "POINTS",
    "PRIMERATE", "RATETYPECODE", "ANNUALCAP", "LIFETIMECAP", "RATEMARGIN", "RATEINDEXCODE", "APR1", "APR2",
    "LOANTYPECODE", "MATURITYTERM", "MATURITYDATE", "AMORTIZATIONTERM", "AMORTIZATIONCODE",
    "PAYMENTFREQUENCYCODE", "PAYMENTDAY", "PAYMENTAMOUNT$", "GRACEDAYS", "LATECHARGE", "PREPAYINDICATOR",
    "PREPAYTERM", "PREPAYDATE", "NUMBERLIENS", "LIENSAMOUNT$", "STATEMENTINDICATOR", "REFINANCEINDICATOR",
    "LOANREPID", "BROKERID", "COMPANYCODE", "BRANCHCODE", "FORECLOSUREINDICATOR", "BANKRUPTCYINDICATOR",
    "BANKSTATUSCODE", "BALLOONPAYMENTDATE", "CURRENTDUEDATE", "ACCOUNTSTATUSCODE", "ACCOUNTPASSWORD",
    "ACCOUNTEXPIREDATE", "ACCOUNTTYPECODE", "PAYMENTRATINGCODE", "PAYMENTHISTORYPROFILE", "SPECIALCOMMENTSCODE",
    "COMPLIANCECONDITIONCODE", "ECOACODE", "CONSUMERINFORMATIONINDICATOR", "SPOUSEBIRTHDATE", "COUNTRYCODE",
    "BILLINGDAY", "LATECHARGETYPECODE", "EMPLOYEEID", "BALLOONPAYMENTAMOUNT", "SECONDPAYMENTAMOUNT",
    "TIERONEMONTHS", "TIERTWOMONTHS", "TAXPAYMENTAMOUNT", "INSURANCEPAYMENTAMOUNT", "OTHERPAYMENTAMOUNT",
};

TEST(LoanSetupArguments, TheHundredAndElevenParametersInOrder) {
    ASSERT_EQ(std::size(kLsetupOrder), 111u);
    const auto arguments = loanrecord::LoanSetupArguments(NewLoan(QDate(2024, 1, 2)));
    const auto& signature = server::ProcedureSignature("LSETUP");
    ASSERT_EQ(arguments.size(), 111u);
    ASSERT_EQ(signature.size(), 111u);
    for (size_t i = 0; i < 111; ++i) {
        EXPECT_EQ(arguments[i].name, kLsetupOrder[i]) << i;
        EXPECT_EQ(signature[i].name, kLsetupOrder[i]) << i;
    }
}

TEST(LoanSetupArguments, ValuesComeFromTheBoxesTheWorkingValuesAndFixedBlanks) {
    NewLoan loan(QDate(2024, 1, 2));
    loan.loan = "Smi100001";
    loan.boxes = {{"deLastName", "Smith "}, {"deZipCode", "75001"}, {"deZipExtension", ""},
                  {"deEmployerZipCode", "10001"}, {"deEmployerZipExtension", "0002"},
                  {"deWorkAreaCode", "214"}, {"deWorkPrefix", "555"}, {"deWorkPhone", "0101"},
                  {"dcPrepayIndicator", "Y"}, {"deLoanRepID", "      "}};
    loan.noteDate = {2024, 1, 31};
    loan.maturityTerm = 60;
    loan.payment = 250.5;
    loan.employeeID = "ADMIN";
    loan.lateChargeType = "F";
    QHash<QString, QVariant> by;
    for (const auto& a : loanrecord::LoanSetupArguments(loan)) by.insert(a.name, a.value);

    const std::pair<const char*, QVariant> expected[] = {
        {"LOAN", "Smi100001"}, {"LASTNAME", "Smith "}, {"ZIPCODE", "75001 "}, {"EMPLOYERZIPCODE", "10001 0002"},
        {"WORKPHONE", "(214)555-0101"}, {"HOMEPHONE", "()-"}, {"EMPLOYERADDRESS2", QString(35, ' ')},
        {"ACCOUNTSPAYABLENUMBER", QString(15, ' ')}, {"OTHERPAIDDESCRIPTION", QString(36, ' ')},
        {"OTHERFEESDESCRIPTION", QString(36, ' ')}, {"ACCOUNTPASSWORD", QString(4, ' ')},
        {"PAYMENTHISTORYPROFILE", QString(24, ' ')}, {"SPECIALCOMMENTSCODE", QString(2, ' ')},
        {"ACCOUNTEXPIREDATE", QDate(9999, 9, 9)}, {"BIRTHDATE", QDate(9999, 9, 9)},
        {"SPOUSEBIRTHDATE", QDate(1899, 12, 30)}, {"POLICYENDDATE", QDate(9999, 9, 9)},
        {"NOTEDATE", QDate(2024, 1, 31)}, {"PREPAYINDICATOR", "Y"}, {"LOANREPID", "      "},
        {"PAYMENTAMOUNT$", 250.5}, {"SECONDPAYMENTAMOUNT", 250.5}, {"TIERONEMONTHS", 60}, {"TIERTWOMONTHS", 0},
        {"DIRECTDEPOSITAMOUNT", 0.0}, {"BILLINGDAY", 1}, {"LATECHARGETYPECODE", "F"}, {"EMPLOYEEID", "ADMIN"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(by.value(name), value) << name;
}

} // namespace
