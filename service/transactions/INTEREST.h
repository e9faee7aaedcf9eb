#pragma once
// TfmINTEREST: "Interest Only Payments":
// the interest-only payment: one row "05", money type "C", the amount
// received stored negated in the total and in the interest; its amount goes to
// the customer receipt (all of it interest) when "Print Receipt" is ticked.
#include "service/transactions/PostingForm.h"

class TfmINTEREST : public TfmPostingForm {
    Q_OBJECT
public:
    TfmINTEREST(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();

    // The protocol's handlers, as every member has them.
    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;
};
