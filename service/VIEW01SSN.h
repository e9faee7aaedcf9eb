#pragma once
// TvfVIEW01SSN: "Borrower Information" of the loans whose SOCIALSECURITY is SelectedTaxID.
#include "service/VIEW01.h"

class TvfVIEW01SSN : public reports::ReportMember<TvfVIEW01, "SSN"> {
public:
    using ReportMember::ReportMember;
};
