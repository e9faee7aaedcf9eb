#pragma once
// The bands of a report as the designer lists them, in printing order, each
// named by its kind and the group or sub-detail it belongs to, so that a
// selection survives bands being added and removed elsewhere.
#include "platform/report/Report.h"

#include <vector>

namespace rave {

struct BandRef {
    report::BandKind kind = report::BandKind::Detail;
    int index = 0; // the group or sub-detail, for their bands
    bool operator==(const BandRef&) const = default;
};

// The band REF names in R, or null when there is none (any more).
report::Band* ResolveBand(report::Report& r, const BandRef& ref);
const report::Band* ResolveBand(const report::Report& r, const BandRef& ref);

// The bands the designer shows: the report's own bands that say anything
// (items, a height, switched off, a new page), every group's header and
// footer, every sub-detail's three bands; in printing order.
std::vector<BandRef> ShownBands(const report::Report& r);

// Whether a band of the report's own (page header, ...) says anything.
bool BandInUse(const report::Band& band);

// "Detail", "GroupHeader qbBranch", "SubDetail qbPayments".
QString BandTitle(const report::Report& r, const BandRef& ref);

// The connection the band's data texts read: the sub-detail's for its
// bands, else the report's.
QString BandConnection(const report::Report& r, const BandRef& ref);

} // namespace rave
