/*
 * Produces the text that checks and investor forms print: the pay line of an amount, and the name
 * and address lines of an investor. PayLine stands alone. AddInvestorFields declares calculated
 * fields on a data set and hooks its calculation event, which then builds the name through
 * InvestorName and the lines through the shared address functions for each row.
 */
#include "shared/CheckText.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/text/Rounding.h"
#include "platform/text/Strings.h"
#include "shared/NameAddress.h"

#include <cmath>
#include <limits>

namespace checks {

QString PayLine(double amount)
{
    // Half to even on the cents the amount prints as, then a range check
    // before the whole cents are taken as an integer.
    const double cents = std::round(text::RoundHalfEven(amount, 2) * 100.0);
    // The test is written as a negation so that a NaN, which fails both comparisons, raises the
    // error too. It comes before the conversion because a double out of range has no defined
    // integer value.
    if (!(cents <= double(std::numeric_limits<qint32>::max()) && cents >= double(std::numeric_limits<qint32>::min())))
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    // The cents were rounded to a whole number above; a bare conversion would cut 1.15 x 100,
    // which is just under 115 in binary, to 114.
    const qint64 whole = qint64(cents);
    // 1234.05 is 123405 cents and prints as 1234**DOLLARS***AND****5**CENTS**.
    const qint64 dollars = whole / 100;
    const qint64 rest = whole % 100;
    return QString::number(dollars) + QStringLiteral("**DOLLARS***AND****") + QString::number(rest) +
           QStringLiteral("**CENTS**");
}

} // namespace checks

namespace names {

QString InvestorName(const QString& first, const QString& middleInitial, const QString& last,
                     const QString& company, InvestorNameRule rule)
{
    if (rule == InvestorNameRule::PersonOrCompany && text::IsBlank(last)) return text::Trim(company);
    // The separators stay when a part is blank, so a name without a middle initial has two spaces
    // in it.
    return text::Trim(first) + QLatin1Char(' ') + text::Trim(middleInitial) + QLatin1Char(' ') + text::Trim(last);
}

void AddInvestorFields(db::DataSet& dataSet, const InvestorFields& fields)
{
    using db::FieldType;
    dataSet.AddCalculatedField(QStringLiteral("INVESTORNAME"), FieldType::String, 45);
    const bool lines = fields.lineWidth > 0;
    if (lines)
        for (const char* line : {"LINE2", "LINE3", "LINE4"})
            dataSet.AddCalculatedField(QLatin1String(line), FieldType::String, fields.lineWidth);
    // The handler already there is kept and run first by the new one; assigning without it would
    // drop the data set's other calculations.
    auto before = dataSet.OnCalcFields;
    // The captures are copies because the handler runs long after this call has returned.
    dataSet.OnCalcFields = [before, fields, lines](db::DataSet& ds) {
        if (before) before(ds);
        auto column = [&](const char* name) {
            return ds.FieldByName(fields.prefix + QLatin1String(name)).AsString();
        };
        auto cut = [&](const QString& text) { return text.left(fields.lineWidth); };
        ds.FieldByName(QStringLiteral("INVESTORNAME"))
            .SetValue(InvestorName(column("FIRSTNAME"), column("MIDDLEINITL"), column("LASTNAME"),
                                   column("COMPANY"), fields.rule)
                          .left(45));
        // Without a line width LINE2 to LINE4 were not declared, so they must not be looked up.
        if (!lines) return;
        const QString cityLine = CityLine(column("CITY"), column("STATE"), column("ZIPCODE"));
        AddressBlock block = Address(column("ADDRESSLINE1"), column("ADDRESSLINE2"), cityLine);
        if (fields.address == InvestorAddressForm::Form1099) block.line4 = cityLine;
        ds.FieldByName(QStringLiteral("LINE2")).SetValue(cut(block.line2));
        ds.FieldByName(QStringLiteral("LINE3")).SetValue(cut(block.line3));
        ds.FieldByName(QStringLiteral("LINE4")).SetValue(cut(block.line4));
    };
}

} // namespace names
