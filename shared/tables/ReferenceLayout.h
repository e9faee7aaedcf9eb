#pragma once
// How the reference forms place their boxes: one row per column, the label at
// the left, the boxes side by side, the hint ("(mm/dd/yyyy)") after them. The
// label column is as wide as its longest label at the form's font, so no
// label is cut off; a box is as wide as its column's characters.
#include <QString>
#include <vector>

class QWidget;

namespace reference {

class BoxRows {
public:
    explicit BoxRows(QWidget* panel) : panel_(panel) {}
    // WIDTHS are the boxes' maximum lengths in characters (0: a wide box).
    void Add(const QString& label, const std::vector<QWidget*>& boxes, const std::vector<int>& widths,
             const QString& hint = {});
    // Places the rows added; call once, after the last.
    void Place();
    // The room the rows need.
    int Height() const;
    int Width() const { return width_; }

private:
    struct Row {
        QWidget* label;
        std::vector<QWidget*> boxes;
        std::vector<int> widths;
        QWidget* hint;
    };
    QWidget* panel_;
    std::vector<Row> rows_;
    int width_ = 0;
};

} // namespace reference
