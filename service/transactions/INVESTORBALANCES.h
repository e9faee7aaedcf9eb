#pragma once
// TfmINVESTORBALANCES: "Investor Account Balances", the monthly balances of
// the investor in SelectedLoan in boxes bound to INVESTORBALANCES (the
// balances description on the record editor).
#include "service/transactions/INVESTORBALANCESLIST.h"
#include "service/transactions/INVESTORLOANS.h"

class TfmINVESTORBALANCES : public TfmRecordEditForm {
public:
    TfmINVESTORBALANCES(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmRecordEditForm({app, dm, vars}, investor::InvestorBalances(), QStringLiteral("fmINVESTORBALANCES"),
                            {.keyField = QStringLiteral("INVESTORID"),
                             .buttons = InvestorEditorButtons(),
                             .okSkipsBlankKey = true,
                             .listing = reference::MakeListing<TpfINVESTORBALANCESLIST>},
                            {}, parent) {}

    using TfmRecordEditForm::FormCreate;  // the investor's rows alone, the first in edit
    void BitBtn1Click() override { TfmRecordEditForm::BitBtn1Click(); }  // OK: posts
    void BitBtn2Click() override { TfmRecordEditForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }                             // the listing of the investor's rows
};
