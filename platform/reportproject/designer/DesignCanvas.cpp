/*
 * Stacks the report's bands as strips, each a title bar with the band's area below, and converts
 * millimetres to pixels by one scale. Layout computes the strips anew on each call, and the size
 * hint, the rectangles, the hit test and the painting all start from it, so a click lands on what
 * was drawn. The report is held by pointer and read at each paint, so it must outlive its use
 * here. A click does not change the selection itself: it is reported through OnSelect, and
 * SetSelection marks the choice.
 */
#include "platform/reportproject/designer/DesignCanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace rave {

namespace {

constexpr int kCanvasTitleBar = 16; // pixels above each band for its name
constexpr int kCanvasMargin = 8;

} // namespace

DesignCanvas::DesignCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pbCanvas"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void DesignCanvas::SetReport(const report::Report* r)
{
    report_ = r;
    // The old selection may name a band or item the new report lacks, so it is dropped. A
    // selection that should stay visible has to be set again after this call.
    hasSelection_ = false;
    updateGeometry();
    resize(sizeHint());
    update();
}

void DesignCanvas::SetSelection(const BandRef& band, int item)
{
    selectedBand_ = band;
    selectedItem_ = item;
    hasSelection_ = true;
    // The size is worked out again here too, since the report may have been edited in place since
    // the last call.
    resize(sizeHint());
    update();
}

void DesignCanvas::SetScale(double pixelsPerMm)
{
    scale_ = pixelsPerMm;
    resize(sizeHint());
    update();
}

// At scale 3 a first band of 10 mm starts at y 8 and is 30 pixels high, so the next strip starts
// at 8 + 16 + 30 + 2 = 56. A band of 0 mm gets 6 pixels.
std::vector<DesignCanvas::Strip> DesignCanvas::Layout() const
{
    std::vector<Strip> strips;
    if (!report_) return strips;
    int y = kCanvasMargin;
    for (const BandRef& ref : ShownBands(*report_)) {
        const report::Band* band = ResolveBand(*report_, ref);
        // A band of no height still gets a strip to click.
        const int height = std::max(6, int(band->height * scale_ + 0.5));
        strips.push_back({ref, y, height});
        y += kCanvasTitleBar + height + 2;
    }
    return strips;
}

QSize DesignCanvas::sizeHint() const
{
    if (!report_) return {400, 300};
    const report::PageSetup& page = report_->page;
    // The width is that of the printable area, the page less its side margins, with the canvas
    // margin added on both sides.
    const int width = int((page.PageWidth() - page.leftMargin - page.rightMargin) * scale_) + 2 * kCanvasMargin;
    const auto strips = Layout();
    const int height = strips.empty() ? 100 : strips.back().top + kCanvasTitleBar + strips.back().height + kCanvasMargin;
    return {width, height};
}

QRect DesignCanvas::BandRect(const BandRef& band) const
{
    // Without a report the default page merely keeps the width computable: Layout is then empty
    // and the result is a null rectangle. The same comes back for a band that is not shown.
    const report::PageSetup& page = report_ ? report_->page : report::PageSetup();
    const int width = int((page.PageWidth() - page.leftMargin - page.rightMargin) * scale_);
    for (const Strip& s : Layout())
        if (s.band == band) return {kCanvasMargin, s.top + kCanvasTitleBar, width, s.height};
    return {};
}

QRect DesignCanvas::ItemRect(const BandRef& band, int item) const
{
    const QRect area = BandRect(band);
    const report::Band* b = report_ ? ResolveBand(*report_, band) : nullptr;
    if (area.isNull() || !b || item < 0 || item >= int(b->items.size())) return {};
    const report::MmRect& r = b->items[item].rect;
    // Text as wide as it needs is drawn 40 mm wide; lines get a grip of 3 pixels.
    const double width = r.width > 0 ? r.width : (b->items[item].IsText() ? 40 : 0);
    // Item positions count from the band's area, below its title bar. At scale 3 an item 5 mm from
    // the left starts at x 8 + 15 = 23, and a text of width 0 is 120 pixels wide.
    return QRect(area.left() + int(r.left * scale_), area.top() + int(r.top * scale_),
                 std::max(3, int(width * scale_)), std::max(3, int(r.height * scale_)));
}

