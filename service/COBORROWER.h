#pragma once
// TfmCOBORROWER: "Coborrower Information", the coborrowers of SelectedLoan
// in boxes bound to COBORROWERS (the coborrower description on the record
// editor): the first in key order is edited, the navigator deletes.
#include "service/LoanRecordTables.h"
#include "service/VIEW02LN.h"
#include "shared/MainVariables.h"
#include "shared/tables/RecordForms.h"

class TfmCOBORROWER : public TfmRecordEditForm {
public:
    TfmCOBORROWER(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmRecordEditForm({app, dm, vars}, loanrecord::Coborrowers(), QStringLiteral("fmCOBORROWER"),
                            {.buttons = {forms::NavigateBtn::Delete, forms::NavigateBtn::Edit,
                                         forms::NavigateBtn::Post, forms::NavigateBtn::Cancel,
                                         forms::NavigateBtn::Refresh},
                             .okSkipsBlankKey = true},
                            [](const reference::FormContext& c) {
                                return forms::CreateForm<TvfVIEW02LN>(c.app, c.dm, *c.selection);
                            },
                            parent) {}

    using TfmRecordEditForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the loan's first row in edit
    void BitBtn1Click() override { TfmRecordEditForm::BitBtn1Click(); }  // OK: posts
    void BitBtn2Click() override { TfmRecordEditForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }                             // the coborrower sheet
};
