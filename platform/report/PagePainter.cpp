#include "platform/report/PagePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <optional>

namespace report {

namespace {

constexpr double kUnitsPerMm = kPaintUnitsPerMm;

QRectF Units(const QRectF& mm)
{
    return {mm.left() * kUnitsPerMm, mm.top() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm};
}

} // namespace

QFont PaintFont(const Font& f)
{
    QFont font(f.family);
    font.setPixelSize(std::max(1, int(std::lround(f.pointSize * 25.4 / 72.0 * kUnitsPerMm))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

namespace {

int Flags(Alignment a)
{
    switch (a) {
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

void PaintPage(QPainter& painter, const Page& page, double dotsPerMm)
{
    // One save and restore for the page; the font is made and set only when
    // it changes. Only free text is clipped, and only where it is wider or
    // taller than its box: figures, dates, codes, captions and headings are
    // laid out to fit whole, and one that still does not is drawn whole
    // rather than lose a digit.
    painter.save();
    painter.scale(dotsPerMm / kUnitsPerMm, dotsPerMm / kUnitsPerMm);
    painter.setBrush(Qt::NoBrush);
    const QPen textPen(Qt::black);
    bool textPenSet = false;
    std::optional<Font> current;
    std::optional<QFontMetricsF> metrics;
    bool clipped = false;
    for (const Primitive& p : page.primitives) {
        switch (p.kind) {
        case PrimitiveKind::Text: {
            if (!textPenSet) {
                painter.setPen(textPen);
                textPenSet = true;
            }
            if (!current || !(*current == p.font)) {
                const QFont font = PaintFont(p.font);
                painter.setFont(font);
                metrics.emplace(font);
                current = p.font;
            }
            QRectF box = Units(p.rect);
            int flags = Flags(p.alignment) | Qt::TextSingleLine;
            bool clip = false;
            if (p.rect.width() <= 0) {
                // No width: the text runs as far as it needs from its left edge.
                box.setWidth(1);
                flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft | Qt::TextDontClip;
            } else if (p.freeText) {
                clip = metrics->horizontalAdvance(p.text) > box.width() || metrics->height() > box.height();
            }
            if (clip) {
                painter.setClipRect(box);
                clipped = true;
            } else if (clipped) {
                painter.setClipping(false);
                clipped = false;
            }
            painter.drawText(box, flags | Qt::TextDontClip, p.text);
            break;
        }
        case PrimitiveKind::Line:
            painter.setPen(QPen(Qt::black, p.penWidth * kUnitsPerMm));
            textPenSet = false;
            painter.drawLine(Units(p.rect).topLeft(), Units(p.rect).bottomRight());
            break;
        case PrimitiveKind::Rectangle:
            painter.setPen(QPen(Qt::black, p.penWidth * kUnitsPerMm));
            textPenSet = false;
            painter.drawRect(Units(p.rect));
            break;
        case PrimitiveKind::Image:
            if (!p.image.isNull())
                painter.drawImage(Units(p.rect), p.image);
            break;
        }
        if (clipped && p.kind != PrimitiveKind::Text) {
            painter.setClipping(false);
            clipped = false;
        }
    }
    painter.restore();
}

} // namespace report
