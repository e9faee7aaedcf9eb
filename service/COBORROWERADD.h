#pragma once
// TfmCOBORROWERADD: "Coborrower Information", a new coborrower of a loan,
// added through LCOBOROW with the next number within the loan. The form is
// the coborrower description (LoanRecordTables.h) on the record add form.
#include "service/LoanRecordTables.h"
#include "service/VIEW02LN.h"
#include "shared/MainVariables.h"
#include "shared/tables/RecordForms.h"

class TfmCOBORROWERADD : public TfmRecordAddForm {
public:
    // PRINT: service's print button previews the coborrowers stored; with
    // AfterSave (Ornavel) it saves and the command prints after its commit.
    TfmCOBORROWERADD(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr,
                     RecordPrint print = RecordPrint::AtOnce)
        : TfmRecordAddForm({app, dm, vars}, loanrecord::Coborrowers(), QStringLiteral("fmCOBORROWERADD"),
                           [](const reference::FormContext& c) {
                               return forms::CreateForm<TvfVIEW02LN>(c.app, c.dm, *c.selection);
                           },
                           parent, print) {}

    db::Query& quCoborrowerNumber = FormQuery(QStringLiteral("quCoborrowerNumber"));

    using TfmRecordAddForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the start values
    void BitBtn1Click() override { TfmRecordAddForm::BitBtn1Click(); }  // OK: checks and adds
    void BitBtn2Click() override { TfmRecordAddForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }                            // the coborrower sheet
    void PrintButtonClick() { PrintBtnClick(); }                        // the same button, Ornavel's name
};
