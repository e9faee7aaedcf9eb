/*
 * Lays out labelled rows of boxes in two passes. Add creates the labels and records each row;
 * Place then measures all labels before positioning anything, since one long label moves the boxes
 * of every row. Width is 0 until Place has run, while Height depends only on the number of rows.
 */
#include "shared/tables/ReferenceLayout.h"

#include "platform/forms/Label.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace reference {

namespace {
constexpr int kTop = 8;
constexpr int kRowHeight = 25;
constexpr int kLabelLeft = 8;
constexpr int kLabelWidth = 161;  // the narrowest label column
constexpr int kGap = 6;

// A box for WIDTH characters, with its frame.
int BoxPixels(const QWidget&, int width) { return width <= 0 ? 160 : std::clamp(width * 8 + 12, 28, 300); }

int TextPixels(const QWidget& w, const QString& text) { return w.fontMetrics().horizontalAdvance(text) + 4; }
} // namespace

// boxes must not be empty, as its first widget names the label and the hint. widths may be shorter
// than boxes.
void BoxRows::Add(const QString& label, const std::vector<QWidget*>& boxes, const std::vector<int>& widths,
                  const QString& hint) {
    auto* caption = new forms::Label(panel_, "lb" + boxes.front()->objectName(), label);
    forms::Label* note = hint.isEmpty() ? nullptr : new forms::Label(panel_, "lh" + boxes.front()->objectName(), hint);
    rows_.push_back({caption, boxes, widths, note});
}

void BoxRows::Place() {
    int labelWidth = kLabelWidth;
    for (const Row& row : rows_)
        labelWidth = std::max(labelWidth, TextPixels(*row.label, static_cast<forms::Label*>(row.label)->text()));
    const int boxLeft = kLabelLeft + labelWidth + kGap;
    width_ = 0;
    for (size_t r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        const int top = kTop + int(r) * kRowHeight;
        row.label->setGeometry(kLabelLeft, top + 3, labelWidth, 17);
        int left = boxLeft;
        for (size_t i = 0; i < row.boxes.size(); ++i) {
            // A width of 15 gives 15 * 8 + 12 = 132 pixels, 1 is raised to 28 and 40 is cut to
            // 300. A missing or zero width gives 160.
            const int width = BoxPixels(*row.boxes[i], i < row.widths.size() ? row.widths[i] : 0);
            row.boxes[i]->setGeometry(left, top, width, 21);
            left += width + kGap;
        }
        if (row.hint) {
            const int width = TextPixels(*row.hint, static_cast<forms::Label*>(row.hint)->text());
            row.hint->setGeometry(left, top + 3, width, 17);
            left += width + kGap;
        }
        // The widest row decides; left already includes the gap after its last item, and the left
        // margin is repeated on the right.
        width_ = std::max(width_, left + kLabelLeft);
    }
}

// Three rows need 8 * 2 + 3 * 25 = 91 pixels.
int BoxRows::Height() const { return kTop * 2 + int(rows_.size()) * kRowHeight; }

} // namespace reference
