// The reference tables: appraisers, branches, brokers, companies, employees,
// loan representatives, loan types, interest rates and transaction codes.
#include "server/schema/Columns.h"

namespace server::schema {

// Columns that hold the code of another table repeat that table's name and width, as STATE with 2
// characters does for STATES. The definitions declare no foreign key, so a width changed in one
// place has to be changed by hand in the others.
void AddReferenceTables(std::vector<db::TableDef>& tables)
{
    tables.push_back(Table("APPRAISERS", {"APPRAISERID"}, {
        Text("APPRAISERID", 6, Required),
        Text("LASTNAME", 20),
        Text("FIRSTNAME", 15),
        Text("MIDDLEINITL", 2),
        Text("ADDRESSLINE1", 35),
        Text("ADDRESSLINE2", 35),
        Text("CITY", 20),
        Text("STATE", 2),
        Text("ZIPCODE", 10),
        Text("HOMEPHONE", 13),
        Text("WORKPHONE", 13),
    }));

    // BRANCHCODE returns with the same 6 characters in EMPLOYEES and LOANREPS. LATECHARGE is a
    // Float and not Money: the LATECHARGETYPECODE beside it tells whether the number is a
    // percentage (P) or a dollar amount (F).
    tables.push_back(Table("BRANCHS", {"BRANCHCODE"}, {
        Text("BRANCHCODE", 6, Required),
        Text("COMPANYCODE", 6),
        Text("BRANCHNAME", 35),
        Text("ADDRESSLINE1", 35),
        Text("ADDRESSLINE2", 35),
        Text("CITY", 20),
        Text("STATE", 2),
        Text("ZIPCODE", 10),
        Text("PHONE", 13),
        Float("NOTERATE"),
        Float("NSFCHARGE"),
        Float("LATECHARGE"),
        Char("LATECHARGETYPECODE", 1),
        Integer("GRACEDAYS"),
        Text("CONTACTNAME", 35),
        Text("EMAIL", 120),
        Text("FAX", 13),
    }));

    // The key is 6 characters wide, and a new database already holds a row whose key is six
    // blanks.
    tables.push_back(Table("BROKERS", {"BROKERID"}, {
        Text("BROKERID", 6, Required),
        Text("LASTNAME", 20),
        Text("FIRSTNAME", 15),
        Text("MIDDLEINITL", 2),
        Text("ADDRESSLINE1", 35),
        Text("ADDRESSLINE2", 35),
        Text("CITY", 20),
        Text("STATE", 2),
        Text("ZIPCODE", 10),
        Text("PHONE", 13),
        Text("TAXID", 12),
        Text("LICENSETYPECODE", 1),
        Text("PAYEE", 35),
    }));

    // String and FixedChar columns stand side by side here, and TAXID is FixedChar while the one
    // in BROKERS is String.
    tables.push_back(Table("COMPANYS", {"COMPANYCODE"}, {
        Text("COMPANYCODE", 6, Required),
        Text("COMPANYNAME", 35),
        Text("STREET", 35),
        Text("CITY", 20),
        Text("STATE", 2),
        Text("ZIPCODE", 10),
        Text("PHONE", 13),
        Char("TAXID", 12),
        Char("CCAID", 10),
        Char("EQUIFAXID", 10),
        Char("EXPERIANID", 5),
        Char("TRANSUNIONID", 10),
        Char("PROGRAMDATE", 8),
        Char("REVISIONDATE", 8),
        Char("RECORDFORMAT", 4),
        Char("PORTFOLIOTYPECODE", 1),
        Char("BANKNAME", 23),
        Char("ACHDESTINATIONABA", 10),
        Char("ACHORIGINABA", 10),
    }));

    // EMPLOYEEPASSWORD holds a salted hash, never the password itself.
    tables.push_back(Table("EMPLOYEES", {"EMPLOYEEID"}, {
        Text("EMPLOYEEID", 10, Required),
        Text("LASTNAME", 20),
        Text("FIRSTNAME", 15),
        Text("MIDDLEINITL", 2),
        Text("STREET", 35),
        Text("CITY", 20),
        Text("STATE", 2),
        Text("ZIPCODE", 10),
        Text("PHONE", 13),
        Text("BRANCHCODE", 6),
        Date("HIREDATE"),
        Date("ENDDATE"),
        Char("LOANREPINDICATOR", 1),
        Char("SECURITYCODE", 1),
        Text("EMPLOYEEPASSWORD", kPasswordHashWidth),
    }));

    // The columns resemble those of EMPLOYEES, but the key is 6 characters instead of 10 and no
    // column holds an EMPLOYEEID, so the two tables are not linked.
    tables.push_back(Table("LOANREPS", {"LOANREPID"}, {
        Text("LOANREPID", 6, Required),
        Text("LASTNAME", 20),
        Text("FIRSTNAME", 15),
        Text("MIDDLEINITL", 2),
        Text("STREET", 35),
        Text("CITY", 20),
        Text("STATE", 2),
        Text("ZIPCODE", 10),
        Text("PHONE", 13),
        Text("BRANCHCODE", 6),
        Date("HIREDATE"),
        Date("ENDDATE"),
        Text("EMAIL", 40),
        Text("FAX", 13),
    }));

    // The three one-character codes are keys of AMORTIZE, FREQUENCY and RATETYPE.
    tables.push_back(Table("LOANTYPE", {"LOANTYPECODE"}, {
        Text("LOANTYPECODE", 2, Required),
        Text("LOANTYPEDESCRIPTION", 35),
        Text("AMORTIZATIONCODE", 1),
        Integer("AMORTIZATIONTERM"),
        Integer("MATURITYTERM"),
        Text("PAYMENTFREQUENCYCODE", 1),
        Text("RATETYPECODE", 1),
    }));

    // BEGINDATE is part of the key, so one index keeps a history: a rate from January and another
    // from April are two rows, while a second row for the same start is refused. The key does not
    // stop two periods from overlapping.
    tables.push_back(Table("RATES", {"RATEINDEXCODE", "BEGINDATE"}, {
        Text("RATEINDEXCODE", 2, Required),
        Date("BEGINDATE", Required),
        Float("ANNUALRATE"),
        Date("ENDDATE"),
        Text("APPLYSTATUS", 1),
        Text("CHANGEFREQUENCYCODE", 1),
    }));

    // The account columns are as wide as ACCOUNTCODE in ACCOUNTS and are not required, since a
    // code may leave an account out.
    tables.push_back(Table("TRANSACTIONS", {"TRANSACTIONCODE"}, {
        Text("TRANSACTIONCODE", 2, Required),
        Text("TRANSACTIONDESCRIPTION", 35),
        Text("PRINCIPALDEBITACCOUNT", 10),
        Text("PRINCIPALCREDITACCOUNT", 10),
        Text("INTERESTDEBITACCOUNT", 10),
        Text("INTERESTCREDITACCOUNT", 10),
    }));
}

} // namespace server::schema
