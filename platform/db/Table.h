#pragma once
// The rows of one table of the catalog, in IndexFieldNames order (default the
// primary key), written back by primary key with bound values. Rows are read
// a page at a time as they are asked for; FindKey, FindNearest, Locate and
// Lookup run a bound query, so they find what is committed now, by this
// connection or another.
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
    bool FiltersOnServer() const override { return true; }
    void InitNewRow() override;
    bool ReadsOnDemand() const override { return true; }
    Statement PageStatement(int offset, int limit, const Row* after) override;
    int CountRows() override;
    int RowsBefore(const Row& row) override;
    bool HoldsRow(const Row& row) override;
    Search SearchRows(const std::vector<int>& columns, const QVariantList& values, LocateOptions options,
                      Row& found) override;

private:
    QStringList IndexFields() const;
    QStringList OrderFields() const;  // the index fields, then the rest of the primary key
    std::vector<int> PrimaryKeyIndexes() const;
    QVariant Bound(FieldType type, const QVariant& value) const;
    const ColumnDef& Column(const QString& name) const;
    QString KeyCondition(const Row& row, QVariantList& params) const;
    void AddBound(const QVariantList& values, bool lower, QStringList& where, QVariantList& params) const;
    QVariantList MasterValues() const;
    // The filter, master and range conditions of the rows.
    void AddConditions(QStringList& where, QVariantList& params) const;
    QString ColumnList() const;
    QString OrderBy() const;
    // Rows ordered before (EARLIER) or after ROW: null first, as ordered.
    QString OrderCondition(const Row& row, bool earlier, QVariantList& params) const;
    int CountWhere(const QStringList& where, const QVariantList& params);
    QString SelectWhere(const QStringList& where) const;
    void MasterMoved();
    void Reread();

    QString tableName_;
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
