#pragma once
// TvfVIEW08DIALOG: "Amortization Schedule". The loan is found by the loan
// search of the selection dialogs (number, social security number or
// last-name prefix; the check runs after every search), several matches are
// settled in a loan picker shown from here, and then the loan's phases are
// counted and handed to AMORTISE, which fills AMORTIZATION for TvfVIEW08.
// Search, picker and call run in one transaction of the dialog's own. Unlike
// the selection dialogs it has no show handler: shown again after a refusal,
// the boxes keep what was typed.
//
//   auto dialog = forms::CreateForm<TvfVIEW08DIALOG>(app, dm, vars, [&] { shapes.PickerStep(); });
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "shared/CommandShapes.h"
#include "shared/LoanSelectDialog.h"
#include "shared/MainVariables.h"

class TdmLOANS;

class TvfVIEW08DIALOG : public TfmSelectDialog {
    Q_OBJECT
public:
    // PICKERSTEP shows the loan picker when the search found several loans
    // (the main window's picker step); it sets SelectedLoan and EntryCancelled.
    TvfVIEW08DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, shared::Step pickerStep,
                    QWidget* parent = nullptr);
    ~TvfVIEW08DIALOG() override;

    // deLoan, deSocialSecurity, deLastName, OKBtn ("SEARCH"), CancelBtn
    // ("EXIT") and the search queries quSSN and quLastName are the selection
    // dialog's (TfmSelectDialog).
    db::Query quSchedule;
    db::StoredProc dbAmortise;  // AMORTISE

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

private:
    TdmLOANS& dm_;
    MainVariables& vars_;
    shared::Step pickerStep_;
};
