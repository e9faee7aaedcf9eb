#pragma once
// TdmLOANS: the data module over the loan database. The program creates one
// at start-up (before any window) and hands `TdmLOANS&` to its forms; forms
// reach every table, query and stored procedure through it.
//
// Creating it connects `dbLOANS` (the installation's alias "LOANS", or the
// settings given) and opens the code tables, SYSTEMPARAMETERS and the six
// shared queries; a connection failure leaves the constructor as the
// engine's db::DatabaseError. Closing the connection calls OnTerminate.
#include "platform/db/Db.h"
#include "shared/ValidationExceptions.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <vector>

// Every table of the loan database, in the order of its definition. Each gets
// a table component ta<NAME> and a data source ds<NAME>.
#define LOANS_TABLES(X)                                                      \
    /* one loan's record */                                                  \
    X(LOANS) X(COBORROWERS) X(PROPERTY) X(SCHEDULE) X(COMMENTS)              \
    X(COMMENTSDETAIL) X(COUPONS) X(AMORTIZATION) X(CALCULATOR)               \
    /* journal, ledger, processing and investors */                          \
    X(DAILY) X(MONTHLY) X(GLJE) X(PROCESSINGLOG) X(SYSTEMPARAMETERS)         \
    X(INVESTORS) X(INVESTORLOANS) X(INVESTORACTIVITY) X(INVESTORBALANCES)    \
    /* code tables */                                                        \
    X(AMORTIZE) X(BANKSTATUS) X(BORROWERTYPE) X(COLLATERALTYPE) X(FREQUENCY) \
    X(LICENSETYPE) X(MONEYTYPE) X(POSITIONS) X(PROPSTATUS) X(RATEINDEX)      \
    X(RATETYPE) X(STATES) X(ACCOUNTS) X(COUNTYS) X(ACTIVITY)                 \
    X(SECURITYLEVEL) X(DISTRIBUTIONTYPE) X(PROCESSINGTYPE) X(ACCOUNTSTATUS)  \
    X(ACCOUNTTYPES) X(COMPLIANCECONDITION) X(CONSUMERINFORMATION)            \
    X(COUNTRYS) X(ECOA) X(PAYMENTRATING) X(PORTFOLIOTYPES)                   \
    X(SPECIALCOMMENTS) X(LATECHARGETYPES)                                    \
    /* reference tables */                                                   \
    X(APPRAISERS) X(BRANCHS) X(BROKERS) X(COMPANYS) X(EMPLOYEES)             \
    X(LOANREPS) X(LOANTYPE) X(RATES) X(TRANSACTIONS)

// The shared queries: component name.
#define LOANS_QUERIES(X)                                                     \
    X(dbTRANSACTIONS) X(dbTRANSDATA) X(dbEMPLOYEE) X(dbTRANSNUMBER)          \
    X(dbPHASENUMBER) X(dbLOANQUERY) X(quLoans) X(quSystemParameters)         \
    X(quUpdateParameters)

// The stored-procedure components: component name and the procedure it calls.
#define LOANS_STORED_PROCS(X)                                                \
    X(spLoanSetup, LSETUP) X(spLoanCoborrower, LCOBOROW)                     \
    X(spLoanProperty, LPROPERT) X(spLoanSchedule, LSCHEDUL)                  \
    X(spInvestorLoans, ILOANS) X(spInvestorActivity, IACT)                   \
    X(spInvestorBalances, IBAL) X(spAccounts, ACCNTADD)                      \
    X(spAppraisers, APPRSADD) X(spBranchs, BRANHADD) X(spBrokers, BROKRADD)  \
    X(spCompanys, COMPYADD) X(spCountys, COUNTADD) X(spEmployees, EMPLOADD)  \
    X(spInterestRates, RATESADD) X(spInvestors, INVESADD)                    \
    X(spLoanReps, LREPSADD) X(spLoanTypes, LTYPEADD)                         \
    X(spTransactions, TRANSADD) X(spProcessingLog, LOG)                      \
    X(spLedger, LEDGER) X(spCoupons, COUPON)

