#pragma once
// The company block of a letter, statement, coupon or receipt: the lender's
// name, street, city, state, zip code and phone, looked up by the loan's
// COMPANYCODE in the company list, and the company's city line
// COMPANYCITYSTATEZIP. Written once beside the borrower's name and address
// (NameAddress.h).
#include <QString>

namespace db { class DataSet; }

namespace names {

// The company list the lookups read: every column of COMPANYS by code
// (quCompanys of the runners).
QString CompanysSql();

// The fields a data set carries and their widths; a width of 0 leaves the
// field out. The data set's CODECOLUMN holds the loan's company.
struct CompanyFields {
    QString codeColumn = QStringLiteral("COMPANYCODE");
    int nameWidth = 35;          // COMPANYNAME
    int streetWidth = 35;        // COMPANYSTREET
    int cityWidth = 20;          // COMPANYCITY
    int stateWidth = 2;          // COMPANYSTATE
    int zipWidth = 10;           // COMPANYZIPCODE
    int phoneWidth = 13;         // COMPANYPHONE
    int cityStateZipWidth = 35;  // COMPANYCITYSTATEZIP
    // The name of the street's field (the welcome letter's is COMPANYADDRESS).
    QString streetField = QStringLiteral("COMPANYSTREET");
};

// The calculated key of the lookups: the loan's code trimmed, no value when
// it is blank. A loan without a company of its own holds six blanks, the code
// of the "None" row the pickers offer; that is no company to print.
inline constexpr const char* kCompanyKey = "LOANCOMPANYCODE";

// Declares the lookups from COMPANYS (open before the data set's rows are
// read) and the calculated fields on a closed data set, and computes them
// for every row after any calculation the data set already had.
void AddCompanyFields(db::DataSet& dataSet, db::DataSet& companys, const CompanyFields& fields = {});

} // namespace names
