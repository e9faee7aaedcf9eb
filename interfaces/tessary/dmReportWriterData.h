/*
 * Holds one database, a table object for each table name and a report connection over each table,
 * joined by references in that order. The constructor walks connections_ to open the tables, and
 * Offered walks the same list to name the connections for the designer. That list is therefore the
 * one place that decides what is opened and offered, and in what order. The objects refer to each
 * other by address, so the module stays where it was made and must outlive whatever uses its
 * connections.
 */
#pragma once
// TReportWriterData (unit dmReportWriterData): Tessary's own data module,
// owned by its dialog. dbLOANS is read-only (the database refuses every
// write through it); the 37 tables open, read-only, as the module is made,
// and each is offered to the report designer as the connection "rv" + its
// name. rvEMPLOYEES keeps EMPLOYEEPASSWORD back: Tessary has no login, so no
// report drawn in it may show or print an employee's password hash.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/reportproject/RvComponents.h"
#include "platform/reportproject/designer/ReportDesigner.h"

#include <vector>

namespace tessary {

class TReportWriterData {
public:
    // Connects (read-only, without a prompt) and opens the tables; throws
    // db::DatabaseError when the connection cannot be made.
    explicit TReportWriterData(const db::ConnectionSettings& settings);
    // Closes the database if it is still connected, before the members themselves are destroyed.
    ~TReportWriterData();
    // A copy would be wrong: its connections_ would still hold the addresses of the first module's
    // members, and its tables would still refer to the first module's database.
    TReportWriterData(const TReportWriterData&) = delete;
    TReportWriterData& operator=(const TReportWriterData&) = delete;

    // Declared before the tables because each of them takes it by reference. Members are made in
    // the order of declaration and destroyed in reverse, so the database is there before the first
    // table and outlasts the last one.
    db::Database dbLOANS;
    // Making a table object here only ties it to dbLOANS and a table name; the constructor's body
    // opens it after the database is connected. A new table needs three entries: the table here,
    // its connection below and that connection's address in connections_.
    db::Table taACCOUNTS{dbLOANS, QStringLiteral("ACCOUNTS")};
    db::Table taAMORTIZE{dbLOANS, QStringLiteral("AMORTIZE")};
    db::Table taAPPRAISERS{dbLOANS, QStringLiteral("APPRAISERS")};
    db::Table taBANKSTATUS{dbLOANS, QStringLiteral("BANKSTATUS")};
    db::Table taBORROWERTYPE{dbLOANS, QStringLiteral("BORROWERTYPE")};
    db::Table taBRANCHS{dbLOANS, QStringLiteral("BRANCHS")};
    db::Table taBROKERS{dbLOANS, QStringLiteral("BROKERS")};
    db::Table taCOBORROWERS{dbLOANS, QStringLiteral("COBORROWERS")};
    db::Table taCOLLATERALTYPE{dbLOANS, QStringLiteral("COLLATERALTYPE")};
    db::Table taCOMPANYS{dbLOANS, QStringLiteral("COMPANYS")};
    db::Table taCOUNTYS{dbLOANS, QStringLiteral("COUNTYS")};
    db::Table taDAILY{dbLOANS, QStringLiteral("DAILY")};
    db::Table taEMPLOYEES{dbLOANS, QStringLiteral("EMPLOYEES")};
    db::Table taFREQUENCY{dbLOANS, QStringLiteral("FREQUENCY")};
    db::Table taGLJE{dbLOANS, QStringLiteral("GLJE")};
    db::Table taLICENSETYPE{dbLOANS, QStringLiteral("LICENSETYPE")};
    db::Table taLOANREPS{dbLOANS, QStringLiteral("LOANREPS")};
    db::Table taLOANS{dbLOANS, QStringLiteral("LOANS")};
    db::Table taLOANTYPE{dbLOANS, QStringLiteral("LOANTYPE")};
    db::Table taMONEYTYPE{dbLOANS, QStringLiteral("MONEYTYPE")};
    db::Table taMONTHLY{dbLOANS, QStringLiteral("MONTHLY")};
    db::Table taPOSITIONS{dbLOANS, QStringLiteral("POSITIONS")};
    db::Table taPROPERTY{dbLOANS, QStringLiteral("PROPERTY")};
    db::Table taPROPSTATUS{dbLOANS, QStringLiteral("PROPSTATUS")};
    db::Table taRATEINDEX{dbLOANS, QStringLiteral("RATEINDEX")};
    db::Table taRATES{dbLOANS, QStringLiteral("RATES")};
    db::Table taRATETYPE{dbLOANS, QStringLiteral("RATETYPE")};
    db::Table taSCHEDULE{dbLOANS, QStringLiteral("SCHEDULE")};
    db::Table taSTATES{dbLOANS, QStringLiteral("STATES")};
    db::Table taTRANSACTIONS{dbLOANS, QStringLiteral("TRANSACTIONS")};
    db::Table taCOMMENTS{dbLOANS, QStringLiteral("COMMENTS")};
    db::Table taACTIVITY{dbLOANS, QStringLiteral("ACTIVITY")};
    db::Table taCOUPONS{dbLOANS, QStringLiteral("COUPONS")};
    db::Table taINVESTORS{dbLOANS, QStringLiteral("INVESTORS")};
    db::Table taINVESTORLOANS{dbLOANS, QStringLiteral("INVESTORLOANS")};
    db::Table taINVESTORACTIVITY{dbLOANS, QStringLiteral("INVESTORACTIVITY")};
    db::Table taINVESTORBALANCES{dbLOANS, QStringLiteral("INVESTORBALANCES")};

