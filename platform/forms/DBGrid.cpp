/*
 * Shows a data set as a table and carries the user's moves and cell entries back to it. Data set
 * events come in through Followed, which reloads the model, repaints one row or just moves the
 * selection. Clicks and entries go the other way through UserMoved and SetCellText, which move the
 * data set by the distance between its current row and the one wanted. The following_ flag keeps
 * the two directions from feeding each other. Painting runs from the delegate to PaintCell, which
 * lends the canvas a painter for one cell and calls the drawing hook.
 */
#include "platform/forms/DBGrid.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/PagedQuery.h"
#include "platform/forms/DataSetRows.h"
#include "platform/forms/EventHost.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <algorithm>

namespace forms {

int GridCanvas::TextHeight(const QString&) const
{
    // The line height of the font: what a row must hold whatever the letters.
    return QFontMetrics(Font).height();
}

void GridCanvas::FillRect(const QRect& rect)
{
    if (painter_) painter_->fillRect(rect, BrushColor);
}

void GridCanvas::TextRect(const QRect& rect, const QString& text, int flags)
{
    if (!painter_ || rect.isEmpty()) return;
    // The painter is shared with the view's own painting, so the clip, font and pen are put back
    // afterwards. Intersecting the clip keeps text inside any region that was already set.
    painter_->save();
    painter_->setClipRect(rect, Qt::IntersectClip);
    painter_->setFont(Font);
    painter_->setPen(FontColor);
    // Qt never takes '&' as a mnemonic here unless asked (Qt::TextShowMnemonic).
    painter_->drawText(rect, flags & ~int(Qt::TextShowMnemonic), text);
    painter_->restore();
}

void GridCanvas::StretchDraw(const QRect& rect, const QImage& picture)
{
    if (painter_ && !picture.isNull()) painter_->drawImage(rect, picture);
}

namespace {

// Hands each data cell's painting to its grid.
class DBGridCellDelegate : public QStyledItemDelegate {
public:
    explicit DBGridCellDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (grid_->DefaultDrawing) QStyledItemDelegate::paint(painter, option, index);
        const GridDrawState state{.selected = bool(option.state & QStyle::State_Selected),
                                  .focused = bool(option.state & QStyle::State_HasFocus)};
        grid_->PaintCell(*painter, option.rect, index.row(), index.column(), state);
    }

    // A column with a pick list is edited by choosing one of its values.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const std::vector<GridColumn>& columns = grid_->Columns();
        if (index.column() >= 0 && index.column() < int(columns.size()) && !columns[index.column()].pickList.isEmpty()) {
            auto* box = new QComboBox(parent);
            box->addItems(columns[index.column()].pickList);
            return box;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // Trimmed, so that a value padded with blanks still finds its item in the list.
            box->setCurrentText(index.data(Qt::DisplayRole).toString().trimmed());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // A picked value takes the same way as typed text: through the model's setData to
            // OnSetText and on to SetCellText.
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    DBGrid* grid_;
};

bool DBGridAlignsRight(const db::Field& field)
{
    switch (field.DataType()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Money: return true;
    default: return false;
    }
}

} // namespace

void DataSetModel::Reload()
{
    // The reset makes the views drop their indexes and the selection with them, which is why
    // DBGrid::Refresh selects the current row again after a reload.
    beginResetModel();
    columns_.clear();
    rows_ = 0;
    if (dataSet_ && dataSet_->Active()) {
        // listed_ is what was asked for and columns_ what is shown. Kept apart, a closed data set
        // shows no columns and the listed ones return when it opens.
        if (!listed_.empty()) {
            columns_ = listed_;
        } else {
            for (int i = 0; i < dataSet_->FieldCount(); ++i)
                columns_.push_back({dataSet_->Fields(i).FieldName(), {}, 0});
        }
        rows_ = DataSetRows::Count(*dataSet_);
    }
    endResetModel();
}

void DataSetModel::RowChanged(int row)
{
    // The last column is size - 1, so an empty column list is ruled out here; it would give an
    // index of -1.
    if (row >= 0 && row < rows_ && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, static_cast<int>(columns_.size()) - 1));
}

