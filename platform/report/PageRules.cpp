/*
 * Checks laid-out pages against layout rules and describes each breach in a line of text; an empty
 * list means none was found. Texts are measured in the font PaintPage draws with, so the
 * millimetres compared here match the painted result. Each page is checked on its own, first item
 * by item for edge and box, then text against text for overlap.
 */
#include "platform/report/PageRules.h"

#include "platform/report/PagePainter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace report {

QSizeF TextSize(const Font& font, const QString& text)
{
    // A page holds a few fonts and hundreds of texts: the metrics are made once per font.
    thread_local std::vector<std::pair<Font, std::unique_ptr<QFontMetricsF>>> metricsOf;
    auto at = std::find_if(metricsOf.begin(), metricsOf.end(), [&](const auto& m) { return m.first == font; });
    if (at == metricsOf.end()) {
        metricsOf.emplace_back(font, std::make_unique<QFontMetricsF>(PaintFont(font)));
        // Adding may move the vector's elements, so the iterator is taken anew.
        at = metricsOf.end() - 1;
    }
    const QFontMetricsF& metrics = *at->second;
    return {metrics.horizontalAdvance(text) / kPaintUnitsPerMm, metrics.height() / kPaintUnitsPerMm};
}

bool IsFreeText(const Primitive& p)
{
    return p.kind == PrimitiveKind::Text && p.freeText;
}

namespace {

// Tolerances: five hundredths of a millimetre of rounding are no fault.
constexpr double kSlack = 0.05;

// Where the text's ink lies: its box, or as far as the text runs from a box
// of no width.
QRectF InkBox(const Primitive& p)
{
    // A line may run leftwards or upwards, giving a negative width or height; normalized() makes
    // its edges comparable.
    if (p.kind != PrimitiveKind::Text || p.rect.width() > 0)
        return p.rect.normalized();
    const QSizeF size = TextSize(p.font, p.text);
    return {p.rect.left(), p.rect.top(), size.width(), p.rect.height()};
}

QString Where(int page, const Primitive& p)
{
    // The name and text go in with one arg() call, so a "%3" inside an item's name is not taken
    // for a placeholder.
    return QStringLiteral("page %1, item %2 (%3)").arg(page).arg(p.itemName, p.text);
}

} // namespace

QStringList CheckPage(const Page& page, int pageNumber, const PageRules& rules)
{
    QStringList broken;
    const QRectF inside(rules.edge, rules.edge, page.width - 2 * rules.edge, page.height - 2 * rules.edge);
    std::vector<std::pair<QRectF, const Primitive*>> texts;
    for (const Primitive& p : page.primitives) {
        const QRectF box = InkBox(p);
        // Preprinted paper lifts only the edge rule; the text rules below still apply. With an
        // edge of 5 on a page 210 wide, items may reach from 4.95 to 205.05.
        if (!rules.preprinted
            && (box.left() < inside.left() - kSlack || box.top() < inside.top() - kSlack
                || box.right() > inside.right() + kSlack || box.bottom() > inside.bottom() + kSlack))
            broken << Where(pageNumber, p) + QStringLiteral(": outside the page's %1 mm edge").arg(rules.edge);
        if (p.kind != PrimitiveKind::Text)
            continue;
        texts.emplace_back(box, &p);
        if (p.rect.width() <= 0 || p.text.isEmpty())
            continue;
        const QSizeF size = TextSize(p.font, p.text);
        // Without a freeText predicate no text counts as free, so every one must fit its width.
        // Being free excuses the width only, not the height.
        const bool free = rules.freeText && rules.freeText(p);
        if (!free && size.width() > p.rect.width() + kSlack)
            broken << Where(pageNumber, p)
                          + QStringLiteral(": %1 mm of text in a box %2 mm wide")
                                .arg(size.width(), 0, 'f', 2)
                                .arg(p.rect.width(), 0, 'f', 2);
        if (size.height() > p.rect.height() + 0.5)
            broken << Where(pageNumber, p)
                          + QStringLiteral(": %1 mm high text in a box %2 mm high")
                                .arg(size.height(), 0, 'f', 2)
                                .arg(p.rect.height(), 0, 'f', 2);
    }
    // Top down: a text can only overlap those that start above its bottom.
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first.top() < b.first.top(); });
    // With the tops sorted, the inner loop can stop at the first text starting below this one: for
    // a text from 10 to 15 mm, at a top of 14.95 or more. Each pair is met once and reported under
    // the upper text.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size() && texts[j].first.top() < texts[i].first.bottom() - kSlack; ++j) {
            const QRectF overlap = texts[i].first.intersected(texts[j].first);
            // Both directions must exceed the slack, so neighbouring boxes that merely share an
            // edge pass.
            if (overlap.width() > kSlack && overlap.height() > kSlack)
                broken << Where(pageNumber, *texts[i].second) + QStringLiteral(": over item %1 (%2)")
                                                                 .arg(texts[j].second->itemName, texts[j].second->text);
        }
    return broken;
}

QStringList CheckDocument(const Document& document, const PageRules& rules)
{
    QStringList broken;
    for (int i = 0; i < document.PageCount(); ++i)
        broken << CheckPage(document.pages[size_t(i)], i + 1, rules);
    return broken;
}

} // namespace report
