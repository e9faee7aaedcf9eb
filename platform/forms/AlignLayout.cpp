/*
 * Lays out children by cutting strips off a shrinking rectangle: setGeometry gives each visible
 * entry its strip and leaves the remainder to the client entries. The one list of entries serves
 * the size hint, Qt's item interface and the placing, and its order decides the stacking. SetAlign
 * is the way in from outside: it finds or creates the parent's layout, then adds, realigns or
 * removes the widget there.
 */
#include "platform/forms/AlignLayout.h"

#include <QWidget>

namespace forms {

AlignLayout::AlignLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

AlignLayout::~AlignLayout()
{
    // The layout owns its items but not the widgets in them; those stay with their parent widget.
    for (auto& e : items_) delete e.item;
}

void AlignLayout::AddWidget(QWidget* widget, Align align)
{
    // A widget already listed only changes its alignment and keeps its place in the stacking
    // order, so it never gets two entries.
    for (auto& e : items_)
        if (e.item->widget() == widget) {
            e.align = align;
            invalidate();
            return;
        }
    addChildWidget(widget);
    items_.push_back({new QWidgetItem(widget), align});
    invalidate();
}

// Items that arrive through Qt's generic interface bring no alignment, so they count as client.
void AlignLayout::addItem(QLayoutItem* item) { items_.push_back({item, Align::Client}); }

QLayoutItem* AlignLayout::itemAt(int index) const
{
    // Qt walks a layout until it gets null, so an index past the end must not fail.
    return index >= 0 && index < count() ? items_[index].item : nullptr;
}

QLayoutItem* AlignLayout::takeAt(int index)
{
    if (index < 0 || index >= count()) return nullptr;
    // Ownership passes to the caller, who must delete the item.
    QLayoutItem* item = items_[index].item;
    items_.erase(items_.begin() + index);
    return item;
}

QSize AlignLayout::sizeHint() const
{
    int w = 0, h = 0;
    for (const auto& e : items_) {
        const QWidget* widget = e.item->widget();
        if (!widget || widget->isHidden()) continue;
        if (e.align == Align::Top || e.align == Align::Bottom) h += widget->height();
        if (e.align == Align::Left || e.align == Align::Right) w += widget->width();
    }
    return {w, h};
}

QSize AlignLayout::minimumSize() const { return {0, 0}; }

void AlignLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QRect rest = rect;
    auto place = [&](Align align) {
        for (const auto& e : items_) {
            QWidget* widget = e.item->widget();
            if (e.align != align || !widget || widget->isHidden()) continue;
            switch (align) {
            case Align::Top: {
                const int h = widget->height();
                widget->setGeometry(rest.left(), rest.top(), rest.width(), h);
                rest.setTop(rest.top() + h);
                break;
            }
            case Align::Bottom: {
                const int h = widget->height();
                // QRect's bottom is top + height - 1, hence the + 1: with rows 0 to 99 left, a
                // height of 20 starts at 80 and leaves 79 as the new bottom.
                widget->setGeometry(rest.left(), rest.bottom() + 1 - h, rest.width(), h);
                rest.setBottom(rest.bottom() - h);
                break;
            }
            case Align::Left: {
                const int w = widget->width();
                widget->setGeometry(rest.left(), rest.top(), w, rest.height());
                rest.setLeft(rest.left() + w);
                break;
            }
            case Align::Right: {
                const int w = widget->width();
                widget->setGeometry(rest.right() + 1 - w, rest.top(), w, rest.height());
                rest.setRight(rest.right() - w);
                break;
            }
            case Align::Client: widget->setGeometry(rest); break;
            case Align::None: break;
            }
        }
    };
    // Top and bottom go first and get the full width; left and right share the height between
    // them. Client must come last, and several clients get the same rectangle.
    for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) place(a);
}

void SetAlign(QWidget* widget, Align align)
{
    QWidget* parent = widget->parentWidget();
    if (!parent) return;
    auto* layout = qobject_cast<AlignLayout*>(parent->layout());
    if (!layout) {
        if (parent->layout()) return;  // the parent arranges its children itself
        layout = new AlignLayout(parent);
    }
    if (align == Align::None) {
        const int index = layout->indexOf(widget);
        // Deleting the item leaves the widget itself alive, with the geometry it had.
        if (index >= 0) delete layout->takeAt(index);
        return;
    }
    layout->AddWidget(widget, align);
}

} // namespace forms
