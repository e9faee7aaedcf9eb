#pragma once
// TfmINVESTORLOANS: "Investor Information", the shares of the investor in
// SelectedLoan in boxes bound to INVESTORLOANS (the investor-loan
// description on the record editor): the first in key order is edited, the
// navigator moves among them, posts, cancels and deletes.
#include "service/VIEW06LN.h"
#include "service/transactions/InvestorRecords.h"
#include "shared/MainVariables.h"
#include "shared/tables/RecordForms.h"

// The navigator of the investor editors.
inline std::vector<forms::NavigateBtn> InvestorEditorButtons() {
    using B = forms::NavigateBtn;
    return {B::First, B::Prior, B::Next, B::Last, B::Delete, B::Edit, B::Post, B::Cancel, B::Refresh};
}

class TfmINVESTORLOANS : public TfmRecordEditForm {
public:
    TfmINVESTORLOANS(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmRecordEditForm({app, dm, vars}, investor::InvestorLoans(), QStringLiteral("fmINVESTORLOANS"),
                            {.keyField = QStringLiteral("INVESTORID"),
                             .buttons = InvestorEditorButtons(),
                             .okSkipsBlankKey = true},
                            [](const reference::FormContext& c) {
                                return forms::CreateForm<TvfVIEW06LN>(c.app, c.dm, *c.selection);
                            },
                            parent) {}

    using TfmRecordEditForm::FormCreate;  // the investor's shares alone, the first in edit
    void BitBtn1Click() override { TfmRecordEditForm::BitBtn1Click(); }  // OK: posts
    void BitBtn2Click() override { TfmRecordEditForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }                             // the investor's sheet
};
