/*
 * Prepares the company, loan and coborrower queries and fills their calculated fields with bare
 * digits for the credit-bureau file. The constructor sets each SQL text, adds the calculated
 * fields and hooks a handler; the caller then binds the parameter and opens the query. The
 * handlers read the stored text columns, pass them through the metro digit functions and put the
 * results in the calculated fields.
 */
#include "interfaces/drovane/DROVANEDATA.h"

#include "interfaces/drovane/MetroFile.h"
#include "shared/LoanData.h"

namespace drovane {

namespace {

// DIGITS is empty when the stored text does not have the expected shape, and that empty text is
// then what the field is given.
void DrovaneSetDigits(db::DataSet& ds, const char* field, const QString& digits)
{
    ds.FieldByName(QString::fromLatin1(field)).SetValue(digits);
}

} // namespace

DrovaneQueries::DrovaneQueries(TdmLOANS& dm) : quCompanys(dm.dbLOANS), quDrovane(dm.dbLOANS), quCoborrowers(dm.dbLOANS)
{
    quCompanys.SetSQL(QStringLiteral("SELECT * FROM COMPANYS WHERE COMPANYCODE = :COMPANYCODE"));
    quCompanys.AddCalculatedField(QStringLiteral("TELEPHONENUMBER"), db::FieldType::String, 10);
    // The handlers capture this, so the object must keep its address for as long as its queries
    // can call them.
    quCompanys.OnCalcFields = [this](db::DataSet& ds) { quCompanysCalcFields(ds); };

    quDrovane.SetSQL(QStringLiteral("SELECT * FROM LOANS WHERE COMPANYCODE = :COMPANYCODE"));
    quDrovane.AddCalculatedField(QStringLiteral("SOCIALSECURITYNUMBER"), db::FieldType::String, 9);
    quDrovane.AddCalculatedField(QStringLiteral("TELEPHONENUMBER"), db::FieldType::String, 10);
    quDrovane.AddCalculatedField(QStringLiteral("SPOUSESOCIALSECURITY"), db::FieldType::String, 9);
    quDrovane.OnCalcFields = [this](db::DataSet& ds) { quDrovaneCalcFields(ds); };

    quCoborrowers.SetSQL(QStringLiteral("SELECT * FROM COBORROWERS WHERE LOAN = :LOAN AND COBORROWER = 1"));
    quCoborrowers.AddCalculatedField(QStringLiteral("SOCIALSECURITYNUMBER"), db::FieldType::String, 9);
    quCoborrowers.AddCalculatedField(QStringLiteral("TELEPHONENUMBER"), db::FieldType::String, 10);
    quCoborrowers.OnCalcFields = [this](db::DataSet& ds) { quCoborrowersCalcFields(ds); };
}

void DrovaneQueries::quCompanysCalcFields(db::DataSet& DataSet)
{
    DrovaneSetDigits(DataSet, "TELEPHONENUMBER", metro::TelephoneDigits(DataSet.FieldByName(QStringLiteral("PHONE")).AsString()));
}

void DrovaneQueries::quDrovaneCalcFields(db::DataSet& DataSet)
{
    auto stored = [&DataSet](const char* column) { return DataSet.FieldByName(QString::fromLatin1(column)).AsString(); };
    DrovaneSetDigits(DataSet, "SOCIALSECURITYNUMBER", metro::SocialSecurityDigits(stored("SOCIALSECURITY")));
    DrovaneSetDigits(DataSet, "TELEPHONENUMBER", metro::TelephoneDigits(stored("HOMEPHONE")));
    // The spouse gets a calculated SSN but no telephone; the J1 segment uses the loan's
    // TELEPHONENUMBER.
    DrovaneSetDigits(DataSet, "SPOUSESOCIALSECURITY", metro::SocialSecurityDigits(stored("SPOUSESSN")));
}

void DrovaneQueries::quCoborrowersCalcFields(db::DataSet& DataSet)
{
    auto stored = [&DataSet](const char* column) { return DataSet.FieldByName(QString::fromLatin1(column)).AsString(); };
    DrovaneSetDigits(DataSet, "SOCIALSECURITYNUMBER", metro::SocialSecurityDigits(stored("SOCIALSECURITY")));
    DrovaneSetDigits(DataSet, "TELEPHONENUMBER", metro::TelephoneDigits(stored("HOMEPHONE")));
}

} // namespace drovane
