#pragma once
// TfmSCHEDULEADD: "Payment Schedule Information", a new phase of a loan's
// payment schedule, added through LSCHEDUL with the phase typed. The form is
// the schedule description (LoanRecordTables.h) on the record add form.
#include "service/LoanRecordTables.h"
#include "service/VIEW04LN.h"
#include "shared/MainVariables.h"
#include "shared/tables/RecordForms.h"

class TfmSCHEDULEADD : public TfmRecordAddForm {
public:
    TfmSCHEDULEADD(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmRecordAddForm({app, dm, vars}, loanrecord::Schedules(), QStringLiteral("fmSCHEDULEADD"),
                           [](const reference::FormContext& c) {
                               return forms::CreateForm<TvfVIEW04LN>(c.app, c.dm, *c.selection);
                           },
                           parent) {}

    using TfmRecordAddForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the start values
    void BitBtn1Click() override { TfmRecordAddForm::BitBtn1Click(); }  // OK: checks and adds
    void BitBtn2Click() override { TfmRecordAddForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }                            // the schedule sheet
};
