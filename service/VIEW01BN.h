#pragma once
// TvfVIEW01BN: "Borrower Information" of the loans whose last name is
// SelectedLastName, whole, in any case.
#include "service/VIEW01.h"

class TvfVIEW01BN : public reports::ReportMember<TvfVIEW01, "BN"> {
public:
    using ReportMember::ReportMember;
};
