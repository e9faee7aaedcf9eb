#pragma once
// TfmLATEASSESS: "Late Charge Assessment":
// a late charge assessed: one row "10", a journal entry "J", the
// charge stored positive in the total, the principal and the late charge (the
// balance carries late charges). No receipt, and no receipt variable touched.
#include "service/transactions/PostingForm.h"

class TfmLATEASSESS : public TfmPostingForm {
    Q_OBJECT
public:
    TfmLATEASSESS(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();

    // The protocol's handlers, as every member has them.
    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;
};
