#include "platform/forms/TextFieldBinding.h"

#include "platform/db/DataSet.h"
#include "platform/forms/EventHost.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"

#include <QWidget>
#include <algorithm>

namespace forms {

namespace {

// The format a number field is shown with: its display format, or the
// currency default of a money field.
QString ShownFormat(const db::Field& field)
{
    if (!field.DisplayFormat.isEmpty()) return field.DisplayFormat;
    return field.DataType() == db::FieldType::Money ? QStringLiteral("'$'#,##0.00") : QString();
}

// TEXT with what the field's format adds to a number taken away: the
// currency sign, the thousands separators and a percent sign, each only when
// the format shows it. Anything else is left for the conversion to refuse.
QString NumberAsFormatted(const db::Field& field, const QString& text)
{
    const QString format = ShownFormat(field);
    QString number = text.trimmed();
    if (format.contains(QLatin1Char('$'))) {
        QString sign;
        if (number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+'))) {
            sign = number.left(1);
            number = number.mid(1);
        }
        if (number.startsWith(QLatin1Char('$'))) number = number.mid(1);
        number = sign + number;
    }
    if (format.contains(QLatin1Char('%')) && number.endsWith(QLatin1Char('%'))) number.chop(1);
    if (format.contains(QLatin1Char(','))) {
        // Separators only where the format puts them: every three digits of
        // the whole part ("10,000.00"); anywhere else the text is no number.
        const int point = number.indexOf(QLatin1Char('.'));
        QString whole = point < 0 ? number : number.left(point);
        QString sign;
        if (whole.startsWith(QLatin1Char('-')) || whole.startsWith(QLatin1Char('+'))) {
            sign = whole.left(1);
            whole = whole.mid(1);
        }
        if (whole.contains(QLatin1Char(','))) {
            const QStringList groups = whole.split(QLatin1Char(','));
            for (int i = 0; i < groups.size(); ++i) {
                const QString& g = groups[i];
                const bool digits = std::all_of(g.begin(), g.end(), [](QChar c) { return c.isDigit(); });
                if (!digits || g.isEmpty() || g.size() > 3 || (i > 0 && g.size() != 3)) return text;
            }
            number = sign + groups.join(QString()) + (point < 0 ? QString() : number.mid(point));
        }
    }
    return number;
}

double FloatAsFormatted(const db::Field& field, const QString& text)
{
    double value = 0;
    if (text::TryStrToFloat(NumberAsFormatted(field, text), value)) return value;
    return text::StrToFloat(text);  // refused with the text as typed
}

int IntegerAsFormatted(const db::Field& field, const QString& text)
{
    int value = 0;
    if (text::TryStrToInt(NumberAsFormatted(field, text), value)) return value;
    return text::StrToInt(text);
}

} // namespace

TextFieldBinding::TextFieldBinding(QWidget* widget, Control control)
    : widget_(widget), control_(std::move(control)), link_([this] { Refresh(); }, [this] { WritePending(); })
{
}

void TextFieldBinding::Refresh()
{
    refreshing_ = true;
    db::Field* field = link_.Field();
    if (control_.bound) control_.bound(field);
    // Numbers and dates as the field's display format shows them ("$10,000.00",
    // "7.9992"); what is typed back in that shape is read by Store.
    control_.show(field ? field->DisplayText() : QString());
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
            case db::FieldType::Integer: field->SetAsInteger(IntegerAsFormatted(*field, text)); break;
            case db::FieldType::Float:
            case db::FieldType::Money: field->SetAsFloat(FloatAsFormatted(*field, text)); break;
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
