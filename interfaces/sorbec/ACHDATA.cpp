/*
 * Connects to the loan database on construction, opens the tables and prepares the two queries and
 * the stored procedure, whose parameters the dialog fills in later. A disconnect while the module
 * is in use is passed on to OnTerminate; the destructor first cuts that link.
 */
#include "interfaces/sorbec/ACHDATA.h"

#include "server/LoanSchema.h"
#include "server/RecordProcedures.h"

namespace sorbec {

TdmLOANS::TdmLOANS(const db::ConnectionSettings& settings, std::function<void()> onTerminate)
    : OnTerminate(std::move(onTerminate))
{
    // Settings, catalog and procedures are all in place before Open.
    dbLOANS.SetSettings(settings);
    dbLOANS.SetCatalog(&server::LoanCatalog());
    server::RegisterAllProcedures(procedures_);
    dbLOANS.SetProcedures(&procedures_);
    taLOANS.IndexFieldNames = QStringLiteral("LOAN");
    quCompanys.SetSQL(QStringLiteral("SELECT * FROM COMPANYS WHERE COMPANYCODE = :COMPANYCODE"));
    quSorbec.SetSQL(QStringLiteral(
        "SELECT LOANS.LOAN, LOANS.LASTNAME, LOANS.BANKROUTINGNUMBER, LOANS.CHECKINGACCOUNT, DAILY.TOTALAMOUNT$ "
        "FROM DAILY JOIN LOANS ON LOANS.LOAN = DAILY.LOAN "
        "WHERE DAILY.TRANSACTIONCODE IN ('01', '02', '05') AND DAILY.TRANSACTIONDATE = :TRANSACTIONDATE "
        "AND DAILY.REFERENCE = 'ACH' AND LOANS.COMPANYCODE = :COMPANYCODE "
        // One order on every server, so a day's file is the same at each run.
        "ORDER BY DAILY.LOAN, DAILY.TRANSACTIONCODE, DAILY.TRANSACTIONNUMBER"));
    spACHPayments.AddParam(QStringLiteral("PROCESSDAY"), db::FieldType::Date);
    spACHPayments.AddParam(QStringLiteral("COMPANYCODE"), db::FieldType::String);
    dbLOANS.Open();
    taLOANS.Open();
    taDAILY.Open();
    taCOMPANYS.Open();
    // Set only after everything has opened, so a failure in this constructor does not call
    // OnTerminate.
    dbLOANS.AfterDisconnect = [this] { dbLOANSAfterDisconnect(); };
}

TdmLOANS::~TdmLOANS()
{
    // Freed with the program: closing now ends nothing.
    dbLOANS.AfterDisconnect = nullptr;
    // Closed here while procedures_ still exists: it is declared after dbLOANS and is therefore
    // destroyed before it.
    if (dbLOANS.Connected()) dbLOANS.Close();
}

void TdmLOANS::dbLOANSAfterDisconnect()
{
    if (OnTerminate) OnTerminate();
}

} // namespace sorbec
