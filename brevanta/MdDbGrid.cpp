/*
 * Lays out and paints a data grid whose rows can hold several lines of text. LayoutChanged turns
 * the fonts, the line count and the allowance into row heights and a row count, and SetLinesPerRow
 * calls it again when the count changes. DrawColumnCell leaves one-line cells to the base grid and
 * paints taller ones from the data set.
 */
#include "brevanta/MdDbGrid.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/forms/DataSetRows.h"

#include <algorithm>

namespace {

// A long text column: unbounded or longer than a line of a form ever is.
bool MdDbGridIsMemo(const db::Field& field) {
    return field.DataType() == db::FieldType::String && (field.Size() == 0 || field.Size() > 255);
}

} // namespace

TMdDbGrid::TMdDbGrid(QWidget* owner, const QString& name, int dataRowAllowance)
    : forms::DBGrid(owner, name), dataRowAllowance_(dataRowAllowance) {
    linesPerRow_ = 1;
    // Needed here because a virtual call made while the base constructor runs cannot reach this
    // class's version.
    LayoutChanged();
}

void TMdDbGrid::SetLinesPerRow(int lines) {
    // Raised to 1 before the comparison, so 0 on a one-line grid changes nothing. LayoutChanged
    // divides by this value, so it must never be 0.
    lines = std::max(lines, 1);
    if (lines == linesPerRow_) return;
    linesPerRow_ = lines;
    LayoutChanged();
}

void TMdDbGrid::LayoutChanged() {
    forms::DBGrid::LayoutChanged();
    const int lineWidth = RowLines() ? GridLineWidth() : 0;
    Canvas().Font = font();
    const int dataRow = Canvas().TextHeight(QStringLiteral("Wg")) + dataRowAllowance_ + lineWidth;
    Canvas().Font = TitleFont();
    const int titleRow = Canvas().TextHeight(QStringLiteral("Wg")) + kTitleRowAllowance + lineWidth;
    // The division drops a partly visible row, and the 1 added is the title row. With height 400,
    // title row 22, data row 19 and two lines: 378 / 38 gives 9, so 10 rows.
    SetLayoutRowCount((height() - titleRow) / (dataRow * linesPerRow_) + 1);
    SetDefaultRowHeight(dataRow * linesPerRow_);
    SetRowHeights(0, titleRow);
    for (int row = 1; row < LayoutRowCount(); ++row) SetRowHeights(row, dataRow * linesPerRow_);
}

void TMdDbGrid::DrawColumnCell(const QRect& rect, int dataColumn, const forms::GridColumn& column,
                               const forms::GridDrawState& state) {
    if (linesPerRow_ == 1) {
        forms::DBGrid::DrawColumnCell(rect, dataColumn, column, state);
        return;
    }
    Canvas().FillRect(rect);
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    db::DataSet* set = DataSource() ? DataSource()->GetDataSet() : nullptr;
    // The cell has been filled already, so leaving here or at the missing field below shows it
    // blank.
    if (!set || !set->Active() || DrawingRow() < 0) return;
    const db::Field* field = set->FindField(column.fieldName);
    if (!field) return;
    if (MdDbGridIsMemo(*field))
        Canvas().TextRect(inner, forms::DataSetRows::Text(*set, DrawingRow(), *field), Qt::TextWordWrap);
    else
        Canvas().TextRect(inner, forms::DataSetRows::DisplayText(*set, DrawingRow(), *field),
                          Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignLeft);
}
