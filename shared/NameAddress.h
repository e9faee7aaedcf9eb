#pragma once
// The borrower's display name and address block, written once for every
// report, letter, statement and coupon of the suite: CUSTOMERNAME in its two
// forms, LINE2 to LINE4 and the city line.
#include <QString>

namespace db { class DataSet; }

namespace names {

enum class NameForm {
    Plain,              // reports and the loan table: first and last name
    WithMiddleInitial,  // letters, statements and coupons
    // First and last name joined by one blank even when the first name is
    // empty (a leading blank then): the month-end ledger reports, coborrowers.
    FirstAndLast,
};

// The last name alone when the first name is empty or blank (except in the
// FirstAndLast form); otherwise the trimmed parts joined by one blank each. An empty middle initial still takes
// its place, leaving two blanks between first and last name.
QString CustomerName(const QString& first, const QString& middleInitial, const QString& last,
                     NameForm form);

// "CITY, ST ZIP", each part trimmed.
QString CityLine(const QString& city, const QString& state, const QString& zip);

// What an entry form stores for the parts typed in separate boxes: the ZIP
// code, one blank and the extension (the blank stands also when the
// extension is empty); a telephone number as "(" area ")" prefix "-" number.
QString ZipCodeText(const QString& code, const QString& extension);
QString PhoneText(const QString& area, const QString& prefix, const QString& number);

struct AddressBlock {
    QString line2;  // address line 1 as stored
    QString line3;  // address line 2 when it holds a non-blank character, else the city line
    QString line4;  // the city line after a non-blank address line 2, else a single blank
};

AddressBlock Address(const QString& addressLine1, const QString& addressLine2,
                     const QString& cityLine);

// The columns a data set holds the parts in; queries over joined tables name
// their own.
struct NameColumns {
    QString first = QStringLiteral("FIRSTNAME");
    QString middleInitial = QStringLiteral("MIDDLEINITL");
    QString last = QStringLiteral("LASTNAME");
    QString addressLine1 = QStringLiteral("ADDRESSLINE1");
    QString addressLine2 = QStringLiteral("ADDRESSLINE2");
    QString city = QStringLiteral("CITY");
    QString state = QStringLiteral("STATE");
    QString zip = QStringLiteral("ZIPCODE");
};

// Which calculated fields a data set carries, and their widths (the query's
// field list); a width of 0 leaves the field out. Values longer than the
// width are cut.
struct NameAddressFields {
    NameForm form = NameForm::Plain;
    int nameWidth = 45;        // CUSTOMERNAME
    int lineWidth = 0;         // LINE2, LINE3 and LINE4
    QString nameField = QStringLiteral("CUSTOMERNAME");
    NameColumns columns;
};

// Declares the calculated fields on a closed data set and computes them for
// every row, after any calculation the data set already had.
void AddNameAndAddressFields(db::DataSet& dataSet, const NameAddressFields& fields);

// Computes the fields of the current row (inside the data set's OnCalcFields).
void SetNameAndAddress(db::DataSet& dataSet, const NameAddressFields& fields);

// Declares FIELD, the city line of COLUMNS whatever the second address line
// holds (ADDRESSLINE3 of the coupons and the welcome letter), cut to WIDTH.
void AddCityLineField(db::DataSet& dataSet, const QString& field, int width, const NameColumns& columns = {});

} // namespace names
