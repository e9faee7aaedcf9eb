#pragma once
// TfmRETURN: "Returned Checks". A payment whose check came back is taken back
// out of the loan: a row "21", money type "R", dated on the payment and
// numbered among the loan's "21" rows of that date, holding the payment row's
// four amounts negated (0 each when no row matches). The user names the
// payment by its date, its number and its payment type (PaymentCodeOf).
#include "service/transactions/PostingForm.h"

class TfmRETURN : public TfmPostingForm {
    Q_OBJECT
public:
    TfmRETURN(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();
    // The code of the payment row a payment type names; any other text "01".
    static QString PaymentCodeOf(const QString& paymentType);

    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;

protected:
    std::vector<JournalRow> ReadRows() override;
};