db::Field* DataSetModel::FieldOf(int column) const
{
    if (!dataSet_ || !dataSet_->Active() || column < 0 || column >= static_cast<int>(columns_.size()))
        return nullptr;
    // Looked up by name at each call, so the model keeps no field pointer that could outlast the
    // data set's fields.
    return dataSet_->FindField(columns_[column].fieldName);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < static_cast<int>(columns_.size()) && columns_[index.column()].editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !OnSetText) return false;
    return OnSetText(index.row(), index.column(), value.toString());
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::FontRole) {
        if (index.column() >= 0 && index.column() < static_cast<int>(columns_.size()) && columns_[index.column()].font)
            return *columns_[index.column()].font;
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    const db::Field* field = FieldOf(index.column());
    if (!field) return {};
    return DataSetRows::DisplayText(*dataSet_, index.row(), *field);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
    const GridColumn& column = columns_[section];
    if (role == Qt::FontRole) {
        // The first that applies wins: the column's own title font, the grid's TitleFont, bold
        // when TitleBold is set, else whatever the header uses by itself. A TitleFont therefore
        // overrides TitleBold.
        if (column.titleFont) return *column.titleFont;
        if (TitleFont) return *TitleFont;
        if (!TitleBold) return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.titleAlignment | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    if (!column.title.isEmpty()) return column.title;
    const db::Field* field = FieldOf(section);
    if (field && !field->DisplayLabel.isEmpty()) return field->DisplayLabel;
    return column.fieldName;
}

DBGrid::DBGrid(QWidget* parent, const QString& name, db::DataSource* source)
    : QTableView(parent), model_(new DataSetModel(this)), link_([this] { Followed(); }, {})
{
    setObjectName(name);
    // This gives the view a new selection model, so it must come before the connection to
    // selectionModel() below.
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a column marked editable opens an editor (flags decide).
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    setItemDelegate(new DBGridCellDelegate(this));
    model_->OnSetText = [this](int row, int column, const QString& text) {
        // Set only when SetCellText returns, so an entry that is broken off by an error never
        // counts as a change.
        bool changed = false;
        Dispatch(this, [&] { changed = SetCellText(row, column, text); });
        return changed;
    };
    titleFont_ = font();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) { ClickTitle(section); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Refresh raises following_ while it selects the data set's row; without this test
                // that selection would be taken for a move by the user.
                if (!following_ && current.isValid()) UserMoved(current.row());
            });
    connect(this, &QTableView::doubleClicked, this, [this] { Dispatch(this, OnDblClick); });
    connect(this, &QTableView::clicked, this, [this] { Dispatch(this, OnCellClick); });
    // The source comes last, because a notice from it runs Followed, which needs the model and its
    // selection in place.
    link_.SetDataSource(source);
}

DBGrid::~DBGrid() = default;

void DBGrid::AddColumn(const QString& fieldName, const QString& title, int width)
{
    AddColumn(GridColumn{fieldName, title, width});
}

void DBGrid::AddColumn(const GridColumn& column)
{
    listed_.push_back(column);
    // A full reload at each call: the first listed column already replaces the every-field
    // default, and later ones join it in the order of the calls.
    Refresh(true);
}

const std::vector<GridColumn>& DBGrid::Columns() const { return model_->Columns(); }

void DBGrid::SetTitleFont(const QFont& font)
{
    titleFont_ = font;
    model_->TitleFont = font;
    horizontalHeader()->setFont(font);
    LayoutChanged();
}

void DBGrid::SetRowLines(bool on)
{
    rowLines_ = on;
    setShowGrid(on);
    LayoutChanged();
}

void DBGrid::SetGridLineWidth(int width)
{
    gridLineWidth_ = width;
    LayoutChanged();
}

int DBGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void DBGrid::SetDefaultRowHeight(int height)
{
    // The minimum goes down first, so that heights below the style's own minimum section size are
    // allowed too.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
}

int DBGrid::RowHeights(int row) const
{
    if (row == 0) return horizontalHeader()->height();
    // Data row 1 is header section 0. With 5 data rows, rows 1 to 5 have a section of their own,
    // and row 6 gets the default height.
    if (row - 1 < verticalHeader()->count()) return verticalHeader()->sectionSize(row - 1);
    return DefaultRowHeight();
}

