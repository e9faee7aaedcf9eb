#include "platform/forms/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace forms {

QRect AvailableArea(const QWidget* window)
{
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void FitToScreen(QWidget* window, QSize wanted)
{
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) {
        window->resize(wanted);
        return;
    }
    // The frame (title bar, borders) is the window manager's; before the
    // first show it is not known, so the size is the client's.
    const QSize size = wanted.boundedTo(area.size());
    window->resize(size);
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void HoldWithinScreen(QWidget* window)
{
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) return;
    if (window->width() > area.width() || window->height() > area.height()) FitToScreen(window, window->size());
}

} // namespace forms
