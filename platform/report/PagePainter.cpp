#include "platform/report/PagePainter.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <cmath>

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
    painter.save();
    painter.scale(dotsPerMm / kUnitsPerMm, dotsPerMm / kUnitsPerMm);
    painter.setBrush(Qt::NoBrush);
    for (const Primitive& p : page.primitives) {
        switch (p.kind) {
        case PrimitiveKind::Text: {
            painter.setPen(QPen(Qt::black));
            painter.setFont(PaintFont(p.font));
            QRectF box = Units(p.rect);
            int flags = Flags(p.alignment) | Qt::TextSingleLine;
            if (p.rect.width() <= 0) {
                // No width: the text runs as far as it needs from its left edge.
                box.setWidth(1);
                flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft | Qt::TextDontClip;
            }
            painter.save();
            if (!(flags & Qt::TextDontClip))
                painter.setClipRect(box, Qt::IntersectClip);
            painter.drawText(box, flags, p.text);
            painter.restore();
            break;
        }
        case PrimitiveKind::Line:
            painter.setPen(QPen(Qt::black, p.penWidth * kUnitsPerMm));
            painter.drawLine(Units(p.rect).topLeft(), Units(p.rect).bottomRight());
            break;
        case PrimitiveKind::Rectangle:
            painter.setPen(QPen(Qt::black, p.penWidth * kUnitsPerMm));
            painter.drawRect(Units(p.rect));
            break;
        case PrimitiveKind::Image:
            if (!p.image.isNull())
                painter.drawImage(Units(p.rect), p.image);
            break;
        }
    }
    painter.restore();
}

} // namespace report
