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
    // PRINT: service's print button previews the coborrowers; with AfterSave
    // (Ornavel) it posts and the command prints after its commit, and the
    // editor also moves to the prior and next coborrower and takes ZIP codes
    // and phones of any length.
    TfmCOBORROWER(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr,
                  RecordPrint print = RecordPrint::AtOnce)
        : TfmRecordEditForm({app, dm, vars},
                            print == RecordPrint::AfterSave ? loanrecord::CoborrowersAnyLength()
                                                            : loanrecord::Coborrowers(),
                            QStringLiteral("fmCOBORROWER"), Editing(print),
                            [](const reference::FormContext& c) {
                                return forms::CreateForm<TvfVIEW02LN>(c.app, c.dm, *c.selection);
                            },
                            parent, print) {}

    using TfmRecordEditForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the loan's first row in edit
    void BitBtn1Click() override { TfmRecordEditForm::BitBtn1Click(); }  // OK: posts
    void BitBtn2Click() override { TfmRecordEditForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }                             // the coborrower sheet
    void PrintButtonClick() { PrintBtnClick(); }                         // the same button, Ornavel's name

private:
    static RecordEditing Editing(RecordPrint print) {
        using B = forms::NavigateBtn;
        RecordEditing editing{.buttons = {B::Delete, B::Edit, B::Post, B::Cancel, B::Refresh}, .okSkipsBlankKey = true};
        if (print == RecordPrint::AfterSave) editing.buttons.insert(editing.buttons.begin(), {B::Prior, B::Next});
        return editing;
    }
};
