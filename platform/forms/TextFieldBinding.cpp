#include "platform/forms/TextFieldBinding.h"

#include "platform/db/DataSet.h"
#include "platform/forms/EventHost.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"

#include <QWidget>

namespace forms {

TextFieldBinding::TextFieldBinding(QWidget* widget, Control control)
    : widget_(widget), control_(std::move(control)), link_([this] { Refresh(); }, [this] { WritePending(); })
{
}

void TextFieldBinding::Refresh()
{
    refreshing_ = true;
    db::Field* field = link_.Field();
    if (control_.bound) control_.bound(field);
    control_.show(field ? field->AsString() : QString());
    pending_ = false;
    refreshing_ = false;
}

void TextFieldBinding::Store(const QString& text)
{
    db::Field* field = link_.Field();
    if (!field) return;
    // Converted here, so text that is no date or number raises instead of
    // reaching the field as nothing.
    link_.Write([&] {
        if (text.trimmed().isEmpty() && field->DataType() != db::FieldType::String &&
            field->DataType() != db::FieldType::FixedChar)
            field->Clear();
        else if (text.isEmpty())
            field->Clear();
        else
            switch (field->DataType()) {
            case db::FieldType::Date: field->SetAsDateTime(text::StrToDate(text)); break;
            case db::FieldType::Integer: field->SetAsInteger(text::StrToInt(text)); break;
            case db::FieldType::Float:
            case db::FieldType::Money: field->SetAsFloat(text::StrToFloat(text)); break;
            default: field->SetAsString(text); break;
            }
    });
    pending_ = false;
}

void TextFieldBinding::TextChanged()
{
    if (refreshing_ || !link_.Field()) return;
    if (control_.readOnly()) {
        pending_ = false;  // shown only; a read-only box writes nothing
        return;
    }
    Dispatch(widget_, [this] {
        if (!link_.Edit()) {
            Refresh();  // the field cannot change: the keystroke is refused
            return;
        }
        pending_ = true;
        try {
            Store(control_.text());
        } catch (const std::exception&) {
            // Not convertible yet; written with its error on leaving or posting.
        }
    });
}

void TextFieldBinding::WritePending()
{
    if (pending_ && link_.Field()) Store(control_.text());
}

void TextFieldBinding::Leave()
{
    if (pending_) Dispatch(widget_, [this] { WritePending(); });
}

void TextFieldBinding::WriteText(const QString& text)
{
    refreshing_ = true;
    control_.show(text);
    refreshing_ = false;
    if (!link_.Field()) return;
    if (!link_.Editing()) link_.DataSet()->Edit();
    Store(text);
}

} // namespace forms
