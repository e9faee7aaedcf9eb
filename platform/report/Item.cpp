#include "platform/report/Item.h"

namespace report {

namespace {
Item Make(ItemKind kind, QString name, MmRect rect, Alignment alignment)
{
    Item item;
    item.kind = kind;
    item.name = std::move(name);
    item.rect = rect;
    item.alignment = alignment;
    return item;
}
} // namespace

Item Item::Label(QString name, QString caption, MmRect rect, Alignment alignment)
{
    Item item = Make(ItemKind::Label, std::move(name), rect, alignment);
    item.caption = std::move(caption);
    return item;
}

Item Item::DataText(QString name, QString field, MmRect rect, QString mask, Alignment alignment)
{
    Item item = Make(ItemKind::DataText, std::move(name), rect, alignment);
    item.field = std::move(field);
    item.mask = std::move(mask);
    return item;
}

Item Item::Expression(QString name, QString expression, MmRect rect, QString mask,
                      Alignment alignment, bool resetAfterPrint)
{
    Item item = Make(ItemKind::Expression, std::move(name), rect, alignment);
    item.expression = std::move(expression);
    item.mask = std::move(mask);
    item.resetAfterPrint = resetAfterPrint;
    return item;
}

Item Item::SystemData(QString name, SystemDataKind kind, MmRect rect, Alignment alignment)
{
    Item item = Make(ItemKind::SystemData, std::move(name), rect, alignment);
    item.system = kind;
    if (kind == SystemDataKind::PageNumber)
        item.caption = QStringLiteral("Page ");
    return item;
}

Item Item::Line(QString name, MmRect rect, double penWidth)
{
    Item item = Make(ItemKind::Line, std::move(name), rect, Alignment::Left);
    item.penWidth = penWidth;
    return item;
}

Item Item::Rectangle(QString name, MmRect rect, double penWidth)
{
    Item item = Make(ItemKind::Rectangle, std::move(name), rect, Alignment::Left);
    item.penWidth = penWidth;
    return item;
}

Item Item::Image(QString name, QImage image, MmRect rect)
{
    Item item = Make(ItemKind::Image, std::move(name), rect, Alignment::Left);
    item.image = std::move(image);
    return item;
}

} // namespace report
