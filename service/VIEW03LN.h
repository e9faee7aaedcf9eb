#pragma once
// TvfVIEW03LN: the by-loan member of TvfVIEW03 (SelectedLoan).
#include "service/VIEW03.h"

class TvfVIEW03LN : public reports::ReportMember<TvfVIEW03, "LN"> {
public:
    using ReportMember::ReportMember;
};
