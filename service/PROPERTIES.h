#pragma once
// TfmPROPERTY: "Vehicle Information", the vehicles of SelectedLoan in boxes
// bound to PROPERTY (the vehicle description on the record editor); moving
// off a changed vehicle posts it, and every post recomputes INSURANCEEXPIRE.
#include "service/LoanRecordTables.h"
#include "service/VIEW03LN.h"
#include "shared/MainVariables.h"
#include "shared/tables/RecordForms.h"

class TfmPROPERTY : public TfmRecordEditForm {
public:
    TfmPROPERTY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmRecordEditForm({app, dm, vars}, loanrecord::Vehicles(), QStringLiteral("fmPROPERTY"),
                            {.buttons = {forms::NavigateBtn::Prior, forms::NavigateBtn::Next,
                                         forms::NavigateBtn::Delete, forms::NavigateBtn::Edit,
                                         forms::NavigateBtn::Post, forms::NavigateBtn::Cancel,
                                         forms::NavigateBtn::Refresh},
                             .okSkipsBlankKey = true},
                            [](const reference::FormContext& c) {
                                return forms::CreateForm<TvfVIEW03LN>(c.app, c.dm, *c.selection);
                            },
                            parent) {}

    using TfmRecordEditForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the loan's first row in edit
    void BitBtn1Click() override { TfmRecordEditForm::BitBtn1Click(); }  // OK: posts
    void BitBtn2Click() override { TfmRecordEditForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }                             // the vehicle sheet
};
