#pragma once
// SQL with `:NAME` parameters, set by name or position and bound positionally.
// Open() reads a SELECT; ExecSQL() runs any other statement.
#include "platform/db/DataSet.h"
#include "platform/db/Param.h"
#include "platform/db/SqlText.h"

#include <vector>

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

private:
    QVariantList BoundValues() const;

    QString sql_;
    ParsedSql parsed_;
    std::vector<Param> params_;
    int rowsAffected_ = 0;
};

} // namespace db
