// The data module's life: connecting, opening what is open from load, the
// month arithmetic and the end of the program when the connection closes.
#include "shared/LoanData.h"

#include "platform/text/Dates.h"
#include "server/LoanSchema.h"
#include "server/RecordProcedures.h"

#include <algorithm>

TdmLOANS::TdmLOANS(std::function<void()> onTerminate)
{
    dbLOANS.SetSettings(db::LoadAlias("LOANS"));
    Create(std::move(onTerminate));
}

TdmLOANS::TdmLOANS(const db::ConnectionSettings& settings, std::function<void()> onTerminate)
{
    dbLOANS.SetSettings(settings);
    Create(std::move(onTerminate));
}

void TdmLOANS::Create(std::function<void()> onTerminate)
{
    OnTerminate = std::move(onTerminate);
    dbLOANS.SetCatalog(&server::LoanCatalog());
    RegisterProcedures();
    // Every table component, so that TableByName reaches each.
    for (db::Table* table : {
        &taLOANS, &taCOBORROWERS, &taPROPERTY, &taSCHEDULE, &taCOMMENTS, &taCOMMENTSDETAIL,
        &taCOUPONS, &taAMORTIZATION, &taCALCULATOR, &taDAILY, &taMONTHLY, &taGLJE,
        &taPROCESSINGLOG, &taSYSTEMPARAMETERS, &taINVESTORS, &taINVESTORLOANS,
        &taINVESTORACTIVITY, &taINVESTORBALANCES, &taAMORTIZE, &taBANKSTATUS, &taBORROWERTYPE,
        &taCOLLATERALTYPE, &taFREQUENCY, &taLICENSETYPE, &taMONEYTYPE, &taPOSITIONS,
        &taPROPSTATUS, &taRATEINDEX, &taRATETYPE, &taSTATES, &taACCOUNTS, &taCOUNTYS,
        &taACTIVITY, &taSECURITYLEVEL, &taDISTRIBUTIONTYPE, &taPROCESSINGTYPE, &taACCOUNTSTATUS,
        &taACCOUNTTYPES, &taCOMPLIANCECONDITION, &taCONSUMERINFORMATION, &taCOUNTRYS, &taECOA,
        &taPAYMENTRATING, &taPORTFOLIOTYPES, &taSPECIALCOMMENTS, &taLATECHARGETYPES,
        &taAPPRAISERS, &taBRANCHS, &taBROKERS, &taCOMPANYS, &taEMPLOYEES, &taLOANREPS,
        &taLOANTYPE, &taRATES, &taTRANSACTIONS})
        tablesByName_[table->TableName()] = table;
    DefineTableFields();
    DefineQueries();
    DefineStoredProcs();
    WireHandlers();
    // A failure here leaves the constructor: the program ends with the
    // engine's error before any window opens.
    dbLOANS.Open();
    OpenFromLoad();
    dbLOANS.AfterDisconnect = [this] { dbLOANSAfterDisconnect(); };
}

TdmLOANS::~TdmLOANS()
{
    // The module is being freed with the program: closing now ends nothing.
    dbLOANS.AfterDisconnect = nullptr;
    if (dbLOANS.Connected()) dbLOANS.Close();
}

void TdmLOANS::OpenFromLoad()
{
    for (const server::CodeTableDef& code : server::CodeTables())
        if (code.openFromLoad) TableByName(code.table)->Open();
    taSYSTEMPARAMETERS.Open();
    // Opened with their parameters still empty: the selections match no
    // row; callers close them before setting parameters.
    for (db::Query* q : {&dbTRANSDATA, &dbEMPLOYEE, &dbTRANSNUMBER, &dbPHASENUMBER, &dbLOANQUERY,
                         &quSystemParameters})
        q->Open();
}

void TdmLOANS::WireHandlers()
{
    auto bind = [this](void (TdmLOANS::*handler)(db::DataSet&)) {
        return [this, handler](db::DataSet& ds) { (this->*handler)(ds); };
    };
    taLOANTYPE.BeforePost = bind(&TdmLOANS::taLOANTYPEBeforePost);
    taTRANSACTIONS.BeforePost = bind(&TdmLOANS::taTRANSACTIONSBeforePost);
    taRATES.BeforePost = bind(&TdmLOANS::taRATESBeforePost);
    taINVESTORACTIVITY.BeforePost = bind(&TdmLOANS::taINVESTORACTIVITYBeforePost);
    taSCHEDULE.BeforePost = bind(&TdmLOANS::taSCHEDULEBeforePost);
    taLOANS.BeforePost = bind(&TdmLOANS::taLOANSBeforePost);
    taPROPERTY.BeforePost = bind(&TdmLOANS::taPROPERTYBeforePost);
    taCOMMENTS.BeforePost = bind(&TdmLOANS::taCOMMENTSBeforePost);
    taCOMMENTS.BeforeDelete = bind(&TdmLOANS::taCOMMENTSBeforeDelete);
    taLOANS.OnCalcFields = bind(&TdmLOANS::taLOANSCalcFields);
    quLoans.OnCalcFields = bind(&TdmLOANS::quLoansCalcFields);
    taINVESTORS.OnCalcFields = bind(&TdmLOANS::taINVESTORSCalcFields);
    taBROKERS.OnCalcFields = bind(&TdmLOANS::taBROKERSCalcFields);
    taAPPRAISERS.OnCalcFields = bind(&TdmLOANS::taAPPRAISERSCalcFields);
    taBRANCHS.OnCalcFields = bind(&TdmLOANS::taBRANCHSCalcFields);
    taCOMPANYS.OnCalcFields = bind(&TdmLOANS::taCOMPANYSCalcFields);
    taEMPLOYEES.OnCalcFields = bind(&TdmLOANS::taEMPLOYEESCalcFields);
    taLOANREPS.OnCalcFields = bind(&TdmLOANS::taLOANREPSCalcFields);
}

void TdmLOANS::dbLOANSAfterDisconnect()
{
    if (OnTerminate) OnTerminate();
}

db::Table* TdmLOANS::TableByName(const QString& tableName)
{
    auto it = tablesByName_.find(tableName.toUpper());
    return it == tablesByName_.end() ? nullptr : it->second;
}

QDate TdmLOANS::AddTerm(int Months, const QDate& Date)
{
    const QDate from = Date.isNull() ? text::DateValueZero() : Date;
    // Months counted from year 0; floor division keeps negative terms right.
    const int total = from.year() * 12 + (from.month() - 1) + Months;
    const int year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    const int month = total - year * 12 + 1;
    const int day = std::min(from.day(), text::DaysInMonth(year, month));
    return QDate(year, month, day);
}

void TdmLOANS::RegisterProcedures()
{
    // The procedures built into this program; a call of one of the 69 that
    // is not among them fails with "Stored procedure NAME is not available".
    server::RegisterAllProcedures(procedures_);
    dbLOANS.SetProcedures(&procedures_);
}

bool TdmLOANS::ProcedureAvailable(const QString& name) const
{
    return dbLOANS.Procedures()->Has(name);
}