void DBGrid::SetRowHeights(int row, int height)
{
    if (row == 0) {
        horizontalHeader()->setFixedHeight(height);
        return;
    }
    // Rows not yet read take the default height when they come.
    if (row - 1 < verticalHeader()->count()) verticalHeader()->resizeSection(row - 1, height);
}

void DBGrid::LayoutChanged() {}

void DBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    LayoutChanged();
    TellRowsShown();
}

int DBGrid::RowsShown() const
{
    // At least 1, so that the division below never meets a zero height. The default height stands
    // for all rows, also those given their own by SetRowHeights.
    const int row = std::max(1, verticalHeader()->defaultSectionSize());
    // Rounds up, so that a partly visible last row counts: a viewport of 100 pixels with rows of
    // 21 gives (100 + 20) / 21 = 5.
    return std::max(0, (viewport()->height() + row - 1) / row);
}

void DBGrid::TellRowsShown()
{
    // The cast gives null for no data set and for one that is not a PagedQuery, and then nobody is
    // told.
    if (auto* paged = dynamic_cast<db::PagedQuery*>(link_.DataSet())) paged->SetRowsShown(RowsShown());
}

void DBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) LayoutChanged();
}

QVariant DBGrid::DrawingValue(const QString& fieldName) const
{
    db::DataSet* set = link_.DataSet();
    // Without a row being drawn there is nothing to read, so a call outside PaintCell gives an
    // empty value.
    if (!set || !set->Active() || drawingRow_ < 0) return {};
    const db::Field* field = set->FindField(fieldName);
    if (!field) return {};
    return DataSetRows::Value(*set, drawingRow_, *field);
}

void DBGrid::DrawColumnCell(const QRect& rect, int dataColumn, const GridColumn& column,
                            const GridDrawState& state)
{
    if (OnDrawColumnCell) OnDrawColumnCell(rect, dataColumn, column, state);
}

void DBGrid::DefaultDrawColumnCell(const QRect& rect, int, const GridColumn& column, const GridDrawState&)
{
    canvas_.FillRect(rect);
    db::DataSet* set = link_.DataSet();
    if (!set || !set->Active() || drawingRow_ < 0) return;
    const db::Field* field = set->FindField(column.fieldName);
    if (!field) return;
    const QString text = DataSetRows::DisplayText(*set, drawingRow_, *field);
    // Inset at the left, top and right but not at the bottom: a cell of 100 by 20 leaves 96 by 18
    // for the text.
    const QRect inner = rect.adjusted(2, 2, -2, 0);
    canvas_.TextRect(inner, text,
                     Qt::TextSingleLine | Qt::AlignTop | (DBGridAlignsRight(*field) ? Qt::AlignRight : Qt::AlignLeft));
}

void DBGrid::PaintCell(QPainter& painter, const QRect& rect, int row, int column, const GridDrawState& state)
{
    const std::vector<GridColumn>& columns = model_->Columns();
    if (column < 0 || column >= static_cast<int>(columns.size())) return;
    const GridColumn& shown = columns[column];
    canvas_.SetPainter(&painter);
    // Font and colours are set anew for each cell, so what a drawing handler changes on the canvas
    // does not carry over to the next one.
    canvas_.Font = shown.font ? *shown.font : font();
    canvas_.BrushColor = state.selected ? palette().color(QPalette::Highlight) : Color;
    canvas_.FontColor = state.selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text);
    // Must be set before the hook runs: DefaultDrawColumnCell and DrawingValue take their row from
    // here, not from a parameter.
    drawingRow_ = row;
    Dispatch(this, [&] { DrawColumnCell(rect, column, shown, state); });
    drawingRow_ = -1;
    canvas_.SetPainter(nullptr);
}

void DBGrid::ClickTitle(int column)
{
    const std::vector<GridColumn>& columns = model_->Columns();
    if (column < 0 || column >= static_cast<int>(columns.size()) || !OnTitleClick) return;
    // A copy, because the handler may add columns or reopen the data set, and a reload replaces
    // the vector a reference would point into.
    const GridColumn clicked = columns[column];
    Dispatch(this, [&] { OnTitleClick(clicked); });
}

