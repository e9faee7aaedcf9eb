#pragma once
// Sorbec's own small data module (not the shared one): the connection, the
// three tables the dialog opens, the company row, the day's ACH payment rows
// and the stored procedure ACHPAY. Creating it connects dbLOANS without a
// prompt and opens the tables; closing dbLOANS calls OnTerminate.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"

#include <functional>

namespace sorbec {

class TdmLOANS {
public:
    // Throws db::DatabaseError when the connection cannot be made.
    TdmLOANS(const db::ConnectionSettings& settings, std::function<void()> onTerminate);
    ~TdmLOANS();
    TdmLOANS(const TdmLOANS&) = delete;
    TdmLOANS& operator=(const TdmLOANS&) = delete;

    std::function<void()> OnTerminate;

    db::Database dbLOANS;
    db::Table taLOANS{dbLOANS, QStringLiteral("LOANS")};
    db::Table taDAILY{dbLOANS, QStringLiteral("DAILY")};
    db::Table taCOMPANYS{dbLOANS, QStringLiteral("COMPANYS")};
    db::DataSource dsCOMPANYS{&taCOMPANYS};
    // All columns of the company whose COMPANYCODE is the parameter.
    db::Query quCompanys{dbLOANS};
    // The payments to collect on TRANSACTIONDATE from the loans of the
    // company COMPANYCODE: its "01", "02" and "05" rows of reference "ACH",
    // with the loan's bank data.
    db::Query quSorbec{dbLOANS};
    // ACHPAY (PROCESSDAY, COMPANYCODE).
    db::StoredProc spACHPayments{dbLOANS, QStringLiteral("ACHPAY")};

    void dbLOANSAfterDisconnect();

private:
    db::ProcedureRegistry procedures_;
};

} // namespace sorbec
