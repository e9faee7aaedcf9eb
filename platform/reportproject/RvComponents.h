#pragma once
// The report-library component classes under the names programs give them:
// TRvProject, the report project, and TRvTableConnection, a connection over
// one table of the database offered to the end-user designer, named "rv" +
// the table's name. A connection may keep columns back from the designer
// (a password hash): it neither lists nor serves them.
#include "platform/report/DataSetCursor.h"
#include "platform/reportproject/Project.h"

namespace db {
class Table;
}

namespace rave {

class TRvProject : public Project {
public:
    using Project::Project;
};

class TRvTableConnection : public report::DataSetCursor {
public:
    // HIDDEN: columns of the table the connection does not offer.
    explicit TRvTableConnection(db::Table& table, QStringList hidden = {});

    // "rv" + the table's name ("rvCOMPANYS").
    QString Name() const;
    db::Table& Table() const { return table_; }

    // A hidden column is not there: "Field 'X' not found", as for any other.
    QVariant Value(const QString& fieldName) const override;
    QStringList FieldNames() const override;
    std::optional<QString> DisplayText(const QString& fieldName) const override;

private:
    void CheckOffered(const QString& fieldName) const;

    db::Table& table_;
    QStringList hidden_;
};

} // namespace rave
