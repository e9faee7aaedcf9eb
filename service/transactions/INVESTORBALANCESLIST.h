#pragma once
// TpfINVESTORBALANCESLIST: "Investor Balances Table Listing", the rows of
// taINVESTORBALANCES as the table stands, each page headed by the investor
// of its first row.
#include "service/transactions/InvestorRecords.h"
#include "shared/tables/TableForms.h"

class TpfINVESTORBALANCESLIST : public reference::NamedListing<investor::InvestorBalances, "pfINVESTORBALANCESLIST"> { using NamedListing::NamedListing; };
