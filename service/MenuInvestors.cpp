// The investors' commands: a share in a loan, an activity row and a month of
// balances (the add shape, shown again while an entry is refused), the
// editors of one investor's rows (the select-and-edit shape after the
// investor selection dialog, which has no picker step, ending with the
// edited table unfiltered), and the two investor runs of the Processing menu
// (the edit-once shape: a run is committed with its log record or leaves
// nothing).
#include "service/MENU.h"

#include "platform/db/Table.h"
#include "platform/forms/Form.h"
#include "service/RecordCommands.h"
#include "service/transactions/DISTRIBUTIONS.h"
#include "service/transactions/INVESTORACTIVITY.h"
#include "service/transactions/INVESTORACTIVITYADD.h"
#include "service/transactions/INVESTORBALANCES.h"
#include "service/transactions/INVESTORBALANCESADD.h"
#include "service/transactions/INVESTORHISTORY.h"
#include "service/transactions/INVESTORLOANS.h"
#include "service/transactions/INVESTORLOANSADD.h"
#include "shared/LoanData.h"
#include "shared/SelectDialogs.h"

void TfmMENU::AddNewInvestorInformation1Click() {
    shapes_.Add(recordcommand::RecordAdd<TfmINVESTORLOANSADD>(app_, dm_, vars_, this, investor::InvestorLoans()));
}

void TfmMENU::ModifyExistingInvestorInformation1Click() {
    recordcommand::RecordModify<TfmINVESTORLOANSDIALOG, TfmINVESTORLOANS>(
        shapes_, app_, dm_, vars_, this, investor::InvestorLoans(), &TdmLOANS::taINVESTORS);
}

void TfmMENU::AddNewInvestorAccountActivity1Click() {
    shapes_.Add(recordcommand::RecordAdd<TfmINVESTORACTIVITYADD>(app_, dm_, vars_, this, investor::InvestorActivity()));
}

void TfmMENU::ModifyExistingInvestorAccountActivity1Click() {
    recordcommand::RecordModify<TfmINVESTORACTIVITYDIALOG, TfmINVESTORACTIVITY>(
        shapes_, app_, dm_, vars_, this, investor::InvestorActivity(), &TdmLOANS::taINVESTORS);
}

void TfmMENU::AddNewInvestorAccountBalances1Click() {
    shapes_.Add(recordcommand::RecordAdd<TfmINVESTORBALANCESADD>(app_, dm_, vars_, this, investor::InvestorBalances()));
}

void TfmMENU::ModifyExistingInvestorAccountBalances1Click() {
    recordcommand::RecordModify<TfmINVESTORBALANCESDIALOG, TfmINVESTORBALANCES>(
        shapes_, app_, dm_, vars_, this, investor::InvestorBalances(), &TdmLOANS::taINVESTORS);
}

void TfmMENU::InvestorDistributions1Click() {
    shapes_.EditOnce({.openTables = [this] { dm_.taINVESTORACTIVITY.Open(); },
                      .create = [this] { return forms::CreateForm<TfmDISTRIBUTIONS>(app_, dm_, vars_, this); }});
}

void TfmMENU::InvestorHistoryClick() {
    shapes_.EditOnce({.openTables =
                          [this] {
                              for (db::Table* table : {&dm_.taINVESTORACTIVITY, &dm_.taINVESTORBALANCES,
                                                       &dm_.taINVESTORLOANS, &dm_.taINVESTORS, &dm_.taDAILY,
                                                       &dm_.taMONTHLY, &dm_.taLOANS})
                                  if (!table->Active()) table->Open();
                          },
                      .create = [this] { return forms::CreateForm<TfmINVESTORHISTORY>(app_, dm_, vars_, this); }});
}
