#pragma once
// TvfVIEW04BN: the member of TvfVIEW04 selected by SelectedLastName.
#include "service/VIEW04.h"

class TvfVIEW04BN : public reports::ReportMember<TvfVIEW04, "BN"> {
public:
    using ReportMember::ReportMember;
};
