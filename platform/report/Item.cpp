/*
 * Builds the items that bands hold and decides which fields print free text. Each factory starts
 * from Make, which sets what the kinds share, then fills in only what its own kind needs, so the
 * rest keeps the defaults of the class. The free-text answer comes from the field's name alone,
 * through Classify and a cache in front of it; FreeText() passes it to the layout's primitives.
 */
#include "platform/report/Item.h"

#include <QHash>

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
bool Classify(const QString& name)
{
    static const char* const kFree[] = {"NAME", "ADDRESS", "STREET", "LINE", "CITY", "DESCRIPTION", "COMMENT",
                                        "REFERENCE", "EMAIL", "POLICY", "MEMO", "EMPLOYER", "NOTE", "TEXT",
                                        "PAYEE", "MAKE", "MODEL", "BORROWER", "INITL", "INITIAL", "INSURANCECO"};
    const QString field = name.toUpper();
    if (field.isEmpty())
        return false;
    // Compared whole, since as a part it would also match names such as CLOSED.
    if (field == QLatin1String("CL"))
        return true; // a comment's line
    // A name turned away here still goes through the word list: COMPANYPHONE ends up false, but
    // COMPANYCITYCODE is true through CITY.
    if (field.startsWith(QLatin1String("COMPANY")) && !field.endsWith(QLatin1String("CODE")) &&
        !field.endsWith(QLatin1String("PHONE")) && !field.endsWith(QLatin1String("ZIPCODE")))
        return true; // the company's name and address
    // Words match anywhere in the name, so BORROWERNAME2 is free text; NOTERATE contains NOTE yet
    // is refused as a figure.
    for (const char* word : kFree)
        if (field.contains(QLatin1String(word)))
            return !field.contains(QLatin1String("NOTEAMOUNT")) && !field.contains(QLatin1String("NOTEDATE"))
                && !field.contains(QLatin1String("NOTERATE"));
    return false;
}

} // namespace

bool IsFreeTextField(const QString& field)
{
    // A layout asks for every text it emits, over a few dozen field names.
    thread_local QHash<QString, bool> known;
    // One cache per thread needs no lock. Its key is the spelling as given, so "City" and "CITY"
    // take an entry each.
    auto at = known.constFind(field);
    if (at == known.constEnd())
        at = known.insert(field, Classify(field));
    return *at;
}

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

// The text is stored unparsed; a malformed one throws only when the layout checks its bands.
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
    // The layout puts the caption before the number, so page 3 prints as "Page 3".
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
