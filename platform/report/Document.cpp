/*
 * Reads a laid-out document back as text. BandTextsOf does the work: it gathers a page's text
 * primitives into bands and orders the texts inside each, while PageText and Text only format what
 * it returns. Pages are passed in counting from 0 but named in messages and headings counting from
 * 1.
 */
#include "platform/report/Document.h"

#include "platform/text/Exception.h"

#include <algorithm>

namespace report {

const Page& Document::GetPage(int index) const
{
    // With 3 pages, index 3 fails as "Page 4 does not exist; the report has 3 pages".
    if (index < 0 || index >= PageCount())
        throw text::Exception(QStringLiteral("Page %1 does not exist; the report has %2 pages")
                                  .arg(index + 1)
                                  .arg(PageCount()));
    return pages[size_t(index)];
}

std::vector<BandText> Document::BandTexts(int page) const { return BandTextsOf(GetPage(page)); }

std::vector<BandText> BandTextsOf(const Page& page)
{
    struct Entry {
        BandText band;
        std::vector<const Primitive*> texts;
    };
    std::vector<Entry> entries;
    int current = -1;
    for (const Primitive& p : page.primitives) {
        if (p.kind != PrimitiveKind::Text)
            continue;
        // A new entry starts whenever the occurrence number changes, so the primitives of one band
        // must stand together in the page, or the band would come out in pieces. The number keeps
        // apart neighbouring bands of the same name, such as two detail rows.
        if (entries.empty() || p.bandOccurrence != current) {
            current = p.bandOccurrence;
            entries.push_back({BandText{p.bandKind, p.bandName, {}}, {}});
        }
        entries.back().texts.push_back(&p);
    }
    std::vector<BandText> result;
    result.reserve(entries.size());
    for (auto& e : entries) {
        // Left to right; stacked items (a heading over a heading) top first.
        std::stable_sort(e.texts.begin(), e.texts.end(), [](const Primitive* a, const Primitive* b) {
            if (a->rect.left() != b->rect.left())
                return a->rect.left() < b->rect.left();
            return a->rect.top() < b->rect.top();
        });
        for (const Primitive* p : e.texts) {
            e.band.texts << p->text;
            e.band.textFields.push_back(p->textField);
        }
        result.push_back(std::move(e.band));
    }
    return result;
}

QString Document::PageText(int page) const
{
    QStringList lines;
    for (const BandText& band : BandTexts(page))
        lines << QStringLiteral("%1 %2: %3").arg(BandKindName(band.kind), band.name,
                                                  band.texts.join(QStringLiteral(" | ")));
    return lines.join(QLatin1Char('\n'));
}

QString Document::Text() const
{
    QStringList parts;
    for (int i = 0; i < PageCount(); ++i)
        parts << QStringLiteral("-- page %1 --").arg(i + 1) << PageText(i);
    return parts.join(QLatin1Char('\n'));
}

} // namespace report
