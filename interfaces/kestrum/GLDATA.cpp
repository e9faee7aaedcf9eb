#include "interfaces/kestrum/GLDATA.h"

#include "server/LoanSchema.h"

namespace kestrum {

TGLDataModule::TGLDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate)
    : OnTerminate(std::move(onTerminate))
{
    dbLOANS.SetSettings(settings);
    dbLOANS.SetCatalog(&server::LoanCatalog());
    quKestrum.SetSQL(QStringLiteral(
        "SELECT TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, ACCOUNTCODE, LOAN, DEBITAMOUNT$, CREDITAMOUNT$ "
        "FROM GLJE WHERE TRANSACTIONDATE >= :begindate AND TRANSACTIONDATE <= :enddate "
        "ORDER BY TRANSACTIONDATE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER, ACCOUNTCODE"));
    quAccounts.SetSQL(QStringLiteral("SELECT ACCOUNTDESCRIPTION FROM ACCOUNTS WHERE ACCOUNTCODE = :AccountCode"));
    dbLOANS.Open();
    taGLJE.Open();
    taTRANSACTIONS.Open();
    taACCOUNTS.Open();
    dbLOANS.AfterDisconnect = [this] { dbLOANSAfterDisconnect(); };
}

TGLDataModule::~TGLDataModule()
{
    // Freed with the program: closing now ends nothing.
    dbLOANS.AfterDisconnect = nullptr;
    if (dbLOANS.Connected()) dbLOANS.Close();
}

QString TGLDataModule::AccountDescription(const QString& accountCode)
{
    const auto known = descriptions_.constFind(accountCode);
    if (known != descriptions_.constEnd()) return *known;
    quAccounts.Close();
    quAccounts.ParamByName(QStringLiteral("AccountCode")).SetAsString(accountCode);
    quAccounts.Open();
    const QString description =
        quAccounts.IsEmpty() ? QString() : quAccounts.FieldByName(QStringLiteral("ACCOUNTDESCRIPTION")).AsString();
    quAccounts.Close();
    descriptions_.insert(accountCode, description);
    return description;
}

void TGLDataModule::dbLOANSAfterDisconnect()
{
    if (OnTerminate) OnTerminate();
}

} // namespace kestrum
