#pragma once
// TfmWAIVE: "Waive Late Charges":
// a late charge waived: one row "11", a journal entry "J", the amount
// stored negated in the total, the principal and the late charge. No receipt,
// and no receipt variable touched.
#include "service/transactions/PostingForm.h"

class TfmWAIVE : public TfmPostingForm {
    Q_OBJECT
public:
    TfmWAIVE(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();

    // The protocol's handlers, as every member has them.
    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;
};
