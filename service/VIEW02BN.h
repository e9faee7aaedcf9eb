#pragma once
// TvfVIEW02BN: the member of TvfVIEW02 selected by SelectedLastName.
#include "service/VIEW02.h"

class TvfVIEW02BN : public reports::ReportMember<TvfVIEW02, "BN"> {
public:
    using ReportMember::ReportMember;
};