void DBGrid::ApplyColumns()
{
    // Must follow the model's Reload, since widths and hiding apply to the sections that the new
    // columns bring. A width of 0 leaves the section as it is.
    for (int c = 0; c < static_cast<int>(model_->Columns().size()); ++c) {
        const GridColumn& column = model_->Columns()[c];
        if (column.width > 0) setColumnWidth(c, column.width);
        setColumnHidden(c, !column.visible);
    }
}

void DBGrid::SetTitleBold(bool bold)
{
    model_->TitleBold = bold;
    Refresh(true);
}

void DBGrid::Followed()
{
    // Does no more than the event needs: a scroll moves the selection, a changed record repaints
    // its row, and anything else rebuilds rows and columns.
    switch (link_.RefreshReason()) {
    case db::DataEvent::Scrolled: Refresh(false); break;
    case db::DataEvent::RecordChanged:
        if (link_.DataSet()) model_->RowChanged(DataSetRows::Current(*link_.DataSet()));
        break;
    default: Refresh(true); break;
    }
}

void DBGrid::Refresh(bool reload)
{
    db::DataSet* set = link_.DataSet();
    // Stays up until the selection below is done, so that currentRowChanged does not come back
    // through UserMoved.
    following_ = true;
    if (reload) {
        model_->SetDataSet(set);
        // The data set and the columns are only stored by these setters; Reload is what puts them
        // into effect, so it comes after both.
        model_->SetColumns(listed_);
        model_->Reload();
        ApplyColumns();
        LayoutChanged();
        // Comes after LayoutChanged, as an override may change the default row height that
        // RowsShown divides by.
        TellRowsShown();
    }
    const int current = set ? DataSetRows::Current(*set) : -1;
    // With no data set, no current row or a row beyond those the model has counted, the selection
    // is cleared instead.
    if (current >= 0 && current < model_->rowCount()) {
        const QModelIndex index = model_->index(current, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
    following_ = false;
}

QString DBGrid::CellText(int row, int column) const
{
    // Asks the model as the view does, so the text is the one shown. A row or column out of range
    // gives an invalid index, whose column is -1, and reads as empty text.
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

QString DBGrid::ColumnTitle(int column) const
{
    return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool DBGrid::SetCellText(int row, int column, const QString& text)
{
    db::DataSet* set = link_.DataSet();
    const std::vector<GridColumn>& columns = model_->Columns();
    if (!set || !set->Active() || column < 0 || column >= static_cast<int>(columns.size()) ||
        row < 0 || row >= model_->rowCount())
        return false;
    const GridColumn& shown = columns[column];
    // Checked before the data set is touched, so a refused value leaves it on its row and out of
    // edit. The pick list is compared exactly, case included.
    if (!shown.editable || (!shown.pickList.isEmpty() && !shown.pickList.contains(text))) return false;
    const int current = DataSetRows::Current(*set);
    // MoveBy takes a distance, not a row: from row 3 to row 7 it is 4, and from row 7 back to row
    // 3 it is -4.
    if (current >= 0 && row != current) set->MoveBy(row - current);
    set->Edit();
    set->FieldByName(shown.fieldName).SetAsString(text);
    // Posted at once, so each entry is saved by itself and does not wait for the user to leave the
    // row.
    set->Post();
    return true;
}

int DBGrid::SelectedRow() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DBGrid::SelectRow(int row)
{
    if (row < 0 || row >= model_->rowCount()) return;
    // following_ is normally down here, so the change of row reaches UserMoved just as a click
    // does. Selecting the row that is already current emits nothing and moves nothing.
    selectionModel()->setCurrentIndex(model_->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DBGrid::UserMoved(int row)
{
    db::DataSet* set = link_.DataSet();
    if (!set || !set->Active()) return;
    Dispatch(this, [&] {
        const int current = DataSetRows::Current(*set);
        // A move to the row the data set already stands on is skipped, and so is any move while it
        // reports no current row.
        if (current >= 0 && row != current) set->MoveBy(row - current);
    });
    Refresh(false);  // where the data set really is (a refused post keeps it)
}

} // namespace forms
