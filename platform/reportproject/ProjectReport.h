#pragma once
// One named report of a report project: its layout, with the names of the
// data-set connections ("RvDS...") its records and sub-details read, and the
// text it was read from, so that a report nobody changed is written back as
// it stood, comments included.
#include "platform/report/Report.h"

namespace rave {

struct ProjectReport {
    QString name;
    report::Report layout; // cursors unbound; Report::dataName and SubDetail::dataName name the connections
    // The lines before the report since the previous one ended (comments,
    // blank lines), as read.
    QString leading;
    // Its lines from "report" to "end", as read; empty once changed, when the
    // writer writes the report anew from its layout.
    QString source;

    bool Changed() const { return source.isEmpty(); }
    void MarkChanged() { source.clear(); }
};

} // namespace rave
