#include "platform/forms/DBGrid.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/forms/DataSetRows.h"
#include "platform/forms/EventHost.h"

#include <QFont>
#include <QHeaderView>

namespace forms {

void DataSetModel::Reload()
{
    beginResetModel();
    columns_.clear();
    rows_ = 0;
    if (dataSet_ && dataSet_->Active()) {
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
    if (row >= 0 && row < rows_ && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, static_cast<int>(columns_.size()) - 1));
}

db::Field* DataSetModel::FieldOf(int column) const
{
    if (!dataSet_ || !dataSet_->Active() || column < 0 || column >= static_cast<int>(columns_.size()))
        return nullptr;
    return dataSet_->FindField(columns_[column].fieldName);
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole) return {};
    const db::Field* field = FieldOf(index.column());
    if (!field) return {};
    return DataSetRows::DisplayText(*dataSet_, index.row(), *field);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
    if (role == Qt::FontRole && TitleBold) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (role != Qt::DisplayRole) return {};
    const GridColumn& column = columns_[section];
    if (!column.title.isEmpty()) return column.title;
    const db::Field* field = FieldOf(section);
    if (field && !field->DisplayLabel.isEmpty()) return field->DisplayLabel;
    return column.fieldName;
}

DBGrid::DBGrid(QWidget* parent, const QString& name, db::DataSource* source)
    : QTableView(parent), model_(new DataSetModel(this)), link_([this] { Followed(); }, {})
{
    setObjectName(name);
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!following_ && current.isValid()) UserMoved(current.row());
            });
    connect(this, &QTableView::doubleClicked, this, [this] { Dispatch(this, OnDblClick); });
    connect(this, &QTableView::clicked, this, [this] { Dispatch(this, OnCellClick); });
    link_.SetDataSource(source);
}

void DBGrid::AddColumn(const QString& fieldName, const QString& title, int width)
{
    listed_.push_back({fieldName, title, width});
    Refresh(true);
}

void DBGrid::SetTitleBold(bool bold)
{
    model_->TitleBold = bold;
    Refresh(true);
}

void DBGrid::Followed()
{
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
    following_ = true;
    if (reload) {
        model_->SetDataSet(set);
        model_->SetColumns(listed_);
        model_->Reload();
        for (int c = 0; c < static_cast<int>(model_->Columns().size()); ++c)
            if (model_->Columns()[c].width > 0) setColumnWidth(c, model_->Columns()[c].width);
    }
    const int current = set ? DataSetRows::Current(*set) : -1;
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
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

QString DBGrid::ColumnTitle(int column) const
{
    return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

int DBGrid::SelectedRow() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DBGrid::SelectRow(int row)
{
    if (row < 0 || row >= model_->rowCount()) return;
    selectionModel()->setCurrentIndex(model_->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DBGrid::UserMoved(int row)
{
    db::DataSet* set = link_.DataSet();
    if (!set || !set->Active()) return;
    Dispatch(this, [&] {
        const int current = DataSetRows::Current(*set);
        if (current >= 0 && row != current) set->MoveBy(row - current);
    });
    Refresh(false);  // where the data set really is (a refused post keeps it)
}

} // namespace forms
