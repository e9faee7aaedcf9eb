#pragma once
// TpfINVESTORACTIVITYLIST: "Investor Activity Table Listing", the rows of
// taINVESTORACTIVITY as the table stands (every investor's from the add
// form, the selected investor's from the editor), each page headed by the
// investor of its first row.
#include "service/transactions/InvestorRecords.h"
#include "shared/tables/TableForms.h"

class TpfINVESTORACTIVITYLIST : public reference::NamedListing<investor::InvestorActivity, "pfINVESTORACTIVITYLIST"> { using NamedListing::NamedListing; };
