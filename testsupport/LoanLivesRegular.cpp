// Lives of loans repaid by their installments: monthly, weekly, on a 360-day
// year. Interest, as the engine accrues it: the run of day P accrues the day
// from P - 1 to P on the principal owed after P's postings, and a payment is
// split against what has accrued by the run before it; so the payment of due
// date D_k pays the days D_(k-1) - 1 to D_k - 1, each on the principal of
// that day. On 365 days a day is rate / 365; on 360 a day is rate / 12 / the
// days of its month. Amounts in cents, halves to even.
#include "testsupport/LoanLives.h"

namespace testsupport {

namespace {

// 10,000.00 at 12 %, 36 x 332.14 (PMT of 1 % over 36) monthly from
// 02/15/2024, paid on each due date.
LoanLife MonthlyOnTime()
{
    LoanLife life = Life("MonthlyOnTime", "MONTHLY", D(2024, 4, 30));
    LifeTables(life)
        .Sheet(QStringLiteral("l10000.pmt"), 332.14)
        .Pays(D(2024, 2, 15), 3, -332.14)
        // 01/31: 16 days (01/15 to 01/31) x 10,000.00 x 0.12 / 365 = 52.60, booked at the month end.
        .On(D(2024, 1, 31)).Ledger(1210, 52.60, "monthly.jan.accrued").Owed(332.14)
        // 02/15: 30 days (01/15 to 02/14) x 3.287671 = 98.63 interest, 332.14 - 98.63 = 233.51 principal.
        .On(D(2024, 2, 15)).Balance(9766.49, "monthly.1.balance").YearInterest(98.63, "monthly.1.interest")
        .Due(D(2024, 3, 15), 332.14).Is("CUMULATIVEPAYMENT", 1)
        // 03/15: 29 days (02/14 to 03/14) on 9,766.49 = 93.12; 239.02 principal.
        .On(D(2024, 3, 15)).Balance(9527.47, "monthly.2.balance")
        // 04/15: 31 days on 9,527.47 = 97.10; 235.04 principal; 98.63 + 93.12 + 97.10 this year.
        .On(D(2024, 4, 15)).Balance(9292.43, "monthly.3.balance").YearInterest(288.85, "monthly.ytd").DueDate(D(2024, 5, 15))
        // 04/30: 16 days (04/14 to 04/30) on 9,292.43 = 48.88 accrued, in the ledger at the month end.
        .On(D(2024, 4, 30)).Ledger(1210, 48.88, "monthly.apr.accrued").LateDue(0.0);
    return life;
}

// 1,000.00 at 10 %, 50.00 weekly from 01/10/2024 (noted Wednesday 01/03),
// paid on each due date; a day is 1,000.00 x 0.10 / 365 = 0.273973 at first.
// The 21st installment, due 05/29 (the last due date before the maturity
// date 06/03), is what the loan then owes: after the 20th payment of 05/22
// (20.35 of interest in all by then) 20.35 of principal and 7 days of
// interest on it (0.0390, with what the splits left over 0.0374) 0.04:
// 20.39, which closes it.
LoanLife Weekly()
{
    LoanLife life = Life("Weekly", "WEEKLY", D(2024, 6, 30));
    life.loan.noteAmount = 1000.00;
    life.loan.noteRate = 10.0;
    life.loan.noteDate = D(2024, 1, 3);
    life.loan.currentDueDate = D(2024, 1, 10);
    life.loan.paymentAmount = 50.00;
    life.loan.paymentFrequency = "W";
    life.loan.maturityTerm = 5;
    LifeTables(life)
        .Pays(D(2024, 1, 10), 20, -50.00, 7)
        .Post({D(2024, 5, 29), "01", "C", -20.39})
        .Sheet(QStringLiteral("weeklylife.last.installment"), 20.39)
        // 01/10: 6 days (01/03 to 01/09) x 0.273973 = 1.64; 48.36 principal.
        .On(D(2024, 1, 10)).Balance(951.64, "weeklylife.1.balance").Due(D(2024, 1, 17), 50.00)
        // 01/17: 7 days on 951.64 = 1.83; 48.17 principal.
        .On(D(2024, 1, 17)).Balance(903.47, "weeklylife.2.balance")
        // 01/24: 7 days on 903.47 = 1.73; 01/31: 7 days on 855.20 = 1.64.
        .On(D(2024, 1, 31)).Balance(806.84, "weeklylife.4.balance").DueDate(D(2024, 2, 7))
        // 02/07: 1.55 on 806.84; 02/14: 1.45 on 758.39; 02/21: 1.36 on 709.84;
        // 02/28: 1.27 on 661.20 (7 days each); this year 1.64 + 1.83 + 1.73 +
        // 1.64 + 1.55 + 1.45 + 1.36 + 1.27.
        .On(D(2024, 2, 28)).Balance(612.47, "weeklylife.8.balance").YearInterest(12.47, "weeklylife.feb28.ytd")
        .DueDate(D(2024, 3, 6)).Is("CUMULATIVEPAYMENT", 8)
        // 02/29: 2 days (02/27 to 02/29) on 612.47 = 0.34 accrued, booked at the month end.
        .On(D(2024, 2, 29)).Ledger(1210, 0.34, "weeklylife.feb29.accrued")
        .On(D(2024, 5, 22)).Balance(20.35, "weeklylife.20.balance")
        .On(D(2024, 5, 28)).Due(D(2024, 5, 29), 20.39, "weeklylife.last.installment")
        .On(D(2024, 5, 29)).Is("PAYOFFDATE", D(2024, 5, 29)).Balance(0.0).YearInterest(20.39, "weeklylife.interest")
        .On(D(2024, 6, 30)).Rows("10", 0);
    return life;
}

// 10,000.00 at 12 % on a 360-day year (1 % a month, whatever its days), 332.14
// monthly from 02/15/2024, paid on each due date.
LoanLife OnThreeSixtyDays()
{
    LoanLife life = Life("OnThreeSixtyDays", "DAYS360", D(2024, 4, 30));
    life.interestDays = 360;
    LifeTables(life)
        .Pays(D(2024, 2, 15), 3, -332.14)
        // 01/31: 16 of January's 31 days of 100.00 = 51.61.
        .On(D(2024, 1, 31)).Ledger(1210, 51.61, "days360.jan.accrued")
        // 02/15: 51.6129 + 14 of February's 29 days of 100.00 (48.2759) = 99.89; 232.25 principal.
        .On(D(2024, 2, 15)).Balance(9767.75, "days360.1.balance").YearInterest(99.89, "days360.1.interest")
        // 03/15: 97.6775 a month on 9,767.75: 15/29 + 14/31 of it = 50.52 + 44.11 = 94.63; 237.51 principal.
        .On(D(2024, 3, 15)).Balance(9530.24, "days360.2.balance")
        // 04/15: 95.3024 a month on 9,530.24: 17/31 + 14/30 = 52.26 + 44.47 = 96.74 (96.7411); 235.40
        // principal; 99.89 + 94.63 + 96.74 this year.
        .On(D(2024, 4, 15)).Balance(9294.84, "days360.3.balance").YearInterest(291.26, "days360.ytd")
        // 04/30: 16 of April's 30 days of 92.9484 = 49.57, booked at the month end.
        .On(D(2024, 4, 30)).Ledger(1210, 49.57, "days360.apr.accrued");
    return life;
}

// 3,000.00 at 12 % on 360 days, 6 x 517.65 (PMT of 1 % over 6) monthly from
// 02/15/2024 (maturity 07/15/2024), paid on the due dates: 02/15 16/31 +
// 14/29 of 30.00 = 29.97; 03/15 15/29 + 14/31 of 25.1232 = 24.34; 04/15
// 20.49; 05/15 14.99; 06/15 10.35 (100.14 in all), 511.89 left. The last
// installment is 511.89 and a month of 1 % on it (16/30 + 14/31: 5.0418,
// less the 0.0038 the splits took over what had accrued) 5.04: 516.93,
// which closes it.
LoanLife AHalfYearOn360Days()
{
    LoanLife life = Life("AHalfYearOn360Days", "HALF360", D(2024, 7, 31));
    life.interestDays = 360;
    life.loan.noteAmount = 3000.00;
    life.loan.paymentAmount = 517.65;
    life.loan.maturityTerm = 6;
    life.loan.amortizationTerm = 6;
    LifeTables(life)
        .Sheet(QStringLiteral("half360.pmt"), 517.65)
        .Pays(D(2024, 2, 15), 5, -517.65)
        .Post({D(2024, 7, 15), "01", "C", -516.93})
        .On(D(2024, 2, 15)).Balance(2512.32, "half360.1.balance")
        .On(D(2024, 6, 15)).Balance(511.89, "half360.5.balance").YearInterest(100.14, "half360.ytd")
        .On(D(2024, 7, 14)).Owed(516.93, "half360.last.installment")
        .On(D(2024, 7, 15)).Is("PAYOFFDATE", D(2024, 7, 15)).Balance(0.0).YearInterest(105.18, "half360.interest")
        .On(D(2024, 7, 31)).Ledger(1210, 0.0);
    return life;
}

// The usual loan (10,000.00 at 12 %, 332.14 from 02/15/2024) unpaid on its
// first due date: on 02/26, past its 10 days of grace, 5 % of 332.14 = 16.61
// is charged. 348.75 paid on 02/27 is 42 days (01/15 to 02/26) of interest at
// 3.287671 = 138.08, the 16.61 late charge and 194.06 of principal; it pays
// the 02/15 installment whole and nothing of the next, so 03/15 owes 332.14.
// 332.14 paid then: 17 days (02/26 to 03/14) on 9,805.94 = 54.81 interest,
// 277.33 principal.
LoanLife LateChargePaidWithItsInstallment()
{
    LoanLife life = Life("LateChargePaidWithItsInstallment", "LATEPAID", D(2024, 3, 31));
    const QString part = QStringLiteral(
        "SELECT -%1 FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '01' AND TOTALAMOUNT$ = -348.75");
    LifeTables(life)
        .Post({D(2024, 2, 27), "01", "C", -348.75})
        .Post({D(2024, 3, 15), "01", "C", -332.14})
        .On(D(2024, 2, 26)).LateDue(16.61, "usual.late").Owed(332.14)
        .On(D(2024, 2, 27)).Is(part.arg("INTEREST$"), 138.08, "latepaid.1.interest")
        .Is(part.arg("LATECHARGE$"), 16.61, "usual.late")
        .Is(part.arg("(PRINCIPAL$ - LATECHARGE$)"), 194.06, "latepaid.1.principal")
        .LateDue(0.0).Balance(9805.94, "latepaid.1.balance").Due(D(2024, 3, 15), 332.14)
        .On(D(2024, 3, 15)).Balance(9528.61, "latepaid.2.balance").Due(D(2024, 4, 15), 332.14)
        .On(D(2024, 3, 31)).Is("CUMULATIVELATENUMBER", 1);
    return life;
}

// The same loan's 348.75 of 02/27 returned unpaid on 03/04 (a "21" of its
// total): it takes back what the payment credited, the 332.14 of the 02/15
// installment (not the 16.61 the payment held back for its late charge), so
// 02/15 owes 332.14 again, with the 16.61 late charge due and in the balance
// (10,000.00 + 16.61), and no second charge for it.
LoanLife LateChargePaidAndReturned()
{
    LoanLife life = Life("LateChargePaidAndReturned", "LATEBACK", D(2024, 3, 10));
    LifeTables(life)
        .Post({D(2024, 2, 27), "01", "C", -348.75})
        .Post({D(2024, 2, 27), "21", "R", 348.75, 0, 0, 0, D(2024, 3, 4)})
        .On(D(2024, 2, 27)).DueDate(D(2024, 3, 15))
        .On(D(2024, 3, 4)).Due(D(2024, 2, 15), 332.14).LateDue(16.61, "usual.late").Balance(10016.61)
        .Is("CUMULATIVEPAYMENT", 0)
        .On(D(2024, 3, 10)).Is("CUMULATIVELATENUMBER", 1);
    return life;
}

// 332.14 at 12 % from 02/15 to 04/15/2024, then 400.00 at 10 % from
// 05/15/2024 to 01/15/2027.
std::vector<LifePhase> TwoPhases()
{
    return {{1, 332.14, 12.0, D(2024, 2, 15), D(2024, 4, 15)}, {2, 400.00, 10.0, D(2024, 5, 15), D(2027, 1, 15)}};
}

// The usual loan with a payment schedule: 332.14 at 12 % from 02/15 to
// 04/15/2024, then 400.00 at 10 % from 05/15/2024 to 01/15/2027. Paid on
// time as MonthlyOnTime through 04/15 (9,292.43 left); once 04/15 is paid the
// 05/15 installment is the second phase's 400.00. 400.00 paid on 05/15: 30
// days (04/14 to 05/14) at 12 % on 9,292.43 = 91.65 of interest, 308.35 of
// principal, 8,984.08 left; it pays 05/15 whole, so 06/15 owes 400.00.
// From the run of 05/15 the loan accrues at 10 %: 06/15 pays 31 days on
// 8,984.08 at 10 % / 365 = 76.30, 323.70 principal, 8,660.38 left.
LoanLife PhaseChange()
{
    LoanLife life = Life("PhaseChange", "PHASES", D(2024, 6, 30));
    life.phases = TwoPhases();
    LifeTables(life)
        .Pays(D(2024, 2, 15), 3, -332.14)
        .Pays(D(2024, 5, 15), 2, -400.00)
        .On(D(2024, 3, 15)).Owed(332.14)
        .On(D(2024, 4, 15)).Balance(9292.43, "phases.3.balance").Due(D(2024, 5, 15), 400.00)
        .On(D(2024, 5, 15)).Balance(8984.08, "phases.4.balance").Due(D(2024, 6, 15), 400.00)
        .Is("CURRENTINTERESTRATE", 10.0)
        .On(D(2024, 6, 15)).Balance(8660.38, "phases.5.balance").Owed(400.00)
        .On(D(2024, 6, 30)).Rows("10", 0);
    return life;
}

// The same schedule, 02/15 and 03/15 paid with 332.14 and 04/15 with 732.14:
// the payment pays 04/15's 332.14, the last of the first phase, and 05/15's
// 400.00, the second phase's, so 06/15 owes 400.00 and nothing is late on
// 05/15. 04/15: 31 days on 9,527.47 = 97.10 interest, 635.04 principal,
// 8,892.43 left. 06/15 pays 30 days (04/14 to 05/14) at 12 % on 8,892.43
// (87.7061) and 31 (05/14 to 06/14) at 10 % (75.5247), less the 0.0019 the
// 04/15 split took over what had accrued: 163.23, 236.77 principal,
// 8,655.66 left.
LoanLife PhaseChangeInOnePayment()
{
    LoanLife life = Life("PhaseChangeInOnePayment", "PHASECROSS", D(2024, 6, 30));
    life.phases = TwoPhases();
    LifeTables(life)
        .Pays(D(2024, 2, 15), 2, -332.14)
        .Post({D(2024, 4, 15), "01", "C", -732.14})
        .Post({D(2024, 6, 15), "01", "C", -400.00})
        .On(D(2024, 4, 15)).Balance(8892.43, "phasecross.3.balance").Due(D(2024, 6, 15), 400.00)
        .Is("PAYMENTAMOUNT$", 400.00).Is("CUMULATIVEPAYMENT", 3)
        .On(D(2024, 5, 15)).Due(D(2024, 6, 15), 400.00).Is("CURRENTINTERESTRATE", 10.0)
        .On(D(2024, 6, 15)).Balance(8655.66, "phasecross.4.balance").Due(D(2024, 7, 15), 400.00)
        .On(D(2024, 6, 30)).Rows("10", 0);
    return life;
}

// A loan noted 01/15/2024 (10,000.00 at 12 %, 332.14 from 02/15) but entered,
// and first run, on 02/20 with its first payment of 332.14: split against the
// interest through the day before the run, 35 days (01/15 to 02/19) at
// 3.287671 = 115.07, and 217.07 of principal, 9,782.93 left; the interest
// paid counts toward the year's (Form 1098). 03/15: 24 days (02/19 to 03/14)
// on 9,782.93 = 77.19, 254.95 of principal, 9,527.98 left.
LoanLife BackDated()
{
    LoanLife life = Life("BackDated", "BACKDATED", D(2024, 3, 31));
    life.firstRun = D(2024, 2, 20);
    LifeTables(life)
        .Post({D(2024, 2, 20), "01", "C", -332.14})
        .Post({D(2024, 3, 15), "01", "C", -332.14})
        .On(D(2024, 2, 20))
        .Is("SELECT -INTEREST$ FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '01'", 115.07, "backdated.1.interest")
        .YearInterest(115.07, "backdated.1.interest").Balance(9782.93, "backdated.1.balance").Due(D(2024, 3, 15), 332.14)
        // 115.07 + 77.19 this year.
        .On(D(2024, 3, 15)).Balance(9527.98, "backdated.2.balance").YearInterest(192.26, "backdated.ytd")
        .On(D(2024, 3, 31)).LateDue(0.0);
    return life;
}

} // namespace

std::vector<LoanLife> RegularLoanLives()
{
    return {MonthlyOnTime(), Weekly(), OnThreeSixtyDays(), AHalfYearOn360Days(), LateChargePaidWithItsInstallment(),
            LateChargePaidAndReturned(), PhaseChange(), PhaseChangeInOnePayment(), BackDated()};
}

} // namespace testsupport
