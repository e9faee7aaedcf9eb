// Lives of a year's loan to its last installment, due on its maturity date:
// paid to exactly 0.00, overpaid, and short. Interest as in
// LoanLivesRegular.cpp: the run of day P accrues the day from P - 1 to P on
// the principal owed after P's postings, a payment is split against what has
// accrued by the run before it; a day is rate / 365; cents halves to even.
#include "testsupport/LoanLives.h"

namespace testsupport {

namespace {

// 5,000.00 at 9 %, 12 x PAYMENT monthly from 02/15/2024 (maturity 01/15/2025),
// grace 10 days, late charge 5 % of what is unpaid of the installment; the
// first 11 paid on their due dates.
LoanLife AYear(const std::string& name, const QString& loan, double payment)
{
    LoanLife life = Life(name, loan, D(2025, 2, 28));
    life.loan.noteAmount = 5000.00;
    life.loan.noteRate = 9.0;
    life.loan.paymentAmount = payment;
    life.loan.maturityTerm = 12;
    life.loan.amortizationTerm = 12;
    LifeTables(life).Pays(D(2024, 2, 15), 11, -payment);
    return life;
}

const QString kOverpaid = QStringLiteral(
    "SELECT PRINCIPAL$ FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '93' AND EMPLOYEEID IS NULL");
const QString kCharged = QStringLiteral(
    "SELECT COALESCE(SUM(LATECHARGE$), 0) FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '10'");

// Paid 11 x 437.26 (the level payment, PMT of 9 % / 12 over 12) on the due
// dates, the day's interest 5,000.00 x 0.09 / 365 = 1.232877 at first: 02/15
// 30 days 36.99; 03/15 29 days on 4,599.73 32.89; ... 12/15 30 days on
// 863.61 6.38, leaving 432.73 (242.59 of interest in 2024). The 12th
// installment, due on the maturity date, is what the loan then owes: 432.73
// + 31 days (12/14 to 01/14) on 432.73 = 3.3127, 3.31 = 436.04. Paid, the
// loan closes that day at 0.00.
LoanLife AYearToZero()
{
    LoanLife life = AYear("AYearToZero", "YEARZERO", 437.26);
    LifeTables(life)
        .Sheet(QStringLiteral("l5000.pmt"), 437.26)
        .Post({D(2025, 1, 15), "01", "C", -436.04})
        .Sheet(QStringLiteral("l5000.last.installment"), 436.04)
        .On(D(2024, 12, 15)).Balance(432.73, "l5000.11.balance").DueDate(D(2025, 1, 15))
        .On(D(2024, 12, 31)).Is("PRIORYTDINTERESTPAID$", 242.59, "l5000.interest2024")
        .On(D(2025, 1, 14)).Due(D(2025, 1, 15), 436.04, "l5000.last.installment")
        .On(D(2025, 1, 15)).Is("PAYOFFDATE", D(2025, 1, 15)).Balance(0.0).YearInterest(3.31, "l5000.last.interest")
        .Is("CUMULATIVEINTERESTPAID$", 245.90, "l5000.cumulative")
        .Is("SELECT COUNT(*) FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE IN ('92', '93', '94')", 0)
        .On(D(2025, 1, 31)).Ledger(1200, 0.0).Ledger(1210, 0.0)
        // Nothing billed or charged after.
        .On(D(2025, 2, 28)).Owed(0.0).Rows("10", 0);
    return life;
}

// The same loan with its 12th payment made as 437.26: 3.31 of interest,
// 433.95 of principal, 1.22 more than the 432.73 owed. The loan closes that
// day, the 1.22 owed back by the engine's own "93" (1200 against 5010).
LoanLife AYearOverpaid()
{
    LoanLife life = AYear("AYearOverpaid", "YEAROVER", 437.26);
    LifeTables(life)
        .Post({D(2025, 1, 15), "01", "C", -437.26})
        .On(D(2025, 1, 15)).Is("PAYOFFDATE", D(2025, 1, 15)).Balance(0.0).Is(kOverpaid, 1.22)
        .Ledger(1200, 0.0).Ledger(5010, -1.22).YearInterest(3.31, "l5000.last.interest")
        .On(D(2025, 2, 28)).Owed(0.0).Rows("10", 0);
    return life;
}

// 12 x 437.00 on time: 02/15 36.99 of interest, 400.01 of principal; ...
// 12/15 6.40, leaving 435.70 (242.70 of interest in 2024). The last
// installment is 435.70 + 31 days on 435.70 (3.3353) = 439.04; 437.00 paid on
// 01/15/2025 (3.34 interest, 433.66 principal) leaves 2.04 unpaid of it. Its
// grace ends 01/25: on 01/26 5 % of 2.04 = 0.102, 0.10 is charged, once: no
// installment falls due after the maturity date. On 02/28 the loan owes the
// 2.04 and 45 days (01/14 to 02/28) of interest on it (0.0226 less the
// 0.0047 the split took over what had accrued: 0.0179, 0.02): 2.06.
LoanLife AYearShortAtTheEnd()
{
    LoanLife life = AYear("AYearShortAtTheEnd", "YEARSHORT", 437.00);
    LifeTables(life)
        .Post({D(2025, 1, 15), "01", "C", -437.00})
        .On(D(2024, 12, 15)).Balance(435.70, "l5000short.11.balance")
        .On(D(2024, 12, 31)).Is("PRIORYTDINTERESTPAID$", 242.70, "l5000short.interest2024")
        .On(D(2025, 1, 14)).Owed(439.04, "l5000short.last.installment")
        .On(D(2025, 1, 15)).Balance(2.04, "l5000short.last.balance").Due(D(2025, 1, 15), 2.04, "l5000short.last.balance")
        .Is("PAYOFFDATE", QVariant())
        .On(D(2025, 1, 25)).Is(kCharged, 0.0)
        .On(D(2025, 1, 26)).Is(kCharged, 0.10, "l5000short.late").LateDue(0.10, "l5000short.late")
        .On(D(2025, 2, 28)).Is(kCharged, 0.10).Due(D(2025, 1, 15), 2.06, "l5000short.feb28.due").Balance(2.14);
    return life;
}

} // namespace

std::vector<LoanLife> YearLoanLives()
{
    return {AYearToZero(), AYearOverpaid(), AYearShortAtTheEnd()};
}

} // namespace testsupport
