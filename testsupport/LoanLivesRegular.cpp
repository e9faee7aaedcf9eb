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

// 10,000.00 at 12 %, 36 x 332.14 monthly from 02/15/2024, paid on each due date.
LoanLife MonthlyOnTime()
{
    LoanLife life;
    life.name = "MonthlyOnTime";
    life.loan.loan = "MONTHLY";
    life.lastRun = D(2024, 4, 30);
    for (int month = 2; month <= 4; ++month) life.postings.push_back({D(2024, month, 15), "01", "C", -332.14});
    life.expects = {
        // 01/31: 16 days (01/15 to 01/31) x 10,000.00 x 0.12 / 365 = 52.60, booked at the month end.
        {D(2024, 1, 31), "GL 1210", 52.60},
        {D(2024, 1, 31), "CURRENTPAYMENTDUE$", 332.14},
        // 02/15: 30 days (01/15 to 02/14) x 3.287671 = 98.63 interest, 332.14 - 98.63 = 233.51 principal.
        {D(2024, 2, 15), "CURRENTPRINCIPALBALANCE$", 9766.49},
        {D(2024, 2, 15), "YTDINTERESTPAID$", 98.63},
        {D(2024, 2, 15), "CURRENTDUEDATE", D(2024, 3, 15)},
        {D(2024, 2, 15), "CURRENTPAYMENTDUE$", 332.14},
        {D(2024, 2, 15), "CUMULATIVEPAYMENT", 1},
        // 03/15: 29 days (02/14 to 03/14) on 9,766.49 = 93.12; 239.02 principal.
        {D(2024, 3, 15), "CURRENTPRINCIPALBALANCE$", 9527.47},
        // 04/15: 31 days on 9,527.47 = 97.10; 235.04 principal.
        {D(2024, 4, 15), "CURRENTPRINCIPALBALANCE$", 9292.43},
        {D(2024, 4, 15), "YTDINTERESTPAID$", 288.85},  // 98.63 + 93.12 + 97.10
        {D(2024, 4, 15), "CURRENTDUEDATE", D(2024, 5, 15)},
        // 04/30: 16 days (04/14 to 04/30) on 9,292.43 = 48.88 accrued, in the ledger at the month end.
        {D(2024, 4, 30), "GL 1210", 48.88},
        {D(2024, 4, 30), "CURRENTLATEDUE$", 0.0},
    };
    return life;
}

