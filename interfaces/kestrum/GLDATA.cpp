/*
 * Prepares the journal and account queries, connects and opens the three tables when the module is
 * created. Account descriptions are read later, on demand, through a single query and kept in a
 * hash for the module's lifetime.
 */
#include "interfaces/kestrum/GLDATA.h"

namespace kestrum {

TGLDataModule::TGLDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate)
    : interfaces::OwnDataModule(settings, std::move(onTerminate))
{
    quKestrum.SetSQL(QStringLiteral(
        "SELECT TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, ACCOUNTCODE, LOAN, DEBITAMOUNT$, CREDITAMOUNT$ "
        "FROM GLJE WHERE TRANSACTIONDATE >= :begindate AND TRANSACTIONDATE <= :enddate "
        "ORDER BY TRANSACTIONDATE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER, ACCOUNTCODE"));
    quAccounts.SetSQL(QStringLiteral("SELECT ACCOUNTDESCRIPTION FROM ACCOUNTS WHERE ACCOUNTCODE = :AccountCode"));
    // Must come before the tables are opened, which needs the connection.
    Connect();
    taGLJE.Open();
    taTRANSACTIONS.Open();
    taACCOUNTS.Open();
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
    // An unknown code is stored too, as an empty text, so it is not queried again.
    descriptions_.insert(accountCode, description);
    return description;
}

} // namespace kestrum
