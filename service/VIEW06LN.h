#pragma once
// TvfVIEW06LN: the investor in SelectedLoan, the by-investor member of TvfVIEW06.
#include "service/VIEW06.h"

class TvfVIEW06LN : public reports::ReportMember<TvfVIEW06, "LN"> {
public:
    using ReportMember::ReportMember;
};
