#pragma once
// TMdDbGrid: the data grid that gives every data row room for several lines
// of text. Brevanta's loan grid and Lumetra's investor grid are instances;
// the two programs differ only in the pixels a data row gets beyond its text
// (the data-row allowance, given at construction).
#include "platform/forms/DBGrid.h"

class TMdDbGrid : public forms::DBGrid {
    Q_OBJECT
public:
    static constexpr int kBrevantaRowAllowance = 2;
    static constexpr int kLumetraRowAllowance = 5;
    static constexpr int kTitleRowAllowance = 5;

    // Create: the grid with one line per row.
    TMdDbGrid(QWidget* owner, const QString& name, int dataRowAllowance);

    int LinesPerRow() const { return linesPerRow_; }
    // A new value re-lays the grid out; the value it has changes nothing. A
    // value below 1 counts as 1.
    void SetLinesPerRow(int lines);
    int DataRowAllowance() const { return dataRowAllowance_; }

    // The row heights and the number of rows from the fonts and the height.
    void LayoutChanged() override;
    // With one line per row the handler draws the cell; with more, the grid
    // writes the field itself, a memo word-wrapped and cut at the bottom,
    // anything else on one centred line.
    void DrawColumnCell(const QRect& rect, int dataColumn, const forms::GridColumn& column,
                        const forms::GridDrawState& state) override;

private:
    int linesPerRow_ = 1;
    int dataRowAllowance_;
};
