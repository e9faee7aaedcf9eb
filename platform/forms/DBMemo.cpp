/*
 * Ties a memo to a data field through binding_, which reads and sets the memo's text through the
 * callbacks given here. Each text change is passed to the binding, and losing the focus tells it
 * that the user has left.
 */
#include "platform/forms/DBMemo.h"

#include "platform/db/Field.h"

namespace forms {

DBMemo::DBMemo(QWidget* parent, const QString& name, db::DataSource* source, const QString& field)
    : Memo(parent, name),
      binding_(this, {[this] { return Text(); }, [this](const QString& t) { SetText(t); },
                      [this] { return isReadOnly(); },
                      [this](db::Field* f) {
                          // Only string fields set a length limit; for other types the memo's
                          // limit is left as it was.
                          if (f && f->DataType() == db::FieldType::String) SetMaxLength(f->Size());
                      }})
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] { binding_.TextChanged(); });
    binding_.Link().SetDataField(field);
    binding_.Link().SetDataSource(source);
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    Memo::focusOutEvent(event);
    binding_.Leave();
}

} // namespace forms
