#pragma once
// The desk's period processing: the main program's forms under Brevanta's
// names. TfmBVPO0101 "Daily Processing" is TfmDAILY (one day, through
// today), TfmBVPO0201 "Month End Processing" is TfmMONTHLY, TfmBVPO0301
// "Year End Processing" is TfmYEARLY; each runs the shared period runs
// (PeriodRuns), so a run made at either desk counts for both.
#include "service/transactions/DAILY.h"

namespace brevanta {

class TfmBVPO0101 : public TfmDAILY {
    Q_OBJECT
public:
    TfmBVPO0101(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
