#pragma once
// TfmSCHEDULE: "Payment Schedule Information", the phases of SelectedLoan in
// boxes bound to SCHEDULE (the schedule description on the record editor);
// every post, also one made by moving, goes through the data module's
// schedule rule (an end date before the begin date is stored as the begin
// date plus one day).
#include "service/LoanRecordTables.h"
#include "service/VIEW04LN.h"
#include "shared/MainVariables.h"
#include "shared/tables/RecordForms.h"

class TfmSCHEDULE : public TfmRecordEditForm {
public:
    TfmSCHEDULE(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmRecordEditForm({app, dm, vars}, loanrecord::Schedules(), QStringLiteral("fmSCHEDULE"),
                            {.buttons = {forms::NavigateBtn::First, forms::NavigateBtn::Prior,
                                         forms::NavigateBtn::Next, forms::NavigateBtn::Last,
                                         forms::NavigateBtn::Delete, forms::NavigateBtn::Edit,
                                         forms::NavigateBtn::Post, forms::NavigateBtn::Cancel,
                                         forms::NavigateBtn::Refresh}},
                            [](const reference::FormContext& c) {
                                return forms::CreateForm<TvfVIEW04LN>(c.app, c.dm, *c.selection);
                            },
                            parent) {}

    using TfmRecordEditForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the loan's first row in edit
    void BitBtn1Click() override { TfmRecordEditForm::BitBtn1Click(); }  // OK: posts
    void BitBtn2Click() override { TfmRecordEditForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }                             // the schedule sheet
};
