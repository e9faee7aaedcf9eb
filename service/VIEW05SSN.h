#pragma once
// TvfVIEW05SSN: the notes of the loans whose borrower's number is SelectedTaxID.
#include "service/VIEW05.h"

class TvfVIEW05SSN : public reports::ReportMember<TvfVIEW05, "SSN"> {
public:
    using ReportMember::ReportMember;
};
