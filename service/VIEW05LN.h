#pragma once
// TvfVIEW05LN: the notes of SelectedLoan, newest first.
#include "service/VIEW05.h"

class TvfVIEW05LN : public reports::ReportMember<TvfVIEW05, "LN"> {
public:
    using ReportMember::ReportMember;
};
