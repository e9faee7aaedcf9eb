#pragma once
// TdmLOANS: the data module over the loan database. The program creates one
// at start-up (before any window) and hands `TdmLOANS&` to its forms; forms
// reach every table, query and stored procedure through it.
//
// Creating it connects `dbLOANS` (the installation's alias "LOANS", or the
// settings given) and opens the code tables, SYSTEMPARAMETERS and the six
// shared queries; a connection failure leaves the constructor as the
// engine's db::DatabaseError. Closing the connection calls OnTerminate.
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"
#include "shared/ValidationExceptions.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <vector>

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

    // Every table of the loan database, in the order of its definition; each
    // has its data source below and is indexed by name in Create.
    // one loan's record
    db::Table taLOANS{dbLOANS, "LOANS"};
    db::Table taCOBORROWERS{dbLOANS, "COBORROWERS"};
    db::Table taPROPERTY{dbLOANS, "PROPERTY"};
    db::Table taSCHEDULE{dbLOANS, "SCHEDULE"};
    db::Table taCOMMENTS{dbLOANS, "COMMENTS"};
    db::Table taCOMMENTSDETAIL{dbLOANS, "COMMENTSDETAIL"};
    db::Table taCOUPONS{dbLOANS, "COUPONS"};
    db::Table taAMORTIZATION{dbLOANS, "AMORTIZATION"};
    db::Table taCALCULATOR{dbLOANS, "CALCULATOR"};
    // journal, ledger, processing and investors
    db::Table taDAILY{dbLOANS, "DAILY"};
    db::Table taMONTHLY{dbLOANS, "MONTHLY"};
    db::Table taGLJE{dbLOANS, "GLJE"};
    db::Table taPROCESSINGLOG{dbLOANS, "PROCESSINGLOG"};
    db::Table taSYSTEMPARAMETERS{dbLOANS, "SYSTEMPARAMETERS"};
    db::Table taINVESTORS{dbLOANS, "INVESTORS"};
    db::Table taINVESTORLOANS{dbLOANS, "INVESTORLOANS"};
    db::Table taINVESTORACTIVITY{dbLOANS, "INVESTORACTIVITY"};
    db::Table taINVESTORBALANCES{dbLOANS, "INVESTORBALANCES"};
    // code tables
    db::Table taAMORTIZE{dbLOANS, "AMORTIZE"};
    db::Table taBANKSTATUS{dbLOANS, "BANKSTATUS"};
    db::Table taBORROWERTYPE{dbLOANS, "BORROWERTYPE"};
    db::Table taCOLLATERALTYPE{dbLOANS, "COLLATERALTYPE"};
    db::Table taFREQUENCY{dbLOANS, "FREQUENCY"};
    db::Table taLICENSETYPE{dbLOANS, "LICENSETYPE"};
    db::Table taMONEYTYPE{dbLOANS, "MONEYTYPE"};
    db::Table taPOSITIONS{dbLOANS, "POSITIONS"};
    db::Table taPROPSTATUS{dbLOANS, "PROPSTATUS"};
    db::Table taRATEINDEX{dbLOANS, "RATEINDEX"};
    db::Table taRATETYPE{dbLOANS, "RATETYPE"};
    db::Table taSTATES{dbLOANS, "STATES"};
    db::Table taACCOUNTS{dbLOANS, "ACCOUNTS"};
    db::Table taCOUNTYS{dbLOANS, "COUNTYS"};
    db::Table taACTIVITY{dbLOANS, "ACTIVITY"};
    db::Table taSECURITYLEVEL{dbLOANS, "SECURITYLEVEL"};
    db::Table taDISTRIBUTIONTYPE{dbLOANS, "DISTRIBUTIONTYPE"};
    db::Table taPROCESSINGTYPE{dbLOANS, "PROCESSINGTYPE"};
    db::Table taACCOUNTSTATUS{dbLOANS, "ACCOUNTSTATUS"};
    db::Table taACCOUNTTYPES{dbLOANS, "ACCOUNTTYPES"};
    db::Table taCOMPLIANCECONDITION{dbLOANS, "COMPLIANCECONDITION"};
    db::Table taCONSUMERINFORMATION{dbLOANS, "CONSUMERINFORMATION"};
    db::Table taCOUNTRYS{dbLOANS, "COUNTRYS"};
    db::Table taECOA{dbLOANS, "ECOA"};
    db::Table taPAYMENTRATING{dbLOANS, "PAYMENTRATING"};
    db::Table taPORTFOLIOTYPES{dbLOANS, "PORTFOLIOTYPES"};
    db::Table taSPECIALCOMMENTS{dbLOANS, "SPECIALCOMMENTS"};
    db::Table taLATECHARGETYPES{dbLOANS, "LATECHARGETYPES"};
    // reference tables
    db::Table taAPPRAISERS{dbLOANS, "APPRAISERS"};
    db::Table taBRANCHS{dbLOANS, "BRANCHS"};
    db::Table taBROKERS{dbLOANS, "BROKERS"};
    db::Table taCOMPANYS{dbLOANS, "COMPANYS"};
    db::Table taEMPLOYEES{dbLOANS, "EMPLOYEES"};
    db::Table taLOANREPS{dbLOANS, "LOANREPS"};
    db::Table taLOANTYPE{dbLOANS, "LOANTYPE"};
    db::Table taRATES{dbLOANS, "RATES"};
    db::Table taTRANSACTIONS{dbLOANS, "TRANSACTIONS"};

