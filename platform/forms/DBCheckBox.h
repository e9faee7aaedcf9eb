#pragma once
// A check box bound to a field: a boolean field, or a text field holding
// ValueChecked / ValueUnchecked ("True" / "False" unless set).
#include "platform/forms/FieldDataLink.h"

#include <QCheckBox>

namespace forms {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    DBCheckBox(QWidget* parent, const QString& name, const QString& caption = {},
               db::DataSource* source = nullptr, const QString& field = {});

    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const QString& field) { link_.SetDataField(field); }
    db::Field* Field() const { return link_.Field(); }

    // The texts a text field holds for checked and unchecked.
    void SetValueChecked(const QString& value);
    void SetValueUnchecked(const QString& value);
    bool Checked() const { return isChecked(); }

private:
    void Refresh();
    void Toggled();

    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    FieldDataLink link_;
    bool refreshing_ = false;
};

} // namespace forms
