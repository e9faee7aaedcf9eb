#pragma once
// All rows of one table of the catalog, in IndexFieldNames order (default the
// primary key), written back by primary key with bound values.
#include "platform/db/DataSet.h"

#include <QStringList>
#include <memory>

namespace db {

class DataSource;

class Table : public DataSet {
public:
    Table(Database& database, QString tableName);
    ~Table() override;

    QString TableName() const { return tableName_; }
    const TableDef& Definition() const;

    // "A;B": the order of the rows and the key of FindKey, FindNearest,
    // SetRange and master-detail. Empty: the primary key.
    QString IndexFieldNames;

    // Moves to the first row whose leading index fields equal KEY.
    bool FindKey(const QVariantList& key);
    // Moves to the first row at or after KEY in index order (Eof when none).
    void FindNearest(const QVariantList& key);

    // Only rows whose leading index fields lie between START and END.
    void SetRange(const QVariantList& start, const QVariantList& end);
    void CancelRange();

    // Detail rows: those whose leading index fields equal MASTERFIELDS ("A;B")
    // of the master's current row; follows the master as it moves.
    void SetMasterSource(DataSource* master, const QString& masterFields);

protected:
    Statement SelectStatement() override;
    void DefineDataFields(const QSqlRecord& record) override;
    QVariant ReadValue(const Field& field, const QVariant& stored) const override;
    void WriteInsert(const Row& row) override;
    void WriteUpdate(const Row& before, const Row& after) override;
    void WriteDelete(const Row& row) override;
    bool RowMovedBy(const Row& before, const Row& after) const override;
    int OrderedPosition(const std::vector<Row>& others, const Row& row) const override;
    int FindRow(const std::vector<Row>& rows, const Row& row) const override;
    bool FiltersOnServer() const override { return true; }
    void InitNewRow() override;

private:
    QStringList IndexFields() const;
    QStringList OrderFields() const;  // the index fields, then the rest of the primary key
    std::vector<int> PrimaryKeyIndexes() const;
    QVariant Bound(FieldType type, const QVariant& value) const;
    const ColumnDef& Column(const QString& name) const;
    QString KeyCondition(const Row& row, QVariantList& params) const;
    void AddBound(const QVariantList& values, bool lower, QStringList& where, QVariantList& params) const;
    QVariantList MasterValues() const;
    void MasterMoved();
    void Reread();

    QString tableName_;
    const TableDef* definition_ = nullptr;
    bool ranged_ = false;
    QVariantList rangeStart_;
    QVariantList rangeEnd_;
    DataSource* master_ = nullptr;
    QStringList masterFields_;
    int masterSubscription_ = 0;
    QVariantList lastMasterValues_;
    // Observers of the master check it, so a destroyed table is never called.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace db
