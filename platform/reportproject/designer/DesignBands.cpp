/*
 * Finds a report's bands from a kind and an index, and lists them in printing order. A BandRef
 * holds no pointer, so ResolveBand looks the band up afresh on each call and can tell that a group
 * or sub-detail has gone. ShownBands yields refs that resolve in the report as it stands, and
 * these feed the title and connection lookups.
 */
#include "platform/reportproject/designer/DesignBands.h"

namespace rave {

using report::BandKind;

namespace {

// One body serves both overloads of ResolveBand: with a const report B is a const band, so
// constness carries through without a cast.
template <class R, class B>
B* DesignBandOf(R& r, const BandRef& ref)
{
    const bool group = ref.kind == BandKind::GroupHeader || ref.kind == BandKind::GroupFooter;
    const bool sub = ref.kind == BandKind::SubDetailHeader || ref.kind == BandKind::SubDetail ||
                     ref.kind == BandKind::SubDetailFooter;
    // The index is tested before the switch because the cases below use it unchecked. The report's
    // own bands ignore it.
    if (group && (ref.index < 0 || ref.index >= int(r.groups.size()))) return nullptr;
    if (sub && (ref.index < 0 || ref.index >= int(r.subDetails.size()))) return nullptr;
    switch (ref.kind) {
    case BandKind::PageHeader: return &r.pageHeader;
    case BandKind::ColumnHeader: return &r.columnHeader;
    case BandKind::Detail: return &r.detail;
    case BandKind::Summary: return &r.summary;
    case BandKind::PageFooter: return &r.pageFooter;
    case BandKind::GroupHeader: return &r.groups[ref.index].header;
    case BandKind::GroupFooter: return &r.groups[ref.index].footer;
    case BandKind::SubDetailHeader: return &r.subDetails[ref.index].header;
    case BandKind::SubDetail: return &r.subDetails[ref.index].detail;
    case BandKind::SubDetailFooter: return &r.subDetails[ref.index].footer;
    }
    return nullptr;
}

} // namespace

report::Band* ResolveBand(report::Report& r, const BandRef& ref)
{
    return DesignBandOf<report::Report, report::Band>(r, ref);
}

const report::Band* ResolveBand(const report::Report& r, const BandRef& ref)
{
    return DesignBandOf<const report::Report, const report::Band>(r, ref);
}

bool BandInUse(const report::Band& band)
{
    return !band.IsEmpty() || !band.enabled || band.forceNewPage;
}

std::vector<BandRef> ShownBands(const report::Report& r)
{
    std::vector<BandRef> bands;
    auto own = [&](BandKind kind) {
        // The dereference relies on own being called just for the five single bands, which resolve
        // in every report.
        if (BandInUse(*ResolveBand(r, {kind, 0}))) bands.push_back({kind, 0});
    };
    own(BandKind::PageHeader);
    own(BandKind::ColumnHeader);
    // With two groups and one sub-detail the order is group headers 0 and 1, the detail, the three
    // sub-detail bands, then group footers 1 and 0.
    for (int g = 0; g < int(r.groups.size()); ++g) bands.push_back({BandKind::GroupHeader, g});
    own(BandKind::Detail);
    for (int s = 0; s < int(r.subDetails.size()); ++s) {
        bands.push_back({BandKind::SubDetailHeader, s});
        bands.push_back({BandKind::SubDetail, s});
        bands.push_back({BandKind::SubDetailFooter, s});
    }
    // Inner groups end first.
    for (int g = int(r.groups.size()) - 1; g >= 0; --g) bands.push_back({BandKind::GroupFooter, g});
    own(BandKind::Summary);
    own(BandKind::PageFooter);
    return bands;
}

// For group and sub-detail bands the index must be in range, as it is used here without a test.
QString BandTitle(const report::Report& r, const BandRef& ref)
{
    QString title = report::BandKindName(ref.kind);
    switch (ref.kind) {
    case BandKind::GroupHeader:
    case BandKind::GroupFooter: return title + QLatin1Char(' ') + r.groups[ref.index].name;
    case BandKind::SubDetailHeader:
    case BandKind::SubDetail:
    case BandKind::SubDetailFooter: return title + QLatin1Char(' ') + r.subDetails[ref.index].name;
    default: return title;
    }
}

QString BandConnection(const report::Report& r, const BandRef& ref)
{
    switch (ref.kind) {
    case BandKind::SubDetailHeader:
    case BandKind::SubDetail:
    case BandKind::SubDetailFooter:
        return ref.index < int(r.subDetails.size()) ? r.subDetails[ref.index].dataName : QString();
    default: return r.dataName;
    }
}

} // namespace rave
