// The posting commands of the Data Entry menu: "Customer Payments" (also the
// speed button "Post Payment"), the interest-only and late-charge postings,
// "Loan Transaction History" and "Loan Payoffs" (also the speed button "Post
// Payoff"). Each is the posting shape with its search dialog and its form,
// again and again until the search dialog is left; the members with a
// receipt print it after the form when it was asked for. The commands start
// no transaction: each posting form owns its own.
#include "service/MENU.h"

#include "service/transactions/ACCOUNTSTATUS.h"
#include "service/transactions/ADDON.h"
#include "service/transactions/DUEDATE.h"
#include "service/transactions/HISTORY.h"
#include "service/transactions/INTEREST.h"
#include "service/transactions/LATEASSESS.h"
#include "service/transactions/LATEPAY.h"
#include "service/transactions/PAYMENT.h"
#include "service/transactions/PAYOFF.h"
#include "service/transactions/RETURN.h"
#include "service/transactions/REVERSE.h"
#include "service/transactions/RVRECEIPTS.h"
#include "service/transactions/WAIVE.h"
#include "shared/LoanData.h"
#include "shared/SelectDialogs.h"

namespace {

struct PostingParts {
    forms::Application& app;
    TdmLOANS& dm;
    MainVariables& vars;
    QWidget* parent;
    bool accountStatus = false;  // the posting also opens taACCOUNTSTATUS
};

// The command of DIALOG and FORM; RECEIPTCODE, when given, is set before
// every search and the receipt printed after the form when it asked for one.
template <class Dialog, class Form>
shared::PostingCommand PostingOf(const PostingParts& p, const QString& receiptCode = {}) {
    shared::PostingCommand command{
        .receiptCode = receiptCode,
        .search = {.openTables = [&dm = p.dm] { dm.taLOANS.Open(); },
                   .create = [p] { return forms::CreateForm<Dialog>(p.app, p.dm, p.vars, p.parent); }},
        .posting = {.openTables =
                        [&dm = p.dm, accountStatus = p.accountStatus] {
                            // The status form's code table comes after the journal.
                            const std::initializer_list<db::DataSet*> used{
                                &dm.taLOANS,        &dm.taDAILY,     accountStatus ? &dm.taACCOUNTSTATUS : nullptr,
                                &dm.taEMPLOYEES,    &dm.taTRANSACTIONS, &dm.taMONEYTYPE, &dm.quLoans};
                            for (db::DataSet* ds : used)
                                if (ds) ds->Open();
                        },
                    .create = [p] { return forms::CreateForm<Form>(p.app, p.dm, p.vars, p.parent); }}};
    if (!receiptCode.isEmpty())
        command.posting.print = [p] { PrintCustomerReceipt(p.app, p.dm, p.vars, p.parent); };
    return command;
}

} // namespace

void TfmMENU::CustomerPayments1Click() {
    shapes_.Posting(PostingOf<TfmPAYMENTSDIALOG, TfmPAYMENT>({app_, dm_, vars_, this}, QStringLiteral("01")));
}

void TfmMENU::InterestOnlyPayments1Click() {
    shapes_.Posting(PostingOf<TfmINTERESTDIALOG, TfmINTEREST>({app_, dm_, vars_, this}, QStringLiteral("05")));
}

// The assessment and the waiver print nothing and touch no receipt variable.
void TfmMENU::LateChargeAssessment1Click() {
    shapes_.Posting(PostingOf<TfmLATEASSESSDIALOG, TfmLATEASSESS>({app_, dm_, vars_, this}));
}

void TfmMENU::WaiveLateCharges1Click() {
    shapes_.Posting(PostingOf<TfmWAIVEDIALOG, TfmWAIVE>({app_, dm_, vars_, this}));
}

void TfmMENU::LateChargePayments1Click() {
    shapes_.Posting(PostingOf<TfmLATEPAYDIALOG, TfmLATEPAY>({app_, dm_, vars_, this}, QStringLiteral("13")));
}

// The journal entries that take no money print nothing and touch no receipt variable.
void TfmMENU::AddOnReductionTransactions1Click() {
    shapes_.Posting(PostingOf<TfmADDONDIALOG, TfmADDON>({app_, dm_, vars_, this}));
}

void TfmMENU::ReverseTransactions1Click() {
    shapes_.Posting(PostingOf<TfmREVERSEDIALOG, TfmREVERSE>({app_, dm_, vars_, this}));
}

void TfmMENU::ReturnedChecks1Click() {
    shapes_.Posting(PostingOf<TfmRETURNDIALOG, TfmRETURN>({app_, dm_, vars_, this}));
}

void TfmMENU::DueDateChanges1Click() {
    shapes_.Posting(PostingOf<TfmDUEDATEDIALOG, TfmDUEDATE>({app_, dm_, vars_, this}));
}

void TfmMENU::AccountStatusChangeClick() {
    shapes_.Posting(PostingOf<TfmACCOUNTSTATUSDIALOG, TfmACCOUNTSTATUS>(
        {.app = app_, .dm = dm_, .vars = vars_, .parent = this, .accountStatus = true}));
}

// Level "1" is refused by the item's gate. The form prints its own receipt.
void TfmMENU::TransactionHistory1Click() {
    shapes_.Posting(PostingOf<TfmHISTORYDIALOG, TfmHISTORY>({app_, dm_, vars_, this}));
}

void TfmMENU::LoanPayoffs2Click() {
    shapes_.Posting(PostingOf<TfmPAYOFFDIALOG, TfmPAYOFF>({app_, dm_, vars_, this}, QStringLiteral("99")));
}
