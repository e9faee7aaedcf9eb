#pragma once
// One named report of a report project: its layout, with the names of the
// data-set connections ("RvDS...") its records and sub-details read.
#include "platform/report/Report.h"

namespace rave {

struct ProjectReport {
    QString name;
    report::Report layout; // cursors unbound; Report::dataName and SubDetail::dataName name the connections
};

} // namespace rave
