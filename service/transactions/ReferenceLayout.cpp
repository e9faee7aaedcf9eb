/*
 * Places a form's boxes row by row on the panel. Each call to Add takes the next free row and
 * advances the counter from which Height derives the space needed, so rows appear in call order.
 */
#include "service/transactions/ReferenceLayout.h"

#include "platform/forms/Label.h"

#include <QWidget>
#include <algorithm>

namespace reference {

namespace {
constexpr int kTop = 8;
constexpr int kRowHeight = 25;
constexpr int kLabelLeft = 8;
constexpr int kBoxLeft = 175;
constexpr int kGap = 6;

// Width 10 gives 92 pixels; 1 gives 20, raised to 28; 40 gives 332, cut to 300.
int BoxPixels(int width) { return width <= 0 ? 160 : std::clamp(width * 8 + 12, 28, 300); }
} // namespace

void BoxRows::Add(const QString& label, const std::vector<QWidget*>& boxes, const std::vector<int>& widths,
                  const QString& hint) {
    const int top = kTop + rows_ * kRowHeight;
    // The first box lends its object name to the caption, so boxes must not be empty and the name
    // must be set beforehand.
    auto* caption = new forms::Label(panel_, "lb" + boxes.front()->objectName(), label);
    caption->setGeometry(kLabelLeft, top + 3, kBoxLeft - kLabelLeft - kGap, 17);
    int left = kBoxLeft;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A box without an entry in widths counts as 0 and gets 160 pixels.
        const int width = BoxPixels(i < widths.size() ? widths[i] : 0);
        boxes[i]->setGeometry(left, top, width, 21);
        left += width + kGap;
    }
    if (!hint.isEmpty()) {
        auto* note = new forms::Label(panel_, "lh" + boxes.front()->objectName(), hint);
        note->setGeometry(left, top + 3, 120, 17);
    }
    ++rows_;
}

int BoxRows::Height() const { return kTop * 2 + rows_ * kRowHeight; }

} // namespace reference
