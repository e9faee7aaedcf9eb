#pragma once
// The investors' records as descriptions on the reference-table machinery
// (shared/tables/): an investor's shares in loans (INVESTORLOANS, ILOANS),
// its account activity (INVESTORACTIVITY, IACT) and its monthly balances
// (INVESTORBALANCES, IBAL). Each says what its add form shows and checks, in
// order, what its procedure receives and what its editor binds; the editors
// show the rows of one investor (SelectedLoan holds its identifier).
#include "shared/tables/ReferenceTable.h"

namespace investor {

const reference::ReferenceTable& InvestorLoans();     // INVESTORLOANS, ILOANS
const reference::ReferenceTable& InvestorActivity();  // INVESTORACTIVITY, IACT
const reference::ReferenceTable& InvestorBalances();  // INVESTORBALANCES, IBAL

// The balances' years: 2000 to the current year.
int FirstBalanceYear();
int LastBalanceYear();

} // namespace investor
