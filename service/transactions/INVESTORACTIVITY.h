#pragma once
// TfmINVESTORACTIVITY: "Investor Account Activity", the activity rows of the
// investor in SelectedLoan in boxes bound to INVESTORACTIVITY (the activity
// description on the record editor). Every post passes the data module's
// check of the activity code.
#include "service/transactions/INVESTORACTIVITYLIST.h"
#include "service/transactions/INVESTORLOANS.h"

class TfmINVESTORACTIVITY : public TfmRecordEditForm {
public:
    TfmINVESTORACTIVITY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmRecordEditForm({app, dm, vars}, investor::InvestorActivity(), QStringLiteral("fmINVESTORACTIVITY"),
                            {.keyField = QStringLiteral("INVESTORID"),
                             .buttons = InvestorEditorButtons(),
                             .okSkipsBlankKey = true,
                             .listing = reference::MakeListing<TpfINVESTORACTIVITYLIST>},
                            {}, parent) {}

    using TfmRecordEditForm::FormCreate;  // the investor's rows alone, the first in edit
    void BitBtn1Click() override { TfmRecordEditForm::BitBtn1Click(); }  // OK: posts
    void BitBtn2Click() override { TfmRecordEditForm::BitBtn2Click(); }  // Cancel
    using TfmRecordEditForm::PrintBtnClick;                              // the listing of the investor's rows
};
