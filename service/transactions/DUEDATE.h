#pragma once
// TfmDUEDATE: "Due Date Changes". A journal entry "25" with zero amounts
// whose transaction date is the loan's new due date (past, today or later);
// the daily run moves the loan's due date from it.
#include "service/transactions/PostingForm.h"

class TfmDUEDATE : public TfmPostingForm {
    Q_OBJECT
public:
    TfmDUEDATE(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();

    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;

protected:
    std::vector<JournalRow> ReadRows() override;
};
