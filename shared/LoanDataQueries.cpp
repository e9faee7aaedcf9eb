// The shared queries with their SQL and the stored-procedure components with
// their parameters in order.
#include "shared/LoanData.h"

#include "server/ProcedureSignatures.h"

namespace {

struct QueryDef {
    db::Query TdmLOANS::*query;
    const char* sql;
};

// Parameters are written :NAME and bound positionally in the order written,
// which is the order the callers set them by position.
const QueryDef kQueries[] = {
    {&TdmLOANS::dbTRANSACTIONS,
     "INSERT INTO DAILY( LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
     "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE, REFERENCE) "
     "VALUES (:LOAN, :TRANSACTIONDATE, :TRANSACTIONCODE, :TRANSACTIONNUMBER, :EMPLOYEEID, "
     ":MONEYTYPECODE, :TOTALAMOUNT$, :PRINCIPAL$, :INTEREST$, :LATECHARGE$, :ENTRYDATE, "
     ":REFERENCE) "
     // A taken key inserts nothing (RowsAffected 0) instead of failing: the
     // posting retries with the next number, its transaction intact.
     "ON CONFLICT (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER) DO NOTHING"},
    {&TdmLOANS::dbTRANSDATA,
     "SELECT TRANSACTIONNUMBER, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$ FROM DAILY "
     "WHERE LOAN = :LOAN AND TRANSACTIONDATE = :TRANSACTIONDATE "
     "AND TRANSACTIONCODE = :TRANSACTIONCODE AND TRANSACTIONNUMBER = :TRANSACTIONNUMBER"},
    {&TdmLOANS::dbEMPLOYEE,
     "SELECT LASTNAME, FIRSTNAME FROM EMPLOYEES WHERE EMPLOYEEID = :EMPLOYEEID"},
    {&TdmLOANS::dbTRANSNUMBER,
     "SELECT MAX(TRANSACTIONNUMBER) AS TRANSACTIONNUMBER FROM DAILY "
     "WHERE LOAN = :LOAN AND TRANSACTIONDATE = :TRANSACTIONDATE "
     "AND TRANSACTIONCODE = :TRANSACTIONCODE"},
    {&TdmLOANS::dbPHASENUMBER, "SELECT MAX(PHASE) AS PHASE FROM SCHEDULE WHERE LOAN = :LOAN"},
    {&TdmLOANS::dbLOANQUERY,
     "SELECT NOTEDATE, NOTEAMOUNT$, NOTERATE, FIRSTNAME, MIDDLEINITL, LASTNAME FROM LOANS "
     "WHERE LOAN = :LOAN"},
    {&TdmLOANS::quLoans,
     "select loan, firstname, middleinitl, lastname from loans where payoffdate is null "
     "order by lastname, firstname, middleinitl, loan"},
    {&TdmLOANS::quSystemParameters, "select * from systemparameters"},
    // No condition: every SYSTEMPARAMETERS row gets the number.
    {&TdmLOANS::quUpdateParameters, "update systemparameters set nextnumber = :nextnumber"},
};

} // namespace

void TdmLOANS::DefineQueries()
{
    for (const QueryDef& q : kQueries) (this->*q.query).SetSQL(q.sql);
    dbLOANQUERY.AfterOpen = [](db::DataSet& ds) {
        ds.FieldByName("NOTEDATE").EditMask = "!99/99/00;1;_";
    };
}

void TdmLOANS::DefineStoredProcs()
{
#define LOANS_DEFINE_PROC(NAME, PROC)                                    \
    for (const auto& param : server::ProcedureSignature(#PROC))         \
        NAME.AddParam(param.name, param.type);
    LOANS_STORED_PROCS(LOANS_DEFINE_PROC)
#undef LOANS_DEFINE_PROC
}
