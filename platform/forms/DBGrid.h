#pragma once
// A grid over a data source: one line per row, the columns listed or else
// every field. The selected line follows the data set's current row, and
// choosing another line moves the data set there.
//
// Its row layout (row heights, the title row's height and font, row lines)
// and its cell drawing are open to a descendant or a handler: every data cell
// is drawn through DrawColumnCell on the grid's Canvas, after the default
// drawing unless DefaultDrawing is off.
#include "platform/forms/FieldDataLink.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace forms {

struct GridColumn {
    QString fieldName;
    QString title;  // empty: the field's display label, else its name
    int width = 0;  // pixels; 0: the grid decides
    bool visible = true;
    std::optional<QFont> font;       // the cells' font; the grid's when unset
    std::optional<QFont> titleFont;  // the title's font; the grid's TitleFont when unset
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    // The user may change the column's values (the others are read-only);
    // with a pick list the cell offers those values to choose from.
    bool editable = false;
    QStringList pickList;
};

// The surface a cell is drawn on: the brush the cell is filled with and the
// font its text is written in. Outside painting it still measures text.
class GridCanvas {
public:
    QColor BrushColor = Qt::white;
    QColor FontColor = Qt::black;
    QFont Font;

    int TextHeight(const QString& text) const;
    // Fills RECT with the brush.
    void FillRect(const QRect& rect);
    // Writes TEXT inside RECT, clipped to it. FLAGS are Qt's text flags
    // (Qt::TextWordWrap, Qt::TextSingleLine, alignment); an ampersand is
    // always shown as itself.
    void TextRect(const QRect& rect, const QString& text, int flags);
    void StretchDraw(const QRect& rect, const QImage& picture);

    // The painter drawing goes to; none outside painting (drawing is then a no-op).
    void SetPainter(QPainter* painter) { painter_ = painter; }
    QPainter* Painter() const { return painter_; }

private:
    QPainter* painter_ = nullptr;
};

// How the cell being drawn stands.
struct GridDrawState {
    bool selected = false;
    bool focused = false;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

    void SetDataSet(db::DataSet* dataSet) { dataSet_ = dataSet; }
    void SetColumns(std::vector<GridColumn> listed) { listed_ = std::move(listed); }
    const std::vector<GridColumn>& Columns() const { return columns_; }
    // Rebuilds rows and columns (after an open, a refresh, a post).
    void Reload();
    void RowChanged(int row);

    // An editable cell's new text: the grid writes it into its row.
    std::function<bool(int row, int column, const QString& text)> OnSetText;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    bool TitleBold = false;
    std::optional<QFont> TitleFont;

private:
    db::Field* FieldOf(int column) const;

    db::DataSet* dataSet_ = nullptr;
    std::vector<GridColumn> listed_;
    std::vector<GridColumn> columns_;
    int rows_ = 0;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    DBGrid(QWidget* parent, const QString& name, db::DataSource* source = nullptr);

    ~DBGrid() override;

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    db::DataSource* DataSource() const { return link_.DataSource(); }
    // Listing columns replaces the every-field default.
    void AddColumn(const QString& fieldName, const QString& title = {}, int width = 0);
    void AddColumn(const GridColumn& column);
    // The columns shown, listed or not (every field when none is listed).
    const std::vector<GridColumn>& Columns() const;
    void SetTitleBold(bool bold);

    // Row layout. Row 0 is the title row, rows from 1 the data rows.
    QFont TitleFont() const { return titleFont_; }
    void SetTitleFont(const QFont& font);
    bool RowLines() const { return rowLines_; }
    void SetRowLines(bool on);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int width);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    // The height of ROW: the title row's for 0, else the data row's.
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    // The rows the grid lays out room for, the title row included.
    int LayoutRowCount() const { return layoutRowCount_; }
    void SetLayoutRowCount(int rows) { layoutRowCount_ = rows; }
    // Recomputes the layout; called when the columns, fonts or size change.
    virtual void LayoutChanged();

    // Cell drawing. With DefaultDrawing off only DrawColumnCell paints a cell.
    bool DefaultDrawing = true;
    QColor Color = Qt::white;
    GridCanvas& Canvas() { return canvas_; }
    // The data row being drawn (0-based), -1 outside drawing; VALUE reads a
    // field of it without moving the data set.
    int DrawingRow() const { return drawingRow_; }
    QVariant DrawingValue(const QString& fieldName) const;
    // Draws one data cell: by default it fires OnDrawColumnCell.
    virtual void DrawColumnCell(const QRect& rect, int dataColumn, const GridColumn& column,
                                const GridDrawState& state);
    // The grid's own drawing of a data cell: the brush, then the field's
    // display text 2 pixels in, left-aligned (numbers right-aligned).
    void DefaultDrawColumnCell(const QRect& rect, int dataColumn, const GridColumn& column,
                               const GridDrawState& state);
    // Paints data cell (ROW, COLUMN) of the rows shown into RECT of PAINTER,
    // as the grid's own painting does.
    void PaintCell(QPainter& painter, const QRect& rect, int row, int column, const GridDrawState& state);

    // The data rows the grid has room to show at once. A data set read on
    // demand is told them, so it reads those first; later rows are asked for
    // as the grid scrolls to them.
    int RowsShown() const;

    int RowCount() const { return model_->rowCount(); }
    int ColumnCount() const { return model_->columnCount(); }
    QString CellText(int row, int column) const;
    // What a user's entry in an editable cell does: the data set moves to
    // ROW, edits it, takes TEXT into the column's field and posts it. False
    // (nothing changed) for a column that is not editable or a value not in
    // its pick list; a refused post raises its error.
    bool SetCellText(int row, int column, const QString& text);
    QString ColumnTitle(int column) const;
    // The selected line, 0-based; -1 when none.
    int SelectedRow() const;
    // What a user's click on a line does: the data set moves there.
    void SelectRow(int row);

    std::function<void()> OnDblClick;
    std::function<void()> OnCellClick;
    std::function<void(const QRect& rect, int dataColumn, const GridColumn& column,
                       const GridDrawState& state)>
        OnDrawColumnCell;
    std::function<void(const GridColumn& column)> OnTitleClick;
    // What a click on the title of column COLUMN does.
    void ClickTitle(int column);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Followed();
    void Refresh(bool reload);
    void UserMoved(int row);
    void ApplyColumns();
    void TellRowsShown();

    DataSetModel* model_;
    std::vector<GridColumn> listed_;
    FieldDataLink link_;
    bool following_ = false;
    QFont titleFont_;
    bool rowLines_ = true;
    int gridLineWidth_ = 1;
    int layoutRowCount_ = 0;
    int drawingRow_ = -1;
    GridCanvas canvas_;
};

} // namespace forms
