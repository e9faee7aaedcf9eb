#pragma once
// Room for more boxes than a screen holds: a frameless scrolling area that
// fills PANEL, and the widget inside it on which a form puts its boxes. The
// area scrolls only when the form is smaller than what it holds; boxes keep
// the tab order they are created in, and the view follows the focus.
class QWidget;

namespace forms {

// The inner widget is named after the panel ("paTopEntries"). Boxes placed
// by geometry rather than a layout give it a minimum size (SetScrolledSize).
QWidget* ScrollingClient(QWidget* panel);
void SetScrolledSize(QWidget* client, int width, int height);

} // namespace forms
