#pragma once
// TfmREVERSE: "Reverse Transactions". Takes back an earlier journal row named
// by its code, date and number: a row "R" of the same code and date, the next
// number of that code and date, holding the named row's four amounts negated
// (0 each when no row matches). Codes that cannot be taken back this way
// (assessments, due-date changes, period entries, payoffs) are barred.
#include "service/transactions/PostingForm.h"

class TfmREVERSE : public TfmPostingForm {
    Q_OBJECT
public:
    TfmREVERSE(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();
    static const QStringList& BarredCodes();

    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;

protected:
    std::vector<JournalRow> ReadRows() override;
};
