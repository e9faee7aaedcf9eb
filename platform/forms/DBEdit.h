#pragma once
// An edit box bound to a field of a data source's current row. It honours
// the field's size as its maximum length and the field's edit mask.
#include "platform/forms/MaskEdit.h"
#include "platform/forms/TextFieldBinding.h"

namespace forms {

class DBEdit : public MaskEdit {
    Q_OBJECT
public:
    DBEdit(QWidget* parent, const QString& name, db::DataSource* source = nullptr, const QString& field = {});

    void SetDataSource(db::DataSource* source) { binding_.Link().SetDataSource(source); }
    db::DataSource* DataSource() const { return binding_.Link().DataSource(); }
    void SetDataField(const QString& field) { binding_.Link().SetDataField(field); }
    QString DataField() const { return binding_.Link().DataField(); }
    db::Field* Field() const { return binding_.Link().Field(); }

    // A limit below the field's size; 0: the field's size.
    void SetMaxLength(int length);
    // Writes TEXT into the field, also when the box is read-only.
    void SetFieldText(const QString& text) { binding_.WriteText(text); }

    // Leaving the box writes what is still pending, with its error.
    void Exit() override;

protected:
    void Changed() override;

private:
    void Adopt(db::Field* field);

    mutable TextFieldBinding binding_;
    QString maskSource_;
    int maxLength_ = 0;
};

} // namespace forms
