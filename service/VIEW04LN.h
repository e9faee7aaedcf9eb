#pragma once
// TvfVIEW04LN: the by-loan member of TvfVIEW04 (SelectedLoan).
#include "service/VIEW04.h"

class TvfVIEW04LN : public reports::ReportMember<TvfVIEW04, "LN"> {
public:
    using ReportMember::ReportMember;
};
