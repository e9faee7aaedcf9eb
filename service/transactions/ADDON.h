#pragma once
// TfmADDON: "Principal Add On/Reduction Transactions". A journal entry "J"
// that adds to the loan's principal (a positive amount) or reduces it (a
// negative one), under a code picked from TRANSACTIONS; the codes that carry
// their own meaning (payments, late charges, returned checks, due dates,
// payoffs...) are barred. The amount goes to the total and the principal.
#include "service/transactions/PostingForm.h"

class TfmADDON : public TfmPostingForm {
    Q_OBJECT
public:
    TfmADDON(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();
    // The codes the form refuses; "01", the preset, among them.
    static const QStringList& BarredCodes();

    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;

protected:
    std::vector<JournalRow> ReadRows() override;
};
