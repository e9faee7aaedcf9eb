#pragma once
// How the reference forms place their boxes: one row per column, the label at
// the left, the boxes side by side, the hint ("(mm/dd/yyyy)") after them.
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
    // The panel height the rows need.
    int Height() const;

private:
    QWidget* panel_;
    int rows_ = 0;
};

} // namespace reference
