#pragma once
// TfmLATEPAY: "Late Charge Payments":
// a late charge paid: one row "13", money type "C", the amount
// received stored negated in the total, the principal and the late charge; its
// amount goes to the customer receipt (all of it late charge) when "Print
// Receipt" is ticked.
#include "service/transactions/PostingForm.h"

class TfmLATEPAY : public TfmPostingForm {
    Q_OBJECT
public:
    TfmLATEPAY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();

    // The protocol's handlers, as every member has them.
    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;
};
