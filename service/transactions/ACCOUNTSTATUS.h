#pragma once
// TfmACCOUNTSTATUS: "Account Status Change". A journal entry "26" with zero
// amounts, dated today, whose reference is the first 20 characters of the
// status chosen; the loan's ACCOUNTSTATUSCODE becomes that status in the same
// transaction (quUpdateAccountStatus), so a failure leaves neither the row
// nor the new status. The picker starts on the loan's status each time the
// form is set (quAccountStatusCode); the reference box shows that status.
#include "service/transactions/PostingForm.h"

#include "platform/db/Query.h"

class TfmACCOUNTSTATUS : public TfmPostingForm {
    Q_OBJECT
public:
    TfmACCOUNTSTATUS(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();

    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;

    forms::Edit* deAccountStatusCode = nullptr;
    forms::ComboBox* dcAccountStatusDescription = nullptr;

    db::Query quAccountStatusCode;
    db::Query quUpdateAccountStatus;

protected:
    void BuildEntries() override;
    void EntriesStarted() override;
    std::vector<JournalRow> ReadRows() override;

private:
    // The first 20 characters of the status the list shows.
    QString Described() const;
    QString chosen_;  // the status posted, read before the write transaction
};