bool DesignCanvas::HitTest(const QPoint& point, BandRef& band, int& item) const
{
    if (!report_) return false;
    for (const Strip& s : Layout()) {
        const QRect area = BandRect(s.band);
        // The title bar counts as part of the band, so a click there selects the band itself. An
        // item reaching below its band cannot be hit outside this rectangle, and the 2 pixels
        // between strips belong to nothing. The band and item arguments are written only on a hit.
        const QRect whole(area.left(), s.top, area.width(), kCanvasTitleBar + area.height());
        if (!whole.contains(point)) continue;
        band = s.band;
        item = -1;
        const report::Band* b = ResolveBand(*report_, s.band);
        // The topmost item (drawn last) wins.
        for (int i = int(b->items.size()) - 1; i >= 0; --i)
            if (ItemRect(s.band, i).contains(point)) {
                item = i;
                break;
            }
        return true;
    }
    return false;
}

QString DesignCanvas::ItemText(const report::Item& item) const
{
    switch (item.kind) {
    case report::ItemKind::Label: return item.caption;
    case report::ItemKind::DataText: return QLatin1Char('[') + item.field + QLatin1Char(']');
    case report::ItemKind::Expression: return QLatin1Char('=') + item.expression;
    case report::ItemKind::SystemData: {
        // Indexed by the item's system data kind, so the order of these texts must follow that
        // enumeration.
        static const char* kinds[] = {"<date>", "<time>", "<date time>", "<page>", "<title>"};
        return item.caption + QString::fromLatin1(kinds[int(item.system)]);
    }
    default: return {};
    }
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!report_) return;
    for (const Strip& s : Layout()) {
        const QRect area = BandRect(s.band);
        const QRect title(area.left(), s.top, area.width(), kCanvasTitleBar);
        const report::Band* band = ResolveBand(*report_, s.band);
        // A negative item index means the band itself is selected, so its title is highlighted
        // only then. A selected item gets an outline instead.
        const bool bandSelected = hasSelection_ && selectedBand_ == s.band && selectedItem_ < 0;
        p.fillRect(title, bandSelected ? palette().highlight() : palette().button());
        p.setPen(bandSelected ? palette().highlightedText().color() : palette().buttonText().color());
        QString caption = BandTitle(*report_, s.band);
        if (!band->name.isEmpty() && band->name != report::BandKindName(s.band.kind)) caption += QStringLiteral(" (%1)").arg(band->name);
        if (!band->enabled) caption += QStringLiteral(" - off");
        p.drawText(title.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
        p.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
        // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
        // height, so it is drawn one smaller to stay inside the area.
        p.drawRect(area.adjusted(0, 0, -1, -1));
        // Items are painted in list order, later ones over earlier ones, which is why the hit test
        // walks the list backwards.
        for (int i = 0; i < int(band->items.size()); ++i) {
            const report::Item& item = band->items[i];
            const QRect r = ItemRect(s.band, i);
            const bool selected = hasSelection_ && selectedBand_ == s.band && selectedItem_ == i;
            p.setPen(QPen(Qt::black, std::max(1.0, item.penWidth * scale_)));
            switch (item.kind) {
            case report::ItemKind::Line:
                // A line is drawn from its own measures, not from the item rectangle: that one is
                // at least 3 pixels each way, which would slant a level line.
                p.drawLine(area.left() + int(item.rect.left * scale_), area.top() + int(item.rect.top * scale_),
                           area.left() + int((item.rect.left + item.rect.width) * scale_),
                           area.top() + int((item.rect.top + item.rect.height) * scale_));
                break;
            case report::ItemKind::Rectangle: p.drawRect(r); break;
            case report::ItemKind::Image:
                if (!item.image.isNull()) p.drawImage(r, item.image);
                else p.drawRect(r);
                break;
            default: {
                QFont font(item.font.family);
                // Points to pixels at the canvas's scale (a point is 0.3528 mm).
                font.setPixelSize(std::max(6, int(item.font.pointSize * 0.3528 * scale_)));
                font.setBold(item.font.bold);
                font.setItalic(item.font.italic);
                font.setUnderline(item.font.underline);
                p.setFont(font);
                const Qt::Alignment align = item.alignment == report::Alignment::Right    ? Qt::AlignRight
                                            : item.alignment == report::Alignment::Center ? Qt::AlignHCenter
                                                                                          : Qt::AlignLeft;
                p.setPen(Qt::black);
                p.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine, ItemText(item));
                break;
            }
            }
            if (selected) {
                p.setPen(QPen(palette().highlight().color(), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(-1, -1, 1, 1));
            }
        }
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    BandRef band;
    int item = -1;
    // The hit test comes first because it fills in the band and item. OnSelect is tested because
    // calling an empty std::function throws.
    if (HitTest(event->position().toPoint(), band, item) && OnSelect) OnSelect(band, item);
}

} // namespace rave
