#pragma once
// Windows that fit the screen: a window keeps its own size where the screen's
// available area holds it and is held within that area where it does not,
// centred on it either way.
#include <QRect>
#include <QSize>

class QWidget;

namespace forms {

// The available area of the screen WINDOW is on (the primary screen's before
// it is shown); empty when there is no screen.
QRect AvailableArea(const QWidget* window);

// Resizes WINDOW to WANTED, or to the available area where that is smaller
// in either direction, and centres it there.
void FitToScreen(QWidget* window, QSize wanted);

// A window larger than the available area is held within it (FitToScreen);
// one that fits is left where and as it is.
void HoldWithinScreen(QWidget* window);

} // namespace forms
