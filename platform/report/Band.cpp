/*
 * Maps band kinds to their names and back through one table, so a name given by BandKindName is
 * read again as the same kind. The two directions differ in what happens without a match: an empty
 * string one way, an exception the other.
 */
#include "platform/report/Band.h"

#include "platform/text/Exception.h"

#include <array>
#include <utility>

namespace report {

namespace {
// A kind added to the enum needs a row here and a larger array size.
constexpr std::array<std::pair<BandKind, const char*>, 10> kNames{{
    {BandKind::PageHeader, "PageHeader"},
    {BandKind::ColumnHeader, "ColumnHeader"},
    {BandKind::GroupHeader, "GroupHeader"},
    {BandKind::Detail, "Detail"},
    {BandKind::SubDetailHeader, "SubDetailHeader"},
    {BandKind::SubDetail, "SubDetail"},
    {BandKind::SubDetailFooter, "SubDetailFooter"},
    {BandKind::GroupFooter, "GroupFooter"},
    {BandKind::Summary, "Summary"},
    {BandKind::PageFooter, "PageFooter"},
}};
} // namespace

QString BandKindName(BandKind kind)
{
    for (const auto& [k, name] : kNames)
        if (k == kind)
            return QString::fromLatin1(name);
    return {};
}

BandKind BandKindFromName(const QString& name)
{
    for (const auto& [k, n] : kNames)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return k;
    throw text::Exception(QStringLiteral("'%1' is not a band kind").arg(name));
}

} // namespace report
