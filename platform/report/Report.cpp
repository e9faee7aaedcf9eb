/*
 * Builds up a report's bands and hands the report to Layout to be turned into pages. Groups and
 * sub-details are added first; Bands then gives one fixed order over the bands, which the item
 * lookup follows. Prepare and Render run the same layout and differ only in where the pages go:
 * into a Document held whole, or to the caller's sink one by one.
 */
#include "platform/report/Report.h"

#include "platform/report/Document.h"
#include "platform/report/Layout.h"
#include "platform/text/Exception.h"

namespace report {

void PageSetup::SetMargins(double left, double top, double right, double bottom)
{
    leftMargin = left;
    topMargin = top;
    rightMargin = right;
    bottomMargin = bottom;
}

Report::Report() = default;

Group& Report::AddGroup(QString name, QString expression, bool newPage)
{
    Group group;
    // The band names are built before name is moved from below; "Dept" gives "DeptHeader" and
    // "DeptFooter".
    group.header.name = name + QStringLiteral("Header");
    group.footer.name = name + QStringLiteral("Footer");
    group.name = std::move(name);
    group.expression = std::move(expression);
    group.newPage = newPage;
    groups.push_back(std::move(group));
    return groups.back();
}

SubDetail& Report::AddSubDetail(QString name, Cursor* cursor, QString masterKey, QString detailKey)
{
    SubDetail sub;
    sub.header.name = name + QStringLiteral("Header");
    sub.detail.name = name;
    sub.footer.name = name + QStringLiteral("Footer");
    sub.name = std::move(name);
    sub.cursor = cursor;
    sub.masterKey = std::move(masterKey);
    sub.detailKey = std::move(detailKey);
    subDetails.push_back(std::move(sub));
    return subDetails.back();
}

std::vector<const Band*> Report::Bands() const
{
    std::vector<const Band*> bands{&pageHeader, &columnHeader};
    for (const auto& g : groups)
        bands.push_back(&g.header);
    bands.push_back(&detail);
    for (const auto& s : subDetails) {
        bands.push_back(&s.header);
        bands.push_back(&s.detail);
        bands.push_back(&s.footer);
    }
    // Footers run in reverse so that groups nest: groups A and B give A header, B header, detail,
    // sub-details, B footer, A footer.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        bands.push_back(&it->footer);
    bands.push_back(&summary);
    bands.push_back(&pageFooter);
    return bands;
}

std::vector<Band*> Report::Bands()
{
    std::vector<Band*> bands;
    // as_const picks the const overload; without it this function would call itself without end.
    // Casting const away is sound because this report is not const here.
    for (const Band* b : std::as_const(*this).Bands())
        bands.push_back(const_cast<Band*>(b));
    return bands;
}

// Case is ignored and the first match in Bands order wins, so a page header item hides one of the
// same name in the detail band.
Item* Report::FindItem(const QString& name)
{
    for (Band* band : Bands())
        for (Item& item : band->items)
            if (item.name.compare(name, Qt::CaseInsensitive) == 0)
                return &item;
    return nullptr;
}

void Report::SetCaption(const QString& itemName, const QString& caption)
{
    Item* item = FindItem(itemName);
    if (!item)
        throw text::Exception(QStringLiteral("Report item '%1' not found").arg(itemName));
    item->caption = caption;
}

Document Report::Prepare(const std::function<void(int page)>& onPage)
{
    Document document;
    document.title = title;
    DocumentSink sink(document);
    Layout(*this, sink, onPage).Run();
    return document;
}

int Report::Render(PageSink& sink, const std::function<void(int page)>& onPage)
{
    return Layout(*this, sink, onPage).Run();
}

} // namespace report