class TdmLOANS {
public:
    // Connects through the installation's alias "LOANS" (loans.ini).
    explicit TdmLOANS(std::function<void()> onTerminate = {});
    // Connects with the given settings (tests, tools).
    explicit TdmLOANS(const db::ConnectionSettings& settings,
                      std::function<void()> onTerminate = {});
    ~TdmLOANS();
    TdmLOANS(const TdmLOANS&) = delete;
    TdmLOANS& operator=(const TdmLOANS&) = delete;

    // Called once the connection has been closed; the program passes its
    // application's Terminate.
    std::function<void()> OnTerminate;
    // The data module has no widgets: the program routes its message boxes
    // (text, caption, OK button) to the forms' message box.
    std::function<void(QString text, QString caption)> ShowMessage;

    db::Database dbLOANS;

#define LOANS_DECLARE_TABLE(NAME) db::Table ta##NAME{dbLOANS, #NAME};
    LOANS_TABLES(LOANS_DECLARE_TABLE)
#undef LOANS_DECLARE_TABLE

#define LOANS_DECLARE_QUERY(NAME) db::Query NAME{dbLOANS};
    LOANS_QUERIES(LOANS_DECLARE_QUERY)
#undef LOANS_DECLARE_QUERY

#define LOANS_DECLARE_SOURCE(NAME) db::DataSource ds##NAME{&ta##NAME};
    LOANS_TABLES(LOANS_DECLARE_SOURCE)
#undef LOANS_DECLARE_SOURCE

#define LOANS_DECLARE_PROC(NAME, PROC) db::StoredProc NAME{dbLOANS, #PROC};
    LOANS_STORED_PROCS(LOANS_DECLARE_PROC)
#undef LOANS_DECLARE_PROC

    // The date Months whole months after Date; the day is kept where the
    // target month has it, else that month's last day. A null Date counts
    // as 12/30/1899; negative months count back.
    static QDate AddTerm(int Months, const QDate& Date);

    // Whether the database offers the stored procedure NAME (one of the 68
    // of server::ProcedureCatalogue()), so that a window can disable the
    // commands that need one not yet available.
    bool ProcedureAvailable(const QString& name) const;

    // The table component of a table, by name regardless of case; nullptr
    // for a name the module does not carry.
    db::Table* TableByName(const QString& tableName);

    // Event handlers, wired at creation.
    void taLOANTYPEBeforePost(db::DataSet& DataSet);
    void taTRANSACTIONSBeforePost(db::DataSet& DataSet);
    void taRATESBeforePost(db::DataSet& DataSet);
    void taINVESTORACTIVITYBeforePost(db::DataSet& DataSet);
    void taSCHEDULEBeforePost(db::DataSet& DataSet);
    void taLOANSBeforePost(db::DataSet& DataSet);
    void taPROPERTYBeforePost(db::DataSet& DataSet);
    void taLOANSCalcFields(db::DataSet& DataSet);
    void quLoansCalcFields(db::DataSet& DataSet);
    void taINVESTORSCalcFields(db::DataSet& DataSet);
    void taBROKERSCalcFields(db::DataSet& DataSet);
    void taAPPRAISERSCalcFields(db::DataSet& DataSet);
    void taBRANCHSCalcFields(db::DataSet& DataSet);
    void taCOMPANYSCalcFields(db::DataSet& DataSet);
    void taEMPLOYEESCalcFields(db::DataSet& DataSet);
    void taLOANREPSCalcFields(db::DataSet& DataSet);
    void dbLOANSAfterDisconnect();

private:
    void Create(std::function<void()> onTerminate);
    // LoanDataTables.cpp
    void DefineTableFields();
    // LoanDataQueries.cpp
    void DefineQueries();
    void DefineStoredProcs();
    void OpenFromLoad();
    void RegisterProcedures();
    void WireHandlers();

    db::ProcedureRegistry procedures_;
    std::map<QString, db::Table*> tablesByName_;
};