// 1,000.00 at 10 %, 50.00 weekly from 01/10/2024 (noted Wednesday 01/03),
// paid on each due date; a day is 1,000.00 x 0.10 / 365 = 0.273973 at first.
LoanLife Weekly()
{
    LoanLife life;
    life.name = "Weekly";
    life.loan.loan = "WEEKLY";
    life.loan.noteAmount = 1000.00;
    life.loan.noteRate = 10.0;
    life.loan.noteDate = D(2024, 1, 3);
    life.loan.currentDueDate = D(2024, 1, 10);
    life.loan.paymentAmount = 50.00;
    life.loan.paymentFrequency = "W";
    life.loan.maturityTerm = 5;
    life.lastRun = D(2024, 6, 30);
    for (int week = 0; week < 20; ++week) life.postings.push_back({D(2024, 1, 10).addDays(7 * week), "01", "C", -50.00});
    // The 21st installment, due 05/29 (the last due date before the maturity
    // date 06/03), is what the loan then owes: after the 20th payment of
    // 05/22 (20.35 of interest in all by then) 20.35 of principal and 7 days
    // of interest on it (0.0390, with what the splits left over 0.0374) 0.04:
    // 20.39, which closes it.
    life.postings.push_back({D(2024, 5, 29), "01", "C", -20.39});
    life.expects = {
        // 01/10: 6 days (01/03 to 01/09) x 0.273973 = 1.64; 48.36 principal.
        {D(2024, 1, 10), "CURRENTPRINCIPALBALANCE$", 951.64},
        {D(2024, 1, 10), "CURRENTDUEDATE", D(2024, 1, 17)},
        {D(2024, 1, 10), "CURRENTPAYMENTDUE$", 50.00},
        // 01/17: 7 days on 951.64 = 1.83; 48.17 principal.
        {D(2024, 1, 17), "CURRENTPRINCIPALBALANCE$", 903.47},
        // 01/24: 7 days on 903.47 = 1.73; 01/31: 7 days on 855.20 = 1.64.
        {D(2024, 1, 31), "CURRENTPRINCIPALBALANCE$", 806.84},
        {D(2024, 1, 31), "CURRENTDUEDATE", D(2024, 2, 7)},
        // 02/07: 1.55 on 806.84; 02/14: 1.45 on 758.39; 02/21: 1.36 on 709.84;
        // 02/28: 1.27 on 661.20 (7 days each).
        {D(2024, 2, 28), "CURRENTPRINCIPALBALANCE$", 612.47},
        {D(2024, 2, 28), "YTDINTERESTPAID$", 12.47},  // 1.64 + 1.83 + 1.73 + 1.64 + 1.55 + 1.45 + 1.36 + 1.27
        {D(2024, 2, 28), "CURRENTDUEDATE", D(2024, 3, 6)},
        {D(2024, 2, 28), "CUMULATIVEPAYMENT", 8},
        // 02/29: 2 days (02/27 to 02/29) on 612.47 = 0.34 accrued, booked at the month end.
        {D(2024, 2, 29), "GL 1210", 0.34},
        {D(2024, 5, 22), "CURRENTPRINCIPALBALANCE$", 20.35},
        {D(2024, 5, 28), "CURRENTPAYMENTDUE$", 20.39},
        {D(2024, 5, 28), "CURRENTDUEDATE", D(2024, 5, 29)},
        {D(2024, 5, 29), "PAYOFFDATE", D(2024, 5, 29)},
        {D(2024, 5, 29), "CURRENTPRINCIPALBALANCE$", 0.0},
        {D(2024, 5, 29), "YTDINTERESTPAID$", 20.39},
        {D(2024, 6, 30), "SELECT COUNT(*) FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '10'", 0},
    };
    return life;
}

// 10,000.00 at 12 % on a 360-day year (1 % a month, whatever its days), 332.14
// monthly from 02/15/2024, paid on each due date.
LoanLife OnThreeSixtyDays()
{
    LoanLife life;
    life.name = "OnThreeSixtyDays";
    life.loan.loan = "DAYS360";
    life.interestDays = 360;
    life.lastRun = D(2024, 4, 30);
    for (int month = 2; month <= 4; ++month) life.postings.push_back({D(2024, month, 15), "01", "C", -332.14});
    life.expects = {
        // 01/31: 16 of January's 31 days of 100.00 = 51.61.
        {D(2024, 1, 31), "GL 1210", 51.61},
        // 02/15: 51.6129 + 14 of February's 29 days of 100.00 (48.2759) = 99.89; 232.25 principal.
        {D(2024, 2, 15), "CURRENTPRINCIPALBALANCE$", 9767.75},
        {D(2024, 2, 15), "YTDINTERESTPAID$", 99.89},
        // 03/15: 97.6775 a month on 9,767.75: 15/29 + 14/31 of it = 50.52 + 44.11 = 94.63; 237.51 principal.
        {D(2024, 3, 15), "CURRENTPRINCIPALBALANCE$", 9530.24},
        // 04/15: 95.3024 a month on 9,530.24: 17/31 + 14/30 = 52.26 + 44.47 = 96.74 (96.7411); 235.40 principal.
        {D(2024, 4, 15), "CURRENTPRINCIPALBALANCE$", 9294.84},
        {D(2024, 4, 15), "YTDINTERESTPAID$", 291.26},  // 99.89 + 94.63 + 96.74
        // 04/30: 16 of April's 30 days of 92.9484 = 49.57, booked at the month end.
        {D(2024, 4, 30), "GL 1210", 49.57},
    };
    return life;
}

