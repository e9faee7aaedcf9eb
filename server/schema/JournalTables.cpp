// What happens to loans and investors: the transaction journal, month-end
// figures, general-ledger entries, the processing log, the system parameters
// and the investor tables.
#include "server/schema/Columns.h"

namespace server::schema {

void AddJournalTables(std::vector<db::TableDef>& tables)
{
    // The transaction journal; TRANSACTIONNUMBER counts from 1 per loan, date and code.
    tables.push_back(Table("DAILY", {"LOAN", "TRANSACTIONDATE", "TRANSACTIONCODE", "TRANSACTIONNUMBER"}, {
        Text("LOAN", 10, Required),
        Date("TRANSACTIONDATE", Required),
        Text("TRANSACTIONCODE", 2, Required),
        Integer("TRANSACTIONNUMBER", Required),
        Text("EMPLOYEEID", 10),
        Text("MONEYTYPECODE", 1),
        Money("TOTALAMOUNT$"),
        Money("PRINCIPAL$"),
        Money("INTEREST$"),
        Money("LATECHARGE$"),
        Date("ENTRYDATE"),
        Char("REFERENCE", 20),
        Money("BALANCE"),
    }, {
        Index("IX_DAILY_TRANSACTIONDATE", {"TRANSACTIONDATE"}),
        Index("IX_DAILY_ENTRYDATE", {"ENTRYDATE"}),
    }));
    // The daily run writes each row it applies twice more, its parts and its
    // balance (PostgreSQL): three tenths of each page are left free so the
    // new versions stay beside the old ones, and the parts, which no index
    // holds, write no index entries (the parts of 10,000 payments took about
    // half the time in one pair of runs).
    tables.back().fillFactor = 70;

    tables.push_back(Table("MONTHLY", {"LOAN", "MONTHNUMBER"}, {
        Text("LOAN", 10, Required),
        Integer("MONTHNUMBER", Required),
        Money("BEGINPRINCIPALBAL$"),
        Money("BEGININTERESTACCR$"),
        Money("ENDPRINCIPALBAL$"),
        Money("ENDINTERESTACCR$"),
        Integer("DAYSLATE"),
        Float("MONTHRATE"),
        Date("DUEDATE"),
        Money("PAYMENTDUE$"),
    }));

    tables.push_back(Table("GLJE", {"TRANSACTIONDATE", "ACCOUNTCODE", "LOAN", "TRANSACTIONCODE", "TRANSACTIONNUMBER"}, {
        Date("TRANSACTIONDATE", Required),
        Text("ACCOUNTCODE", 10, Required),
        Text("LOAN", 10, Required),
        Text("TRANSACTIONCODE", 2, Required),
        Integer("TRANSACTIONNUMBER", Required),
        Money("DEBITAMOUNT$"),
        Money("CREDITAMOUNT$"),
    }, {
        Index("IX_GLJE_LOAN", {"LOAN"}),
    }));

    // No key: a period may be logged more than once (a run given again).
    tables.push_back(Table("PROCESSINGLOG", {}, {
        Char("PROCESSINGTYPECODE", 1, Required),
        Date("PROCESSINGDATE", Required),
        Char("LOAN", 10),
        Date("BEGINDATE"),
        Date("ENDDATE"),
    }, {
        Index("IX_PROCESSINGLOG_TYPEDATE", {"PROCESSINGTYPECODE", "PROCESSINGDATE"}),
    }));

    // The programs read the row whose SYSTEMID is "QVX".
    tables.push_back(Table("SYSTEMPARAMETERS", {"SYSTEMID"}, {
        Char("SYSTEMID", 3, Required),
        Integer("INTERESTDAYS"),
        Char("AUTOMATICPROCESSING", 1),
        Char("AUTOMATICNUMBERS", 1),
        Integer("NEXTNUMBER"),
    }));

    tables.push_back(Table("INVESTORS", {"INVESTORID"}, {
        Char("INVESTORID", 10, Required),
        Char("LASTNAME", 20),
        Char("FIRSTNAME", 15),
        Char("MIDDLEINITL", 2),
        Char("COMPANY", 35),
        Char("ADDRESSLINE1", 35),
        Char("ADDRESSLINE2", 35),
        Char("CITY", 20),
        Char("STATE", 2),
        Char("ZIPCODE", 10),
        Char("PHONE", 13),
        Char("FAX", 13),
        Char("EMAIL", 40),
        Char("CHECKPAYEE", 35),
        Char("TAXID", 12),
        Char("COMPANYCODE", 6),
        Char("DISTRIBUTIONTYPECODE", 1),
        Float("DISTRIBUTIONINTERESTRATE"),
        Text("BANKROUTINGNUMBER", 10),
        Text("BANKACCOUNTNUMBER", 20),
    }));

    tables.push_back(Table("INVESTORLOANS", {"INVESTORID", "LOAN"}, {
        Char("INVESTORID", 10, Required),
        Char("LOAN", 10, Required),
        Money("INVESTMENTAMOUNT"),
        Float("PERCENTOFLOAN"),
        Float("SERVICINGRATE"),
    }, {
        Index("IX_INVESTORLOANS_LOAN", {"LOAN"}),
    }));

    tables.push_back(Table("INVESTORACTIVITY", {"INVESTORID", "TRANSACTIONDATE", "ACTIVITYCODE", "LOAN"}, {
        Char("INVESTORID", 10, Required),
        Date("TRANSACTIONDATE", Required),
        Char("ACTIVITYCODE", 2, Required),
        Money("TRANSACTIONAMOUNT"),
        Char("REFERENCE", 20),
        Date("DATAENTRYDATE"),
        Char("LOAN", 10, Required),
    }, {
        Index("IX_INVESTORACTIVITY_LOAN", {"LOAN"}),
    }));

    tables.push_back(Table("INVESTORBALANCES", {"INVESTORID", "YEARNUMBER", "MONTHNUMBER"}, {
        Char("INVESTORID", 10, Required),
        Integer("YEARNUMBER", Required),
        Integer("MONTHNUMBER", Required),
        Money("BEGINNINGCAPITAL"),
        Money("INVESTMENTS"),
        Money("WITHDRAWALS"),
        Money("PRINCIPALRECEIVED"),
        Money("INTERESTRECEIVED"),
        Money("OTHERRECEIVED"),
        Money("SERVICEFEES"),
        Money("ENDINGCAPITAL"),
        Money("DISTRIBUTIONPAYMENTS"),
    }));
}

} // namespace server::schema
