#pragma once
// The one way forms lay out labelled rows: a label, the row's boxes side by
// side and a hint after them ("(mm/dd/yyyy)"). The labels share a column as
// wide as the longest of them at the form's font, so none is cut off; a box
// limited to N characters is as wide as N digits. Rows run top to bottom and,
// on a form with several columns of rows, column after column. A widget may
// also take a whole line (a heading, a check box, a row of buttons).
#include <QString>
#include <vector>

class QGridLayout;
class QLayout;
class QSize;
class QWidget;

namespace forms {

class LabelledRows {
public:
    // Rows on PANEL: their grid becomes the panel's layout.
    explicit LabelledRows(QWidget* panel, int columns = 1);
    ~LabelledRows();
    LabelledRows(const LabelledRows&) = delete;
    LabelledRows& operator=(const LabelledRows&) = delete;

    // A row: its label LABEL (named NAME; none when LABEL is empty), BOXES
    // side by side, and HINT after them (named NAME + "Hint"). WIDTHS are
    // the boxes' widths in characters; a box without one is as wide as its
    // maximum length, or as wide as it likes when it has none.
    void Add(const QString& name, const QString& label, const std::vector<QWidget*>& boxes,
             const QString& hint = {}, const std::vector<int>& widths = {});
    // A box beside the last row's.
    void AddBeside(QWidget* box);
    // A line of its own: under the boxes (UNDERBOXES) or across the row.
    void AddLine(QWidget* widget, bool underBoxes = false);
    // A line of buttons at the right, in this order (OK, Cancel).
    void AddButtons(const std::vector<QWidget*>& buttons);

    // The label column at least PIXELS wide, so that rows laid out apart
    // line their boxes up.
    void SetLabelWidth(int pixels) { labelWidth_ = pixels; }

    // Places the rows; call once, after the last.
    void Finish();
    // The room the rows take.
    QSize Size() const;
    QGridLayout* Grid() const { return grid_; }

    // The width of a box for CHARACTERS digits at BOX's font, frame included.
    static int BoxWidth(const QWidget& box, int characters);

private:
    struct Row;
    QWidget* panel_;
    int columns_;
    QGridLayout* grid_;
    std::vector<Row> rows_;
    int labelWidth_ = 0;
};

} // namespace forms
