/*
 * Gathers rows first and lays them out in one go: the Add methods only fill rows_, and Finish
 * spreads the rows over the columns of the panel's grid. Each column takes two grid columns, one
 * for labels and one for boxes. Finish goes last and once; before it, Size does not count the
 * rows.
 */
#include "platform/forms/LabelledRows.h"

#include "platform/forms/Label.h"

#include <QComboBox>
#include <QGridLayout>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSize>
#include <algorithm>
#include <stdexcept>

namespace forms {

// Either a label with boxes and a hint, or a whole line held in line or lineLayout; for the second
// kind Finish places nothing else.
struct LabelledRows::Row {
    QWidget* label = nullptr;
    std::vector<QWidget*> boxes;
    std::vector<int> widths;
    QWidget* hint = nullptr;
    QWidget* line = nullptr;    // a line of its own
    QLayout* lineLayout = nullptr;
    bool underBoxes = false;
};

// At least one column, since Finish divides by the count. The grid becomes the panel's own layout
// and is deleted with it.
LabelledRows::LabelledRows(QWidget* panel, int columns)
    : panel_(panel), columns_(std::max(columns, 1)), grid_(new QGridLayout(panel)) {
    grid_->setContentsMargins(6, 6, 6, 6);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(2);
}

LabelledRows::~LabelledRows() = default;

void LabelledRows::Add(const QString& name, const QString& label, const std::vector<QWidget*>& boxes,
                       const QString& hint, const std::vector<int>& widths) {
    Row row;
    if (!label.isEmpty()) row.label = new Label(panel_, name, label);
    row.boxes = boxes;
    row.widths = widths;
    if (!hint.isEmpty()) row.hint = new Label(panel_, name.isEmpty() ? QString() : name + QStringLiteral("Hint"), hint);
    // With a buddy, a shortcut letter marked by & in the label moves the focus to the first box.
    if (row.label && !boxes.empty()) static_cast<QLabel*>(row.label)->setBuddy(boxes.front());
    rows_.push_back(std::move(row));
}

void LabelledRows::AddBeside(QWidget* box) {
    // The last row must be one of boxes: Finish would not place a box put beside a line or the
    // buttons.
    if (rows_.empty()) throw std::logic_error("a box beside no row");
    rows_.back().boxes.push_back(box);
}

void LabelledRows::AddLine(QWidget* widget, bool underBoxes) {
    Row row;
    row.line = widget;
    row.underBoxes = underBoxes;
    rows_.push_back(std::move(row));
}

void LabelledRows::AddButtons(const std::vector<QWidget*>& buttons) {
    auto* line = new QHBoxLayout;
    line->addStretch();
    for (QWidget* button : buttons) line->addWidget(button);
    Row row;
    row.lineLayout = line;
    rows_.push_back(std::move(row));
}

// With digits 7 pixels wide, a line edit for 10 characters gets 10 * 7 + 14 = 84; one for 1
// character is raised from 21 to 28, and one for 60 is cut from 434 to 344.
int LabelledRows::BoxWidth(const QWidget& box, int characters) {
    const int digit = box.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int width = characters * digit + 14;
    // A list shows its text beside its arrow: the arrow's room comes on top.
    if (auto* list = qobject_cast<const QComboBox*>(&box)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QSize text(characters * digit, list->fontMetrics().height());
        width = list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, list).width() + 4;
    }
    return std::clamp(width, 28, 320 + 24);
}

void LabelledRows::Finish() {
    const int perColumn = (int(rows_.size()) + columns_ - 1) / columns_;
    if (labelWidth_ > 0)
        for (int column = 0; column < columns_; ++column) grid_->setColumnMinimumWidth(column * 2, labelWidth_);
    for (int i = 0; i < int(rows_.size()); ++i) {
        const Row& row = rows_[size_t(i)];
        const int line = perColumn > 0 ? i % perColumn : 0;
        const int column = (perColumn > 0 ? i / perColumn : 0) * 2;
        if (row.line || row.lineLayout) {
            // A line under the boxes leaves the label column empty; otherwise it spans both.
            const int from = row.underBoxes ? column + 1 : column;
            const int span = row.underBoxes ? 1 : 2;
            if (row.line)
                grid_->addWidget(row.line, line, from, 1, span);
            else
                grid_->addLayout(row.lineLayout, line, from, 1, span);
            continue;
        }
        if (row.label) grid_->addWidget(row.label, line, column);
        auto* boxes = new QHBoxLayout;
        boxes->setSpacing(2);
        for (size_t b = 0; b < row.boxes.size(); ++b) {
            QWidget* box = row.boxes[b];
            // Without a width given, a line edit is sized by its maxLength. The limit of 60 leaves
            // out edits with Qt's large default length, which keep the width the layout gives
            // them.
            int characters = b < row.widths.size() ? row.widths[b] : 0;
            if (characters <= 0)
                if (auto* edit = qobject_cast<QLineEdit*>(box); edit && edit->maxLength() <= 60)
                    characters = edit->maxLength();
            if (characters > 0) box->setFixedWidth(BoxWidth(*box, characters));
            boxes->addWidget(box);
        }
        if (row.hint) boxes->addWidget(row.hint);
        // Takes up the spare width, so that the boxes stay next to their label.
        boxes->addStretch();
        grid_->addLayout(boxes, line, column + 1);
    }
}

QSize LabelledRows::Size() const { return grid_->sizeHint(); }

} // namespace forms
