#pragma once
// A horizontal strip of a report printed as a whole: never split across pages.
#include "platform/report/Item.h"

#include <vector>

namespace report {

enum class BandKind {
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    SubDetailHeader,
    SubDetail,
    SubDetailFooter,
    GroupFooter,
    Summary,
    PageFooter,
};

// "PageHeader", "Detail", ...: the names used in page texts and project files.
QString BandKindName(BandKind kind);
// Throws text::Exception for a name that is no band kind.
BandKind BandKindFromName(const QString& name);

class Band {
public:
    Band() = default;
    Band(BandKind kind, QString name, double height) : kind(kind), name(std::move(name)), height(height) {}

    BandKind kind = BandKind::Detail;
    QString name;         // component name, such as "qbDetail"
    double height = 0;    // millimetres; a band with no items and height 0 prints nothing
    bool enabled = true;  // a band switched off does not print (its aggregates still count)
    bool forceNewPage = false; // detail: each record on a page of its own
    std::vector<Item> items;

    Item& Add(Item item) { items.push_back(std::move(item)); return items.back(); }
    bool IsEmpty() const { return items.empty() && height <= 0; }
};

} // namespace report
