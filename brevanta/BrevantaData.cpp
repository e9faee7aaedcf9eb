/*
 * Builds the loan grid's SQL, computes its three calculated columns and sets the display formats.
 * The constructor registers the calculated fields and the two event handlers before it puts in the
 * default text. A new sort order replaces the whole text through SetBrevantaOrder, which does not
 * open the query; that is left to the caller. The small free functions hold the arithmetic and the
 * joining, so the calculation handler only reads fields, calls them and stores the results.
 */
#include "brevanta/BrevantaData.h"

#include "platform/db/Field.h"
#include "shared/LoanData.h"

#include <QStringList>
#include <cmath>

namespace brevanta {

namespace {

// The three calculated columns do not exist in LOANS, so they sort by the stored columns behind
// them. PAYOFFAMOUNT therefore goes by principal first and interest second, not by the sum: 100 +
// 50 comes before 120 + 0.
const BrevantaOrder kBrevantaOrders[] = {
    {"LOAN", "ORDER BY LOAN"},
    {"CUSTOMERNAME", "ORDER BY LASTNAME,  FIRSTNAME,  LOAN"},
    {"BORROWERADDRESS", "ORDER BY ADDRESSLINE1, ADDRESSLINE2, CITY, STATE, ZIPCODE,  LOAN"},
    {"SOCIALSECURITY", "ORDER BY SOCIALSECURITY,  LOAN"},
    {"NOTEDATE", "ORDER BY NOTEDATE,  LOAN"},
    {"NOTEAMOUNT$", "ORDER BY NOTEAMOUNT$,  LOAN"},
    {"NOTERATE", "ORDER BY NOTERATE,  LOAN"},
    {"PAYMENTAMOUNT$", "ORDER BY PAYMENTAMOUNT$,  LOAN"},
    {"MATURITYDATE", "ORDER BY MATURITYDATE,  LOAN"},
    {"CURRENTPRINCIPALBALANCE$", "ORDER BY CURRENTPRINCIPALBALANCE$,  LOAN"},
    {"CURRENTINTERESTACCRUED$", "ORDER BY CURRENTINTERESTACCRUED$,  LOAN"},
    {"CURRENTDUEDATE", "ORDER BY CURRENTDUEDATE,  LOAN"},
    {"CURRENTDAYSLATE", "ORDER BY CURRENTDAYSLATE,  LOAN"},
    {"CURRENTPAYMENTDUE$", "ORDER BY CURRENTPAYMENTDUE$,  LOAN"},
    {"PAYOFFAMOUNT", "ORDER BY CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$,  LOAN"},
};

// The select list in its three lines, then the table.
const char* const kBrevantaSelectLines[] = {
    "SELECT LOAN, LASTNAME, FIRSTNAME, MIDDLEINITL, ADDRESSLINE1, ADDRESSLINE2, CITY, STATE, ZIPCODE,",
    "SOCIALSECURITY, NOTEDATE, NOTEAMOUNT$, NOTERATE, PAYMENTAMOUNT$, CURRENTPRINCIPALBALANCE$,",
    "CURRENTINTERESTACCRUED$, CURRENTPAYMENTDUE$, CURRENTDUEDATE, CURRENTDAYSLATE, MATURITYDATE, MATURITYTERM, GRACEDAYS, LOANSTATUSCODE",
    "FROM LOANS",
};

struct BrevantaFormat {
    const char* field;
    const char* format;
};
// Each field named here must be in the select list or be a calculated field, since AfterOpen looks
// up every one of them.
const BrevantaFormat kBrevantaFormats[] = {
    {"NOTEDATE", "mm/dd/yy"},
    {"NOTEAMOUNT$", "$###,###,##0.00"},
    {"NOTERATE", "##0.0000%"},
    {"PAYMENTAMOUNT$", "$###,###,#0.00"},
    {"CURRENTPRINCIPALBALANCE$", "$###,###,#0.00"},
    {"CURRENTINTERESTACCRUED$", "$###,###,#0.00"},
    {"CURRENTPAYMENTDUE$", "$###,###,#0.00"},
    {"CURRENTDUEDATE", "mm/dd/yy"},
    {"CURRENTDAYSLATE", "##0"},
    {"MATURITYDATE", "mm/dd/yy"},
    {"MATURITYTERM", "##0"},
    {"PAYOFFAMOUNT", "$###,###,#0.00"},
    {"GRACEDAYS", "##0"},
};

QString BrevantaTrimmed(db::DataSet& rows, const char* field) {
    return rows.FieldByName(QLatin1String(field)).AsString().trimmed();
}

} // namespace

std::span<const BrevantaOrder> BrevantaOrders() { return kBrevantaOrders; }

// Compares the name exactly, case included. The returned text is static and stays valid; a null
// result passed to SetBrevantaOrder selects the default order.
const char* BrevantaOrderOf(const QString& fieldName) {
    for (const BrevantaOrder& order : kBrevantaOrders)
        if (fieldName == QLatin1String(order.fieldName)) return order.orderBy;
    return nullptr;
}

// Both names lose their outer blanks before they are joined, so padding from the columns does not
// end up between them.
QString BrevantaCustomerName(const QString& firstName, const QString& lastName) {
    const QString first = firstName.trimmed();
    return first.isEmpty() ? lastName.trimmed() : first + ' ' + lastName.trimmed();
}

// Adding in whole units keeps binary rounding out of the sum: 0.1 and 0.2 become 1000 and 2000,
// and 3000 / 10000 gives 0.3, where adding the doubles directly gives slightly more.
double BrevantaPayoffAmount(double principal, double interest) {
    // Currency values: whole ten-thousandths, added exactly.
    const long long sum = std::llround(principal * 10000.0) + std::llround(interest * 10000.0);
    return double(sum) / 10000.0;
}

// An empty part still keeps its place in the join, so a missing second address line leaves two
// blanks between the first line and the city.
QString BrevantaBorrowerAddress(const QString& line1, const QString& line2, const QString& city,
                                const QString& state, const QString& zip) {
    return QStringList{line1.trimmed(), line2.trimmed(), city.trimmed(), state.trimmed(), zip.trimmed()}.join(' ');
}

TdmLOANSAdditions::TdmLOANSAdditions(TdmLOANS& module)
    : dm(module), quBrevanta(module.dbLOANS), quBrevantaSelect(module.dbLOANS), quSelect(module.dbLOANS) {
    quBrevanta.KeyFields = QStringLiteral("LOAN");
    quBrevanta.AddCalculatedField(QStringLiteral("CUSTOMERNAME"), db::FieldType::String, 45);
    quBrevanta.AddCalculatedField(QStringLiteral("PAYOFFAMOUNT"), db::FieldType::Money);
    quBrevanta.AddCalculatedField(QStringLiteral("BORROWERADDRESS"), db::FieldType::String, 105);
    quBrevanta.OnCalcFields = [this](db::DataSet& rows) { quBrevantaCalcFields(rows); };
    // Runs after each opening, so the formats are set again whenever the grid is closed and
    // reopened or its SQL changes.
    quBrevanta.AfterOpen = [](db::DataSet& rows) {
        for (const BrevantaFormat& f : kBrevantaFormats)
            rows.FieldByName(QLatin1String(f.field)).DisplayFormat = QLatin1String(f.format);
    };
    quBrevantaSelect.SetSQL(QStringLiteral("SELECT LOAN, SOCIALSECURITY, LASTNAME\nFROM LOANS\nWHERE LOAN = :LOAN"));
    // There is no WHERE, so one execution resets the mark of every loan; it has to run in a
    // transaction that the caller commits.
    quSelect.SetSQL(QStringLiteral("UPDATE LOANS\nSET SELECTED = 'N'"));
    DataModuleCreate();
}

void TdmLOANSAdditions::DataModuleCreate() { SetBrevantaOrder(kBrevantaDefaultOrder); }

// Joins the four fixed lines and the order into one statement. The order goes in verbatim, not as
// a parameter, which is why it has to come from the fixed table.
void TdmLOANSAdditions::SetBrevantaOrder(const char* orderBy) {
    QStringList lines;
    for (const char* line : kBrevantaSelectLines) lines << QLatin1String(line);
    lines << QLatin1String(orderBy ? orderBy : kBrevantaDefaultOrder);
    quBrevanta.SetSQL(lines.join('\n'));
}

// Works on the row it is handed and reads only columns of the select list; a column dropped there
// would be missed here.
void TdmLOANSAdditions::quBrevantaCalcFields(db::DataSet& rows) {
    // Cut to 45 characters, the size the calculated field was registered with; the address below
    // is cut to its 105 in the same way.
    rows.FieldByName(QStringLiteral("CUSTOMERNAME"))
        .SetValue(BrevantaCustomerName(rows.FieldByName(QStringLiteral("FIRSTNAME")).AsString(),
                                       rows.FieldByName(QStringLiteral("LASTNAME")).AsString())
                      .left(45));
    rows.FieldByName(QStringLiteral("PAYOFFAMOUNT"))
        .SetValue(BrevantaPayoffAmount(rows.FieldByName(QStringLiteral("CURRENTPRINCIPALBALANCE$")).AsFloat(),
                                       rows.FieldByName(QStringLiteral("CURRENTINTERESTACCRUED$")).AsFloat()));
    rows.FieldByName(QStringLiteral("BORROWERADDRESS"))
        .SetValue(BrevantaBorrowerAddress(BrevantaTrimmed(rows, "ADDRESSLINE1"), BrevantaTrimmed(rows, "ADDRESSLINE2"),
                                          BrevantaTrimmed(rows, "CITY"), BrevantaTrimmed(rows, "STATE"),
                                          BrevantaTrimmed(rows, "ZIPCODE"))
                      .left(105));
}

} // namespace brevanta
