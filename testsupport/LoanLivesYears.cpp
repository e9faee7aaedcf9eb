// Lives of a year's loan to its last installment, due on its maturity date:
// paid to exactly 0.00, overpaid, and short. Interest as in
// LoanLivesRegular.cpp: the run of day P accrues the day from P - 1 to P on
// the principal owed after P's postings, a payment is split against what has
// accrued by the run before it; a day is rate / 365; cents halves to even.
#include "testsupport/LoanLives.h"

namespace testsupport {

namespace {

// 5,000.00 at 9 %, 12 x PAYMENT monthly from 02/15/2024 (maturity 01/15/2025),
// grace 10 days, late charge 5 % of what is unpaid of the installment.
LoanLife AYear(const std::string& name, const QString& loan, double payment)
{
    LoanLife life;
    life.name = name;
    life.loan.loan = loan;
    life.loan.noteAmount = 5000.00;
    life.loan.noteRate = 9.0;
    life.loan.paymentAmount = payment;
    life.loan.maturityTerm = 12;
    life.loan.amortizationTerm = 12;
    life.lastRun = D(2025, 2, 28);
    for (int month = 1; month <= 11; ++month) life.postings.push_back({D(2024, 1, 15).addMonths(month), "01", "C", -payment});
    return life;
}

// Paid 11 x 437.26 on the due dates, the day's interest 5,000.00 x 0.09 / 365
// = 1.232877 at first: 02/15 30 days 36.99; 03/15 29 days on 4,599.73 32.89;
// ... 12/15 30 days on 863.61 6.38, leaving 432.73 (242.59 of interest in
// 2024). The 12th installment, due on the maturity date, is what the loan
// then owes: 432.73 + 31 days (12/14 to 01/14) on 432.73 = 3.3127, 3.31 =
// 436.04. Paid, the loan closes that day at 0.00.
LoanLife AYearToZero()
{
    LoanLife life = AYear("AYearToZero", "YEARZERO", 437.26);
    life.postings.push_back({D(2025, 1, 15), "01", "C", -436.04});
    life.expects = {
        {D(2024, 12, 15), "CURRENTPRINCIPALBALANCE$", 432.73},
        {D(2024, 12, 15), "CURRENTDUEDATE", D(2025, 1, 15)},
        {D(2024, 12, 31), "PRIORYTDINTERESTPAID$", 242.59},
        {D(2025, 1, 14), "CURRENTPAYMENTDUE$", 436.04},
        {D(2025, 1, 14), "CURRENTDUEDATE", D(2025, 1, 15)},
        {D(2025, 1, 15), "PAYOFFDATE", D(2025, 1, 15)},
        {D(2025, 1, 15), "CURRENTPRINCIPALBALANCE$", 0.0},
        {D(2025, 1, 15), "YTDINTERESTPAID$", 3.31},
        {D(2025, 1, 15), "CUMULATIVEINTERESTPAID$", 245.90},
        {D(2025, 1, 15), "SELECT COUNT(*) FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE IN ('92', '93', '94')", 0},
        {D(2025, 1, 31), "GL 1200", 0.0},
        {D(2025, 1, 31), "GL 1210", 0.0},
        // Nothing billed or charged after.
        {D(2025, 2, 28), "CURRENTPAYMENTDUE$", 0.0},
        {D(2025, 2, 28), "SELECT COUNT(*) FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '10'", 0},
    };
    return life;
}

// The same loan with its 12th payment made as 437.26: 3.31 of interest,
// 433.95 of principal, 1.22 more than the 432.73 owed. The loan closes that
// day, the 1.22 owed back by the engine's own "93" (1200 against 5010).
LoanLife AYearOverpaid()
{
    LoanLife life = AYear("AYearOverpaid", "YEAROVER", 437.26);
    life.postings.push_back({D(2025, 1, 15), "01", "C", -437.26});
    const QString overpaid = QStringLiteral(
        "SELECT PRINCIPAL$ FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '93' AND EMPLOYEEID IS NULL");
    life.expects = {
        {D(2025, 1, 15), "PAYOFFDATE", D(2025, 1, 15)},
        {D(2025, 1, 15), "CURRENTPRINCIPALBALANCE$", 0.0},
        {D(2025, 1, 15), overpaid, 1.22},
        {D(2025, 1, 15), "GL 1200", 0.0},
        {D(2025, 1, 15), "GL 5010", -1.22},
        {D(2025, 1, 15), "YTDINTERESTPAID$", 3.31},
        {D(2025, 2, 28), "CURRENTPAYMENTDUE$", 0.0},
        {D(2025, 2, 28), "SELECT COUNT(*) FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '10'", 0},
    };
    return life;
}

// 12 x 437.00 on time: 02/15 36.99 of interest, 400.01 of principal; ...
// 12/15 6.40, leaving 435.70 (242.70 of interest in 2024). The last
// installment is 435.70 + 31 days on 435.70 (3.3353) = 439.04; 437.00 paid on
// 01/15/2025 (3.34 interest, 433.66 principal) leaves 2.04 unpaid of it. Its
// grace ends 01/25: on 01/26 5 % of 2.04 = 0.102, 0.10 is charged, once: no
// installment falls due after the maturity date. On 02/28 the loan owes the
// 2.04 and 44 days of interest on it (0.0221 less the 0.0047 the split took
// over what had accrued: 0.0179, 0.02): 2.06.
LoanLife AYearShortAtTheEnd()
{
    LoanLife life = AYear("AYearShortAtTheEnd", "YEARSHORT", 437.00);
    life.postings.push_back({D(2025, 1, 15), "01", "C", -437.00});
    const QString charged = QStringLiteral(
        "SELECT COALESCE(SUM(LATECHARGE$), 0) FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '10'");
    life.expects = {
        {D(2024, 12, 15), "CURRENTPRINCIPALBALANCE$", 435.70},
        {D(2024, 12, 31), "PRIORYTDINTERESTPAID$", 242.70},
        {D(2025, 1, 14), "CURRENTPAYMENTDUE$", 439.04},
        {D(2025, 1, 15), "CURRENTPRINCIPALBALANCE$", 2.04},
        {D(2025, 1, 15), "CURRENTDUEDATE", D(2025, 1, 15)},
        {D(2025, 1, 15), "CURRENTPAYMENTDUE$", 2.04},
        {D(2025, 1, 15), "PAYOFFDATE", QVariant()},
        {D(2025, 1, 25), charged, 0.0},
        {D(2025, 1, 26), charged, 0.10},
        {D(2025, 1, 26), "CURRENTLATEDUE$", 0.10},
        {D(2025, 2, 28), charged, 0.10},
        {D(2025, 2, 28), "CURRENTDUEDATE", D(2025, 1, 15)},
        {D(2025, 2, 28), "CURRENTPAYMENTDUE$", 2.06},
        {D(2025, 2, 28), "CURRENTPRINCIPALBALANCE$", 2.14},
    };
    return life;
}

} // namespace

std::vector<LoanLife> YearLoanLives()
{
    return {AYearToZero(), AYearOverpaid(), AYearShortAtTheEnd()};
}

} // namespace testsupport
