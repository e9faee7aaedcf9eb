#pragma once
// SQL with `:NAME` parameters, set by name or position and bound positionally.
// Open() reads a SELECT; ExecSQL() runs any other statement.
#include "platform/db/DataSet.h"
#include "platform/db/Param.h"
#include "platform/db/SqlText.h"

#include <deque>

namespace db {

class Query : public DataSet {
public:
    explicit Query(Database& database);
    ~Query() override;

    // Closes the query; parameters whose name stays keep their value.
    void SetSQL(const QString& sql);
    QString SQL() const { return sql_; }

    Param& ParamByName(const QString& name);  // throws "Parameter 'X' not found"
    Param& Params(int index);
    int ParamCount() const { return int(params_.size()); }

    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

protected:
    Statement SelectStatement() override;
    void DefineDataFields(const QSqlRecord& record) override;
    QVariant ReadValue(const Field& field, const QVariant& stored) const override;
    void WriteInsert(const Row& row) override;
    void WriteUpdate(const Row& before, const Row& after) override;
    void WriteDelete(const Row& row) override;
    void RowsRead(std::vector<Row>& rows) override;
    bool CanModify() const override { return false; }

private:
    QVariantList BoundValues() const;
    const Param* FindParam(const QString& name) const;

    std::vector<bool> typeFromCatalog_;  // per field index: the catalog gave its type
    // Per field index: a column of no known type whose type the rows read
    // so far decided (a result read forward only is looked at a batch at a
    // time); cleared at each statement.
    std::vector<bool> typeDecided_;

    QString sql_;
    ParsedSql parsed_;
    std::deque<Param> params_;  // stable references for ParamByName
    int rowsAffected_ = 0;
};

} // namespace db
