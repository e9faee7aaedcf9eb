#pragma once
// TvfVIEW04SSN: the member of TvfVIEW04 selected by SelectedTaxID.
#include "service/VIEW04.h"

class TvfVIEW04SSN : public reports::ReportMember<TvfVIEW04, "SSN"> {
public:
    using ReportMember::ReportMember;
};
