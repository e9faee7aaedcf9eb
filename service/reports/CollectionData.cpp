/*
 * Holds the row calculations and small form helpers that the collection reports share. For aging
 * and payments, calculated fields are declared on the query together with a handler that reads the
 * stored columns of a row, passes them to a plain function (AgingBucketsOf or PaymentAmountsOf)
 * and writes the results back. The query must therefore select the columns its handler reads.
 */
#include "service/reports/CollectionData.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/text/Dates.h"
#include "shared/FamilyReport.h"
#include "shared/NameAddress.h"

namespace collection {

QStringList LateLoanColumns()
{
    return {"LOAN", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "HOMEPHONE", "CURRENTDUEDATE", "CURRENTPAYMENTDUE$",
            "CURRENTDAYSLATE", "CURRENTPRINCIPALBALANCE$", "NOTEAMOUNT$", "FORECLOSUREINDICATOR",
            "BANKRUPTCYINDICATOR"};
}

void AddCustomerName(db::DataSet& query)
{
    names::AddNameAndAddressFields(query, {.form = names::NameForm::WithMiddleInitial, .nameWidth = 39});
}

AgingBalances AgingBucketsOf(int daysLate, double principal)
{
    AgingBalances b;
    if (daysLate >= 90)
        b.balance90 = principal;
    else if (daysLate >= 60)
        b.balance60 = principal;
    else if (daysLate >= 30)
        b.balance30 = principal;
    return b;
}

void AddAgingFields(db::DataSet& query)
{
    for (const char* field : {"BALANCE30", "BALANCE60", "BALANCE90"})
        query.AddCalculatedField(QLatin1String(field), db::FieldType::Money);
    query.OnCalcFields = [](db::DataSet& row) {
        const AgingBalances b = AgingBucketsOf(row.FieldByName(QStringLiteral("CURRENTDAYSLATE")).AsInteger(),
                                               row.FieldByName(QStringLiteral("CURRENTPRINCIPALBALANCE$")).AsFloat());
        row.FieldByName(QStringLiteral("BALANCE30")).SetAsFloat(b.balance30);
        row.FieldByName(QStringLiteral("BALANCE60")).SetAsFloat(b.balance60);
        row.FieldByName(QStringLiteral("BALANCE90")).SetAsFloat(b.balance90);
    };
    // Called after the assignment above, which would replace a handler already set on the query.
    AddCustomerName(query);
}

PaymentAmounts PaymentAmountsOf(const QString& code, double total, double principal, double interest,
                                double lateCharge)
{
    PaymentAmounts p;
    // A fee of 25.00 gives nsfCharge 25.00 and zeros elsewhere, whatever the other amounts hold.
    // With another code, a stored total of -100.00 becomes 100.00 and nsfCharge stays 0.
    if (code == QLatin1String("20")) {
        p.nsfCharge = total;
        return p;
    }
    p.total = -total;
    p.principal = -principal;
    p.interest = -interest;
    p.lateCharge = -lateCharge;
    return p;
}

void AddPaymentFields(db::DataSet& query, bool nsf)
{
    QStringList fields = {"PTOTALAMOUNT", "PPRINCIPAL", "PINTEREST", "PLATECHARGE"};
    if (nsf) fields << QStringLiteral("PNSFCHARGE");
    for (const QString& field : fields) query.AddCalculatedField(field, db::FieldType::Money);
    // The flag is captured by value because the handler outlives this call. When it is false,
    // PNSFCHARGE is not declared here and so is not written either; a "20" row then shows zero in
    // all four amounts.
    query.OnCalcFields = [nsf](db::DataSet& row) {
        auto amount = [&row](const char* field) { return row.FieldByName(QLatin1String(field)).AsFloat(); };
        const PaymentAmounts p = PaymentAmountsOf(row.FieldByName(QStringLiteral("TRANSACTIONCODE")).AsString(),
                                                  amount("TOTALAMOUNT$"), amount("PRINCIPAL$"), amount("INTEREST$"),
                                                  amount("LATECHARGE$"));
        row.FieldByName(QStringLiteral("PTOTALAMOUNT")).SetAsFloat(p.total);
        row.FieldByName(QStringLiteral("PPRINCIPAL")).SetAsFloat(p.principal);
        row.FieldByName(QStringLiteral("PINTEREST")).SetAsFloat(p.interest);
        row.FieldByName(QStringLiteral("PLATECHARGE")).SetAsFloat(p.lateCharge);
        if (nsf) row.FieldByName(QStringLiteral("PNSFCHARGE")).SetAsFloat(p.nsfCharge);
    };
}

void AddFromToHeader(TfmReportForm& form, const QDate& begin, const QDate& end)
{
    form.AddHeaderLabel(QStringLiteral("qlFrom"), QStringLiteral("from "), 200, 48);
    form.AddHeaderLabel(QStringLiteral("qlBeginDate"), text::DateToStr(begin), 245, 48);
    form.AddHeaderLabel(QStringLiteral("qlTo"), QStringLiteral("to"), 340, 48);
    form.AddHeaderLabel(QStringLiteral("qlEndDate"), text::DateToStr(end), 365, 48);
}

void BranchNamesFrom(TrfFamilyReport& form, db::Table& branchs)
{
    // The test covers a query that has no BRANCHNAME field. The lookup keeps a pointer to the
    // table, so the table has to stay alive as long as the form uses it; it is opened in either
    // case.
    if (db::Field* name = form.MainQuery().FindField(QStringLiteral("BRANCHNAME"))) name->lookup.lookupDataSet = &branchs;
    branchs.Open();
}

} // namespace collection
