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

QDate D(int year, int month, int day) { return QDate(year, month, day); }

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
    life.lastRun = D(2024, 2, 29);
    for (int week = 0; week < 8; ++week) life.postings.push_back({D(2024, 1, 10).addDays(7 * week), "01", "C", -50.00});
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

} // namespace

std::vector<LoanLife> RegularLoanLives()
{
    return {MonthlyOnTime(), Weekly(), OnThreeSixtyDays()};
}

} // namespace testsupport
