#pragma once
// A label showing a field of the current row through its display format.
#include "platform/forms/FieldDataLink.h"

#include <QLabel>

namespace forms {

class DBText : public QLabel {
    Q_OBJECT
public:
    DBText(QWidget* parent, const QString& name, db::DataSource* source = nullptr, const QString& field = {});

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }
    QString Caption() const { return text(); }

private:
    void Refresh();

    FieldDataLink link_;
};

} // namespace forms
