#pragma once
// TfmPAYOFF: "Loan Payoffs". The payoff and its adjustments in one posting:
// one journal row per field posted, each with its own code, money type and
// signs (PayoffFields), all committed together or none. The payoff row "99"
// is always posted; an adjustment left empty, blank or 0 is left out. The form
// computes no amount: the daily run splits the payoff and writes off what it
// leaves. The payoff amount goes to the customer receipt.
#include "service/transactions/PostingForm.h"

#include <span>

// One field of the payoff and the row it posts.
struct PayoffField {
    QString box;        // "dePayoffAmount"
    QString label;      // "Payoff Amount ($)"
    QString hint;       // "( enter + amount )"
    QString code;       // "99"
    QString moneyType;  // "C"
    AmountSigns signs;
    QString message;    // text that is no number, or a refused amount
    bool notNegative = false;  // must be 0 or more
};

// Which boxes a payoff leaves out.
enum class PayoffLeftOut {
    EmptyOrZero,     // an adjustment empty, blank or 0; the payoff always posted
    TwoBlanksOnly,   // any box, the payoff too, whose text is exactly two blanks; every
                     // other text is read (empty fails) and posted, "0.00" as zeros
};

class TfmPAYOFF : public TfmPostingForm {
    Q_OBJECT
public:
    // MEMBER: Member() unless a program shows it otherwise.
    TfmPAYOFF(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr,
              const PostingMember& member = Member(), PayoffLeftOut leftOut = PayoffLeftOut::EmptyOrZero);

    static const PostingMember& Member();
    // The six fields in the order their rows are posted; the payoff first.
    static std::span<const PayoffField> Fields();

    using TfmPostingForm::FormCreate;
    using TfmPostingForm::OKBtnClick;
    using TfmPostingForm::CancelBtnClick;

    forms::Edit* dePayoffAmount = nullptr;
    forms::Edit* dePrepayPenalty = nullptr;
    forms::Edit* deWaivePrepay = nullptr;
    forms::Edit* deWaiveLate = nullptr;
    forms::Edit* dePrincipalAdj = nullptr;
    forms::Edit* deInterestAdj = nullptr;

protected:
    void BuildEntries() override;
    std::vector<JournalRow> ReadRows() override;

private:
    bool LeftOut(const QString& typed, bool payoff) const;

    PayoffLeftOut leftOut_;
};
