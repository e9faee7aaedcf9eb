#pragma once
// The one drawing path of the engine: preview, printer and PDF all paint a
// laid-out page through PaintPage.
#include "platform/report/Document.h"

#include <QFont>

class QPainter;

namespace report {

// Drawing happens in hundredths of a millimetre so that integer font pixel
// sizes still follow the point size closely.
inline constexpr double kPaintUnitsPerMm = 100.0;
// The font PaintPage draws an item's text in (pixels of kPaintUnitsPerMm).
QFont PaintFont(const Font& font);

// Paints the page with its top-left corner at the painter's origin, at the
// given device dots per millimetre. Free text (Primitive::freeText) is cut at
// its box; every other text is drawn whole. The painter's state is restored
// afterwards.
void PaintPage(QPainter& painter, const Page& page, double dotsPerMm);

} // namespace report