    // The connections follow the tables, which they take by reference, and must stay below them.
    // Each is paired with the table of the same name: rvACCOUNTS reads taACCOUNTS, and a slip in
    // the pairing would still compile, since all the tables have one type.
    rave::TRvTableConnection rvACCOUNTS{taACCOUNTS};
    rave::TRvTableConnection rvAMORTIZE{taAMORTIZE};
    rave::TRvTableConnection rvAPPRAISERS{taAPPRAISERS};
    rave::TRvTableConnection rvBANKSTATUS{taBANKSTATUS};
    rave::TRvTableConnection rvBORROWERTYPE{taBORROWERTYPE};
    rave::TRvTableConnection rvBRANCHS{taBRANCHS};
    rave::TRvTableConnection rvBROKERS{taBROKERS};
    rave::TRvTableConnection rvCOBORROWERS{taCOBORROWERS};
    rave::TRvTableConnection rvCOLLATERALTYPE{taCOLLATERALTYPE};
    rave::TRvTableConnection rvCOMPANYS{taCOMPANYS};
    rave::TRvTableConnection rvCOUNTYS{taCOUNTYS};
    rave::TRvTableConnection rvDAILY{taDAILY};
    // The second argument lists the fields this connection keeps back. Its field list leaves
    // EMPLOYEEPASSWORD out and asking for its value throws, while taEMPLOYEES itself still has the
    // column. A report must therefore reach employees through this connection and not through the
    // table.
    rave::TRvTableConnection rvEMPLOYEES{taEMPLOYEES, {QStringLiteral("EMPLOYEEPASSWORD")}};
    rave::TRvTableConnection rvFREQUENCY{taFREQUENCY};
    rave::TRvTableConnection rvGLJE{taGLJE};
    rave::TRvTableConnection rvLICENSETYPE{taLICENSETYPE};
    rave::TRvTableConnection rvLOANREPS{taLOANREPS};
    rave::TRvTableConnection rvLOANS{taLOANS};
    rave::TRvTableConnection rvLOANTYPE{taLOANTYPE};
    rave::TRvTableConnection rvMONEYTYPE{taMONEYTYPE};
    rave::TRvTableConnection rvMONTHLY{taMONTHLY};
    rave::TRvTableConnection rvPOSITIONS{taPOSITIONS};
    rave::TRvTableConnection rvPROPERTY{taPROPERTY};
    rave::TRvTableConnection rvPROPSTATUS{taPROPSTATUS};
    rave::TRvTableConnection rvRATEINDEX{taRATEINDEX};
    rave::TRvTableConnection rvRATES{taRATES};
    rave::TRvTableConnection rvRATETYPE{taRATETYPE};
    rave::TRvTableConnection rvSCHEDULE{taSCHEDULE};
    rave::TRvTableConnection rvSTATES{taSTATES};
    rave::TRvTableConnection rvTRANSACTIONS{taTRANSACTIONS};
    rave::TRvTableConnection rvCOMMENTS{taCOMMENTS};
    rave::TRvTableConnection rvACTIVITY{taACTIVITY};
    rave::TRvTableConnection rvCOUPONS{taCOUPONS};
    rave::TRvTableConnection rvINVESTORS{taINVESTORS};
    rave::TRvTableConnection rvINVESTORLOANS{taINVESTORLOANS};
    rave::TRvTableConnection rvINVESTORACTIVITY{taINVESTORACTIVITY};
    rave::TRvTableConnection rvINVESTORBALANCES{taINVESTORBALANCES};

    // Every connection, in the order above.
    const std::vector<rave::TRvTableConnection*>& Connections() const { return connections_; }
    // The connections as the designer is offered them.
    std::vector<rave::OfferedConnection> Offered() const;

private:
    // Comes after the connections whose addresses it collects. The order here is the order in
    // which the tables are opened and the designer is given the connections, ACCOUNTS first and
    // INVESTORBALANCES last. A connection left out would still compile, but its table would stay
    // closed and the designer would not be offered it.
    std::vector<rave::TRvTableConnection*> connections_{
        &rvACCOUNTS,
        &rvAMORTIZE,
        &rvAPPRAISERS,
        &rvBANKSTATUS,
        &rvBORROWERTYPE,
        &rvBRANCHS,
        &rvBROKERS,
        &rvCOBORROWERS,
        &rvCOLLATERALTYPE,
        &rvCOMPANYS,
        &rvCOUNTYS,
        &rvDAILY,
        &rvEMPLOYEES,
        &rvFREQUENCY,
        &rvGLJE,
        &rvLICENSETYPE,
        &rvLOANREPS,
        &rvLOANS,
        &rvLOANTYPE,
        &rvMONEYTYPE,
        &rvMONTHLY,
        &rvPOSITIONS,
        &rvPROPERTY,
        &rvPROPSTATUS,
        &rvRATEINDEX,
        &rvRATES,
        &rvRATETYPE,
        &rvSCHEDULE,
        &rvSTATES,
        &rvTRANSACTIONS,
        &rvCOMMENTS,
        &rvACTIVITY,
        &rvCOUPONS,
        &rvINVESTORS,
        &rvINVESTORLOANS,
        &rvINVESTORACTIVITY,
        &rvINVESTORBALANCES};
};

} // namespace tessary
