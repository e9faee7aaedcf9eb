#pragma once
// TfmINVESTORBALANCESADD: "Investor Account Balances", a new month of an
// investor's capital account, added through IBAL (the balances description
// on the reference add form).
#include "service/transactions/INVESTORBALANCESLIST.h"
#include "shared/MainVariables.h"

class TfmINVESTORBALANCESADD : public reference::NamedAddForm<TpfINVESTORBALANCESLIST, "fmINVESTORBALANCESADD"> {
public:
    TfmINVESTORBALANCESADD(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : NamedForm(reference::FormContext(app, dm, vars), parent) {}

    using NamedForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the start values
    void BitBtn1Click() override { NamedForm::BitBtn1Click(); }  // OK: checks and adds
    void BitBtn2Click() override { NamedForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }                     // the listing of every investor's rows
};
