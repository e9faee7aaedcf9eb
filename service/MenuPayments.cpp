// "Customer Payments" (menu item and the speed button "Post Payment"): the
// posting shape with the payment search dialog, the payment form and the
// customer receipt, again and again until the search dialog is left. Every
// employee may post payments. The command starts no transaction: the payment
// form owns its own.
#include "service/MENU.h"

#include "service/transactions/PAYMENT.h"
#include "service/transactions/RVRECEIPTS.h"
#include "shared/LoanData.h"
#include "shared/SelectDialogs.h"

void TfmMENU::CustomerPayments1Click() {
    shapes_.Posting(
        {.receiptCode = QStringLiteral("01"),
         .search = {.openTables = [this] { dm_.taLOANS.Open(); },
                    .create = [this] { return forms::CreateForm<TfmPAYMENTSDIALOG>(app_, dm_, vars_, this); }},
         .posting = {.openTables =
                         [this] {
                             const std::initializer_list<db::DataSet*> used{
                                 &dm_.taLOANS,        &dm_.taDAILY,       &dm_.taEMPLOYEES,
                                 &dm_.taTRANSACTIONS, &dm_.taMONEYTYPE,   &dm_.quLoans};
                             for (db::DataSet* ds : used) ds->Open();
                         },
                     .create = [this] { return forms::CreateForm<TfmPAYMENT>(app_, dm_, vars_, this); },
                     .print = [this] { PrintCustomerReceipt(app_, dm_, vars_, this); }}});
}