// 3,000.00 at 12 % on 360 days, 6 x 517.65 monthly from 02/15/2024 (maturity
// 07/15/2024), paid on the due dates: 02/15 16/31 + 14/29 of 30.00 = 29.97;
// 03/15 15/29 + 14/31 of 25.1232 = 24.34; 04/15 20.49; 05/15 14.99; 06/15
// 10.35 (100.14 in all), 511.89 left. The last installment is 511.89 and a
// month of 1 % on it (16/30 + 14/31: 5.0418, less the 0.0038 the splits
// took over what had accrued) 5.04: 516.93, which closes it.
LoanLife AHalfYearOn360Days()
{
    LoanLife life;
    life.name = "AHalfYearOn360Days";
    life.loan.loan = "HALF360";
    life.interestDays = 360;
    life.loan.noteAmount = 3000.00;
    life.loan.paymentAmount = 517.65;
    life.loan.maturityTerm = 6;
    life.loan.amortizationTerm = 6;
    life.lastRun = D(2024, 7, 31);
    for (int month = 1; month <= 5; ++month) life.postings.push_back({D(2024, 1, 15).addMonths(month), "01", "C", -517.65});
    life.postings.push_back({D(2024, 7, 15), "01", "C", -516.93});
    life.expects = {
        {D(2024, 2, 15), "CURRENTPRINCIPALBALANCE$", 2512.32},
        {D(2024, 6, 15), "CURRENTPRINCIPALBALANCE$", 511.89},
        {D(2024, 6, 15), "YTDINTERESTPAID$", 100.14},
        {D(2024, 7, 14), "CURRENTPAYMENTDUE$", 516.93},
        {D(2024, 7, 15), "PAYOFFDATE", D(2024, 7, 15)},
        {D(2024, 7, 15), "CURRENTPRINCIPALBALANCE$", 0.0},
        {D(2024, 7, 15), "YTDINTERESTPAID$", 105.18},
        {D(2024, 7, 31), "GL 1210", 0.0},
    };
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
    LoanLife life;
    life.name = "LateChargePaidWithItsInstallment";
    life.loan.loan = "LATEPAID";
    life.lastRun = D(2024, 3, 31);
    life.postings = {{D(2024, 2, 27), "01", "C", -348.75}, {D(2024, 3, 15), "01", "C", -332.14}};
    const QString part = QStringLiteral(
        "SELECT -%1 FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '01' AND TOTALAMOUNT$ = -348.75");
    life.expects = {
        {D(2024, 2, 26), "CURRENTLATEDUE$", 16.61},
        {D(2024, 2, 26), "CURRENTPAYMENTDUE$", 332.14},
        {D(2024, 2, 27), part.arg("INTEREST$"), 138.08},
        {D(2024, 2, 27), part.arg("LATECHARGE$"), 16.61},
        {D(2024, 2, 27), part.arg("(PRINCIPAL$ - LATECHARGE$)"), 194.06},
        {D(2024, 2, 27), "CURRENTLATEDUE$", 0.0},
        {D(2024, 2, 27), "CURRENTPRINCIPALBALANCE$", 9805.94},
        {D(2024, 2, 27), "CURRENTDUEDATE", D(2024, 3, 15)},
        {D(2024, 2, 27), "CURRENTPAYMENTDUE$", 332.14},
        {D(2024, 3, 15), "CURRENTPRINCIPALBALANCE$", 9528.61},
        {D(2024, 3, 15), "CURRENTDUEDATE", D(2024, 4, 15)},
        {D(2024, 3, 15), "CURRENTPAYMENTDUE$", 332.14},
        {D(2024, 3, 31), "CUMULATIVELATENUMBER", 1},
    };
    return life;
}

