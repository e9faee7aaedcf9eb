#pragma once
// TfmRVRECEIPTS: the customer receipt. Creating the form prints the report
// "CustomerReceipt" of the installation's report project over one query of
// the loan, whose calculated fields split the amount paid (ReceiptAmount)
// into interest, late charge and principal against the loan's stored
// balances; the form is never shown and writes nothing.
//
//   dm.taLOANS.Open(); dm.taCOMPANYS.Open();
//   forms::CreateForm<TfmRVRECEIPTS>(app, dm, vars, this);   // prints; free it at once
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/DataSetCursor.h"
#include "shared/MainVariables.h"
#include "shared/Processing.h"
#include "shared/ReportRunner.h"

class TdmLOANS;

// How a receipt divides the amount paid, each figure to four decimals.
struct ReceiptSplit {
    double total = 0.0;
    double interest = 0.0;
    double lateCharge = 0.0;
    double principal = 0.0;
    double principalBalance = 0.0;  // after the payment
    bool operator==(const ReceiptSplit&) const = default;
};

// PAID split against the loan's stored ACCRUED interest, LATEDUE late charge
// and principal BALANCE: interest first, then late charge, then principal;
// by TRANSACTIONCODE "05" all interest, "13" all late charge, "99" leaves no
// balance. A late charge paid comes off the principal balance too.
ReceiptSplit SplitReceipt(double paid, double accrued, double lateDue, double balance,
                          const QString& transactionCode);

class TfmRVRECEIPTS : public TfmReportRunner {
    Q_OBJECT
public:
    TfmRVRECEIPTS(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                  QWidget* parent = nullptr);
    ~TfmRVRECEIPTS() override;

    static constexpr const char* kReportName = "CustomerReceipt";
    static constexpr const char* kConnectionName = "RvDSCustomerReceipt";

    db::Query quLOANSQUERY;
    db::Query quCompanys;
    db::DataSource dsLOANSQUERY{&quLOANSQUERY};
    db::DataSource dsCompanys{&quCompanys};

    void quLOANSQUERYCalcFields(db::DataSet& dataSet);

private:
    void OpenQueries();
    void CloseQueries();

    MainVariables& vars_;
    report::DataSetCursor RvDSCustomerReceipt{quLOANSQUERY};
};

// Prints the receipt as every caller does after its posting: opens the data
// module's taLOANS and taCOMPANYS, creates the form (which prints) and frees
// it. An error of the receipt is shown while the form is created and goes no
// further.
void PrintCustomerReceipt(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                          QWidget* parent = nullptr);
