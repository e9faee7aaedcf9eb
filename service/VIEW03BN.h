#pragma once
// TvfVIEW03BN: the member of TvfVIEW03 selected by SelectedLastName.
#include "service/VIEW03.h"

class TvfVIEW03BN : public reports::ReportMember<TvfVIEW03, "BN"> {
public:
    using ReportMember::ReportMember;
};
