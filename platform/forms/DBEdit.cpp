/*
 * Joins a masked edit box to a field through a text binding, and fits its mask and length to that
 * field.
 */
#include "platform/forms/DBEdit.h"

#include "platform/db/Field.h"

namespace forms {

DBEdit::DBEdit(QWidget* parent, const QString& name, db::DataSource* source, const QString& field)
    : MaskEdit(parent, name),
      binding_(this, {[this] { return Text(); }, [this](const QString& t) { setText(t); },
                      [this] { return isReadOnly(); }, [this](db::Field* f) { Adopt(f); }})
{
    binding_.Link().SetDataField(field);
    binding_.Link().SetDataSource(source);
}

void DBEdit::SetMaxLength(int length)
{
    maxLength_ = length;
    Adopt(Field());
}

void DBEdit::Adopt(db::Field* field)
{
    const QString mask = field ? field->EditMask : QString();
    if (mask != maskSource_) {
        maskSource_ = mask;
        SetEditMask(mask);
    }
    int length = 0;
    if (field && (field->DataType() == db::FieldType::String || field->DataType() == db::FieldType::FixedChar))
        length = field->Size();
    // The smaller limit wins, and 0 sets none: size 10 with a limit of 4 gives 4, size 0 with 4
    // gives 4, size 10 with 0 gives 10. Field types other than the two text types above count as
    // size 0.
    if (maxLength_ > 0 && (length == 0 || maxLength_ < length)) length = maxLength_;
    Edit::SetMaxLength(length);
}

void DBEdit::Changed()
{
    binding_.TextChanged();  // the field first, so OnChange reads the new value
    Edit::Changed();
}

void DBEdit::Exit()
{
    binding_.Leave();
    Edit::Exit();
}

} // namespace forms
