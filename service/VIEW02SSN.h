#pragma once
// TvfVIEW02SSN: the member of TvfVIEW02 selected by SelectedTaxID.
#include "service/VIEW02.h"

class TvfVIEW02SSN : public reports::ReportMember<TvfVIEW02, "SSN"> {
public:
    using ReportMember::ReportMember;
};
