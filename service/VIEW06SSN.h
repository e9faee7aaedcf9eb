#pragma once
// TvfVIEW06SSN: the investors whose TAXID is SelectedTaxID, by INVESTORID.
#include "service/VIEW06.h"

class TvfVIEW06SSN : public reports::ReportMember<TvfVIEW06, "SSN"> {
public:
    using ReportMember::ReportMember;
};
