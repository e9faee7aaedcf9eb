#pragma once
// What the printer and PDF outputs share: the paper of a page and the loop
// that paints every page onto a paged device. Internal to the engine.
#include "platform/report/Document.h"

#include <QPageLayout>
#include <functional>

class QPagedPaintDevice;

namespace report {

// The paper size and orientation of the page, with no margins: the page's
// primitives carry the margins already.
QPageLayout PageLayoutFor(const Page& page);

// Paints every page, calling setLayout before each (it answers whether the
// device took the layout) and onPage with the page number. Throws
// text::Exception when the device cannot be painted on.
void PaintPages(const Document& document, QPagedPaintDevice& device,
                const std::function<bool(const Page&)>& setLayout,
                const std::function<void(int page)>& onPage);

} // namespace report
