#pragma once
// The one drawing path of the engine: preview, printer and PDF all paint a
// laid-out page through PaintPage.
#include "platform/report/Document.h"

class QPainter;

namespace report {

// Paints the page with its top-left corner at the painter's origin, at the
// given device dots per millimetre. The painter's state is restored afterwards.
void PaintPage(QPainter& painter, const Page& page, double dotsPerMm);

} // namespace report
