#pragma once
// A grid over a data source: one line per row, the columns listed or else
// every field. The selected line follows the data set's current row, and
// choosing another line moves the data set there.
#include "platform/forms/FieldDataLink.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

namespace forms {

struct GridColumn {
    QString fieldName;
    QString title;  // empty: the field's display label, else its name
    int width = 0;  // pixels; 0: the grid decides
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

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    bool TitleBold = false;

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

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    db::DataSource* DataSource() const { return link_.DataSource(); }
    // Listing columns replaces the every-field default.
    void AddColumn(const QString& fieldName, const QString& title = {}, int width = 0);
    void SetTitleBold(bool bold);

    int RowCount() const { return model_->rowCount(); }
    int ColumnCount() const { return model_->columnCount(); }
    QString CellText(int row, int column) const;
    QString ColumnTitle(int column) const;
    // The selected line, 0-based; -1 when none.
    int SelectedRow() const;
    // What a user's click on a line does: the data set moves there.
    void SelectRow(int row);

    std::function<void()> OnDblClick;
    std::function<void()> OnCellClick;

private:
    void Followed();
    void Refresh(bool reload);
    void UserMoved(int row);

    DataSetModel* model_;
    std::vector<GridColumn> listed_;
    FieldDataLink link_;
    bool following_ = false;
};

} // namespace forms
