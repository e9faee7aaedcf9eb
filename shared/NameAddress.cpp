/*
 * Turns name and address columns into display strings and hangs those strings on data sets as
 * calculated fields. The string functions work on plain text and know nothing of a data set;
 * SetNameAndAddress feeds them the columns of the current row and stores the results cut to field
 * width. The two Add functions declare the fields and wrap the data set's OnCalcFields, so the
 * texts are worked out again whenever a row is calculated.
 */
#include "shared/NameAddress.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/text/Strings.h"

namespace names {

QString CustomerName(const QString& first, const QString& middleInitial, const QString& last,
                     NameForm form)
{
    const QString lastName = text::Trim(last);
    // Decided before the blank test below, so in this form an empty first name with last name
    // "Lee" gives " Lee", where the other forms give "Lee".
    if (form == NameForm::FirstAndLast) return text::Trim(first) + QLatin1Char(' ') + lastName;
    if (text::IsBlank(first)) return lastName;
    const QString firstName = text::Trim(first);
    if (form == NameForm::Plain) return firstName + QLatin1Char(' ') + lastName;
    return firstName + QLatin1Char(' ') + text::Trim(middleInitial) + QLatin1Char(' ') + lastName;
}

QString CityLine(const QString& city, const QString& state, const QString& zip)
{
    return text::Trim(city) + QStringLiteral(", ") + text::Trim(state) + QLatin1Char(' ') +
           text::Trim(zip);
}

QString ZipCodeText(const QString& code, const QString& extension)
{
    return code + QLatin1Char(' ') + extension;
}

QString PhoneText(const QString& area, const QString& prefix, const QString& number)
{
    return QLatin1Char('(') + area + QLatin1Char(')') + prefix + QLatin1Char('-') + number;
}

AddressBlock Address(const QString& addressLine1, const QString& addressLine2,
                     const QString& cityLine)
{
    if (text::IsBlank(addressLine2)) return {addressLine1, cityLine, QStringLiteral(" ")};
    return {addressLine1, addressLine2, cityLine};
}

namespace {

QString Column(db::DataSet& ds, const QString& name)
{
    return ds.FieldByName(name).AsString();
}

void SetCutToWidth(db::DataSet& ds, const QString& name, const QString& value)
{
    db::Field& f = ds.FieldByName(name);
    // A field that reports size 0 has no width to cut to and takes the whole value.
    f.SetValue(f.Size() > 0 ? value.left(f.Size()) : value);
}

} // namespace

void SetNameAndAddress(db::DataSet& ds, const NameAddressFields& fields)
{
    const NameColumns& c = fields.columns;
    if (fields.nameWidth > 0) {
        // The middle initial column is read only in the form that prints it, so a query used with
        // the other forms need not select it. A width of 0 skips the field here just as it does
        // when the fields are declared, so no undeclared field is looked up.
        SetCutToWidth(ds, fields.nameField,
               CustomerName(Column(ds, c.first),
                            fields.form == NameForm::WithMiddleInitial ? Column(ds, c.middleInitial)
                                                                       : QString(),
                            Column(ds, c.last), fields.form));
    }
    if (fields.lineWidth > 0) {
        const AddressBlock block =
            Address(Column(ds, c.addressLine1), Column(ds, c.addressLine2),
                    CityLine(Column(ds, c.city), Column(ds, c.state), Column(ds, c.zip)));
        SetCutToWidth(ds, QStringLiteral("LINE2"), block.line2);
        SetCutToWidth(ds, QStringLiteral("LINE3"), block.line3);
        SetCutToWidth(ds, QStringLiteral("LINE4"), block.line4);
    }
}

void AddNameAndAddressFields(db::DataSet& ds, const NameAddressFields& fields)
{
    if (fields.nameWidth > 0)
        ds.AddCalculatedField(fields.nameField, db::FieldType::String, fields.nameWidth);
    if (fields.lineWidth > 0) {
        for (const char* line : {"LINE2", "LINE3", "LINE4"})
            ds.AddCalculatedField(QLatin1String(line), db::FieldType::String, fields.lineWidth);
    }
    auto earlier = ds.OnCalcFields;
    // The earlier handler and the field description are captured by value, because the handler
    // runs long after this function has returned. The earlier one goes first, so a column it
    // computes can serve as a name or address part here.
    ds.OnCalcFields = [earlier, fields](db::DataSet& d) {
        if (earlier) earlier(d);
        SetNameAndAddress(d, fields);
    };
}

void AddCityLineField(db::DataSet& ds, const QString& field, int width, const NameColumns& columns)
{
    ds.AddCalculatedField(field, db::FieldType::String, width);
    auto earlier = ds.OnCalcFields;
    // Chained like the name and address fields, so both kinds can be added to one data set, in
    // either order.
    ds.OnCalcFields = [earlier, field, columns](db::DataSet& d) {
        if (earlier) earlier(d);
        SetCutToWidth(d, field, CityLine(Column(d, columns.city), Column(d, columns.state), Column(d, columns.zip)));
    };
}

} // namespace names
