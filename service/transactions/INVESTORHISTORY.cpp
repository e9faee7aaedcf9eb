/*
 * Takes a begin date and reruns investor processing from it. FormCreate() proposes today, and
 * OKBtnClick() confirms, reads and checks the date before it hands the work to the shared runs_
 * object.
 */
#include "service/transactions/INVESTORHISTORY.h"

#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/text/Dates.h"
#include "shared/ValidationExceptions.h"

// The three procedure members are references into runs_, which the base class has built before
// they are bound.
TfmINVESTORHISTORY::TfmINVESTORHISTORY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmProcessingForm(app, dm, vars, parent, "fmINVESTORHISTORY", "Investor History Processing"),
      spIUPDATE(runs_.spIUPDATE),
      spIDAILY(runs_.spIDAILY),
      spIMONTHLY(runs_.spIMONTHLY) {
    deBeginDate = AddEntry("Begin Date:", "deBeginDate", 10, "(mm/dd/yyyy)");
    AddButtons();
    OKBtn->OnClick = [this] { OKBtnClick(); };
    OnCreate = [this] { FormCreate(); };
}

void TfmINVESTORHISTORY::FormCreate() {
    deBeginDate->SetText(text::DateToStr(Today()));
    Proposed();
}

void TfmINVESTORHISTORY::OKBtnClick() {
    Confirming();
    const QDate begin = ConvertOrRaise<EInvalidDate>("Invalid History Processing Begin Date",
                                                     [&] { return text::StrToDate(deBeginDate->Text()); });
    // Today itself is accepted; only a later date stops here.
    if (begin > Today()) {
        Refuse("Invalid Begin Date Greater Than Today");
        return;
    }
    vars_.RangeBeginDate = begin;
    runs_.RunAlone([&] { runs_.RunInvestorHistory(begin); });
}
