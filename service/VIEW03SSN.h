#pragma once
// TvfVIEW03SSN: the member of TvfVIEW03 selected by SelectedTaxID.
#include "service/VIEW03.h"

class TvfVIEW03SSN : public reports::ReportMember<TvfVIEW03, "SSN"> {
public:
    using ReportMember::ReportMember;
};
