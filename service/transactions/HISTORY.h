#pragma once
// TfmHISTORY: "Post Loan Account Transaction", the general posting form. The
// user picks any code of TRANSACTIONS and types the date and the amount; the
// code gives the sign and the split over principal, interest and late
// charge (HistoryCodes); a returned check "21" copies, negated, the split of
// the first payment "01" of the date entered. The form stays open: after each
// posting it is set for the next entry (the loan box blank, so the user picks
// the loan again), and after a refusal it keeps what was typed. It commits its
// own posting, also inside a transaction its opener holds (the ledger card),
// and prints the customer receipt itself, after that commit.
#include "service/transactions/PostingForm.h"

#include <QSet>

namespace forms { class CodePicker; class ComboBox; }

// The code sets that decide a posting's sign and split, held as data.
struct HistoryCodes {
    QSet<QString> negated;     // a positive amount is stored negated
    QSet<QString> interest;    // the amount goes to INTEREST$
    QSet<QString> lateCharge;  // the amount goes to LATECHARGE$ and PRINCIPAL$
    QString returnedCheck;     // the split copied, negated, from the returned payment

    static const HistoryCodes& Standard();
    // The amounts of a posting of AMOUNT (as typed) under CODE, before a
    // returned check's split is copied.
    JournalAmounts Split(const QString& code, double amount) const;
};

class TfmHISTORY : public TfmPostingForm {
    Q_OBJECT
public:
    // MEMBER: Member() unless a program shows it otherwise (postings the same).
    TfmHISTORY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr,
               const PostingMember& member = Member());

    static const PostingMember& Member();

    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;

    // The entries, in tab order beside deTotalAmount, deReference, the
    // buttons, deLoan and CheckBox of the base.
    forms::Edit* deTransactionDate = nullptr;
    forms::Edit* deTransactionCode = nullptr;
    forms::ComboBox* dcTransactionDescription = nullptr;

protected:
    void BuildEntries() override;
    std::vector<JournalRow> ReadRows() override;
    void Committed() override;

private:
    QString code_;  // the code of the row read, for the receipt
};