#define LOANS_DECLARE_QUERY(NAME) db::Query NAME{dbLOANS};
    LOANS_QUERIES(LOANS_DECLARE_QUERY)
#undef LOANS_DECLARE_QUERY

    // Each table's data source.
    // one loan's record
    db::DataSource dsLOANS{&taLOANS};
    db::DataSource dsCOBORROWERS{&taCOBORROWERS};
    db::DataSource dsPROPERTY{&taPROPERTY};
    db::DataSource dsSCHEDULE{&taSCHEDULE};
    db::DataSource dsCOMMENTS{&taCOMMENTS};
    db::DataSource dsCOMMENTSDETAIL{&taCOMMENTSDETAIL};
    db::DataSource dsCOUPONS{&taCOUPONS};
    db::DataSource dsAMORTIZATION{&taAMORTIZATION};
    db::DataSource dsCALCULATOR{&taCALCULATOR};
    // journal, ledger, processing and investors
    db::DataSource dsDAILY{&taDAILY};
    db::DataSource dsMONTHLY{&taMONTHLY};
    db::DataSource dsGLJE{&taGLJE};
    db::DataSource dsPROCESSINGLOG{&taPROCESSINGLOG};
    db::DataSource dsSYSTEMPARAMETERS{&taSYSTEMPARAMETERS};
    db::DataSource dsINVESTORS{&taINVESTORS};
    db::DataSource dsINVESTORLOANS{&taINVESTORLOANS};
    db::DataSource dsINVESTORACTIVITY{&taINVESTORACTIVITY};
    db::DataSource dsINVESTORBALANCES{&taINVESTORBALANCES};
    // code tables
    db::DataSource dsAMORTIZE{&taAMORTIZE};
    db::DataSource dsBANKSTATUS{&taBANKSTATUS};
    db::DataSource dsBORROWERTYPE{&taBORROWERTYPE};
    db::DataSource dsCOLLATERALTYPE{&taCOLLATERALTYPE};
    db::DataSource dsFREQUENCY{&taFREQUENCY};
    db::DataSource dsLICENSETYPE{&taLICENSETYPE};
    db::DataSource dsMONEYTYPE{&taMONEYTYPE};
    db::DataSource dsPOSITIONS{&taPOSITIONS};
    db::DataSource dsPROPSTATUS{&taPROPSTATUS};
    db::DataSource dsRATEINDEX{&taRATEINDEX};
    db::DataSource dsRATETYPE{&taRATETYPE};
    db::DataSource dsSTATES{&taSTATES};
    db::DataSource dsACCOUNTS{&taACCOUNTS};
    db::DataSource dsCOUNTYS{&taCOUNTYS};
    db::DataSource dsACTIVITY{&taACTIVITY};
    db::DataSource dsSECURITYLEVEL{&taSECURITYLEVEL};
    db::DataSource dsDISTRIBUTIONTYPE{&taDISTRIBUTIONTYPE};
    db::DataSource dsPROCESSINGTYPE{&taPROCESSINGTYPE};
    db::DataSource dsACCOUNTSTATUS{&taACCOUNTSTATUS};
    db::DataSource dsACCOUNTTYPES{&taACCOUNTTYPES};
    db::DataSource dsCOMPLIANCECONDITION{&taCOMPLIANCECONDITION};
    db::DataSource dsCONSUMERINFORMATION{&taCONSUMERINFORMATION};
    db::DataSource dsCOUNTRYS{&taCOUNTRYS};
    db::DataSource dsECOA{&taECOA};
    db::DataSource dsPAYMENTRATING{&taPAYMENTRATING};
    db::DataSource dsPORTFOLIOTYPES{&taPORTFOLIOTYPES};
    db::DataSource dsSPECIALCOMMENTS{&taSPECIALCOMMENTS};
    db::DataSource dsLATECHARGETYPES{&taLATECHARGETYPES};
    // reference tables
    db::DataSource dsAPPRAISERS{&taAPPRAISERS};
    db::DataSource dsBRANCHS{&taBRANCHS};
    db::DataSource dsBROKERS{&taBROKERS};
    db::DataSource dsCOMPANYS{&taCOMPANYS};
    db::DataSource dsEMPLOYEES{&taEMPLOYEES};
    db::DataSource dsLOANREPS{&taLOANREPS};
    db::DataSource dsLOANTYPE{&taLOANTYPE};
    db::DataSource dsRATES{&taRATES};
    db::DataSource dsTRANSACTIONS{&taTRANSACTIONS};
    // the open loans by name (the loan boxes of a one-window desk's postings)
    db::DataSource dsquLoans{&quLoans};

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
    // How many table components the module carries.
    int TableCount() const { return int(tablesByName_.size()); }

    // Event handlers, wired at creation.
    void taLOANTYPEBeforePost(db::DataSet& DataSet);
    void taTRANSACTIONSBeforePost(db::DataSet& DataSet);
    void taRATESBeforePost(db::DataSet& DataSet);
    void taINVESTORACTIVITYBeforePost(db::DataSet& DataSet);
    void taSCHEDULEBeforePost(db::DataSet& DataSet);
    void taLOANSBeforePost(db::DataSet& DataSet);
    void taPROPERTYBeforePost(db::DataSet& DataSet);
    void taCOMMENTSBeforePost(db::DataSet& DataSet);
    void taCOMMENTSBeforeDelete(db::DataSet& DataSet);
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
