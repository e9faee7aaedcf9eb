#pragma once
// TvfVIEW02LN: the by-loan member of TvfVIEW02 (SelectedLoan).
#include "service/VIEW02.h"

class TvfVIEW02LN : public reports::ReportMember<TvfVIEW02, "LN"> {
public:
    using ReportMember::ReportMember;
};
