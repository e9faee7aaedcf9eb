#pragma once
// TvfVIEW06BN: the investors whose last name is SelectedLastName, whole and
// in any case, by INVESTORID.
#include "service/VIEW06.h"

class TvfVIEW06BN : public reports::ReportMember<TvfVIEW06, "BN"> {
public:
    using ReportMember::ReportMember;
};
