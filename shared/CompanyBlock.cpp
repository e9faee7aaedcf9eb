/*
 * Gives a data set its company fields in two steps: declaring them, and installing the
 * OnCalcFields handler that fills the calculated ones. For each row the handler trims the code
 * column into the key, the lookups find the company by that key, and the handler then joins city,
 * state and zip code into one line. The key has to be set before a lookup is read.
 */
#include "shared/CompanyBlock.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/text/Strings.h"
#include "shared/NameAddress.h"

namespace names {

QString CompanysSql() { return QStringLiteral("select * from companys\norder by companycode"); }

void AddCompanyFields(db::DataSet& ds, db::DataSet& companys, const CompanyFields& fields)
{
    using db::FieldType;
    ds.AddCalculatedField(QLatin1String(kCompanyKey), FieldType::String, 6);
    struct Lookup { QString field; int size; const char* column; };
    for (const Lookup& l : {Lookup{QStringLiteral("COMPANYNAME"), fields.nameWidth, "COMPANYNAME"},
                            Lookup{fields.streetField, fields.streetWidth, "STREET"},
                            Lookup{QStringLiteral("COMPANYCITY"), fields.cityWidth, "CITY"},
                            Lookup{QStringLiteral("COMPANYSTATE"), fields.stateWidth, "STATE"},
                            Lookup{QStringLiteral("COMPANYZIPCODE"), fields.zipWidth, "ZIPCODE"},
                            Lookup{QStringLiteral("COMPANYPHONE"), fields.phoneWidth, "PHONE"}}) {
        if (l.size > 0)
            ds.AddLookupField(l.field, FieldType::String, l.size, QLatin1String(kCompanyKey), &companys,
                              QStringLiteral("COMPANYCODE"), QLatin1String(l.column));
    }
    // The line is composed from the city, state and zip lookups, so a width of 0 for one of them
    // drops the line as well; the handler would otherwise ask for a field never declared.
    const bool cityLine = fields.cityStateZipWidth > 0 && fields.cityWidth > 0 && fields.stateWidth > 0 &&
                          fields.zipWidth > 0;
    if (cityLine)
        ds.AddCalculatedField(QStringLiteral("COMPANYCITYSTATEZIP"), FieldType::String, fields.cityStateZipWidth);

    auto earlier = ds.OnCalcFields;
    // Copied, since the handler outlives this call and FIELDS may be the temporary default
    // argument.
    const QString codeColumn = fields.codeColumn;
    ds.OnCalcFields = [earlier, codeColumn, cityLine](db::DataSet& d) {
        if (earlier) earlier(d);
        // First: the lookups below read it.
        d.FieldByName(QLatin1String(kCompanyKey)).SetValue(text::Trim(d.FieldByName(codeColumn).AsString()));
        if (!cityLine) return;
        auto text = [&d](const char* field) { return d.FieldByName(QLatin1String(field)).AsString(); };
        db::Field& f = d.FieldByName(QStringLiteral("COMPANYCITYSTATEZIP"));
        // Cut to the declared size: at a width of 35, a line of 40 characters loses its last 5.
        f.SetValue(CityLine(text("COMPANYCITY"), text("COMPANYSTATE"), text("COMPANYZIPCODE")).left(f.Size()));
    };
}

} // namespace names
