#pragma once
// TvfVIEW05BN: the notes of the loans whose borrower's last name is SelectedLastName, whole, any case.
#include "service/VIEW05.h"

class TvfVIEW05BN : public reports::ReportMember<TvfVIEW05, "BN"> {
public:
    using ReportMember::ReportMember;
};
