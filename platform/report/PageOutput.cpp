/*
 * Turns laid-out pages into sheets on a paged device. The page's size in millimetres becomes a
 * marginless layout, and the painting loop has the caller's setLayout apply a layout before each
 * sheet starts, then draws the sheet through PaintPage.
 */
#include "platform/report/PageOutput.h"

#include "platform/report/PagePainter.h"
#include "platform/text/Exception.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace report {

QPageLayout PageLayoutFor(const Page& page)
{
    // QPageSize takes its size upright and the orientation turns it: a page 297 wide and 210 high
    // becomes 210 x 297, Landscape. A square page counts as portrait.
    const bool landscape = page.width > page.height;
    const QSizeF portrait = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void PaintPages(const Document& document, QPagedPaintDevice& device,
                const std::function<bool(const Page&)>& setLayout, const std::function<void(int)>& onPage)
{
    if (document.PageCount() == 0)
        return;
    setLayout(document.pages.front());
    QPainter painter;
    if (!painter.begin(&device))
        throw text::Exception(QStringLiteral("The output device cannot be painted on"));
    for (int i = 0; i < document.PageCount(); ++i) {
        const Page& page = document.pages[size_t(i)];
        if (i > 0) {
            // Set before newPage(), since a layout applies from the next page started.
            setLayout(page);
            device.newPage();
        }
        if (onPage)
            onPage(i + 1);
        // The device's own resolution; the full-page layout puts (0,0) at the paper's corner.
        PaintPage(painter, page, device.logicalDpiX() / 25.4);
    }
    painter.end();
}

} // namespace report