// The same loan's 348.75 of 02/27 returned unpaid on 03/04 (a "21" of its
// total): it takes back what the payment credited, the 332.14 of the 02/15
// installment (not the 16.61 the payment held back for its late charge), so
// 02/15 owes 332.14 again, with the 16.61 late charge due and in the balance
// (10,000.00 + 16.61), and no second charge for it.
LoanLife LateChargePaidAndReturned()
{
    LoanLife life;
    life.name = "LateChargePaidAndReturned";
    life.loan.loan = "LATEBACK";
    life.lastRun = D(2024, 3, 10);
    life.postings = {{D(2024, 2, 27), "01", "C", -348.75}, {D(2024, 2, 27), "21", "R", 348.75, 0, 0, 0, D(2024, 3, 4)}};
    life.expects = {
        {D(2024, 2, 27), "CURRENTDUEDATE", D(2024, 3, 15)},
        {D(2024, 3, 4), "CURRENTDUEDATE", D(2024, 2, 15)},
        {D(2024, 3, 4), "CURRENTPAYMENTDUE$", 332.14},
        {D(2024, 3, 4), "CURRENTLATEDUE$", 16.61},
        {D(2024, 3, 4), "CURRENTPRINCIPALBALANCE$", 10016.61},
        {D(2024, 3, 4), "CUMULATIVEPAYMENT", 0},
        {D(2024, 3, 10), "CUMULATIVELATENUMBER", 1},
    };
    return life;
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
    LoanLife life;
    life.name = "PhaseChange";
    life.loan.loan = "PHASES";
    life.phases = {{1, 332.14, 12.0, D(2024, 2, 15), D(2024, 4, 15)}, {2, 400.00, 10.0, D(2024, 5, 15), D(2027, 1, 15)}};
    life.lastRun = D(2024, 6, 30);
    for (int month = 2; month <= 4; ++month) life.postings.push_back({D(2024, month, 15), "01", "C", -332.14});
    life.postings.push_back({D(2024, 5, 15), "01", "C", -400.00});
    life.postings.push_back({D(2024, 6, 15), "01", "C", -400.00});
    life.expects = {
        {D(2024, 3, 15), "CURRENTPAYMENTDUE$", 332.14},
        {D(2024, 4, 15), "CURRENTPRINCIPALBALANCE$", 9292.43},
        {D(2024, 4, 15), "CURRENTDUEDATE", D(2024, 5, 15)},
        {D(2024, 4, 15), "CURRENTPAYMENTDUE$", 400.00},
        {D(2024, 5, 15), "CURRENTPRINCIPALBALANCE$", 8984.08},
        {D(2024, 5, 15), "CURRENTDUEDATE", D(2024, 6, 15)},
        {D(2024, 5, 15), "CURRENTPAYMENTDUE$", 400.00},
        {D(2024, 5, 15), "CURRENTINTERESTRATE", 10.0},
        {D(2024, 6, 15), "CURRENTPRINCIPALBALANCE$", 8660.38},
        {D(2024, 6, 15), "CURRENTPAYMENTDUE$", 400.00},
        {D(2024, 6, 30), "SELECT COUNT(*) FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '10'", 0},
    };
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
    LoanLife life;
    life.name = "BackDated";
    life.loan.loan = "BACKDATED";
    life.firstRun = D(2024, 2, 20);
    life.lastRun = D(2024, 3, 31);
    life.postings = {{D(2024, 2, 20), "01", "C", -332.14}, {D(2024, 3, 15), "01", "C", -332.14}};
    life.expects = {
        {D(2024, 2, 20), "SELECT -INTEREST$ FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '01'", 115.07},
        {D(2024, 2, 20), "YTDINTERESTPAID$", 115.07},
        {D(2024, 2, 20), "CURRENTPRINCIPALBALANCE$", 9782.93},
        {D(2024, 2, 20), "CURRENTDUEDATE", D(2024, 3, 15)},
        {D(2024, 2, 20), "CURRENTPAYMENTDUE$", 332.14},
        {D(2024, 3, 15), "CURRENTPRINCIPALBALANCE$", 9527.98},
        {D(2024, 3, 15), "YTDINTERESTPAID$", 192.26},  // 115.07 + 77.19
        {D(2024, 3, 31), "CURRENTLATEDUE$", 0.0},
    };
    return life;
}

} // namespace

std::vector<LoanLife> RegularLoanLives()
{
    return {MonthlyOnTime(), Weekly(), OnThreeSixtyDays(), AHalfYearOn360Days(), LateChargePaidWithItsInstallment(),
            LateChargePaidAndReturned(), PhaseChange(), BackDated()};
}

} // namespace testsupport
