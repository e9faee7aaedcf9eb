#pragma once
// TvfVIEW01LN: "Borrower Information" of one loan (SelectedLoan); the add
// and modify commands print it directly, the balances editor and the View
// menu show it in the preview.
#include "service/VIEW01.h"

class TvfVIEW01LN : public reports::ReportMember<TvfVIEW01, "LN"> {
public:
    using ReportMember::ReportMember;
};
