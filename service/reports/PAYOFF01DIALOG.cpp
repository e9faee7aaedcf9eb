/*
 * Collects the fees and adjustments of a loan payoff and prints the worksheet from them. The
 * constructor builds the amount boxes from payoff::EntryBoxes(), and amountBoxes_ keeps them in
 * that order, which ReadEntries relies on. FormCreate loads the selected loan, stores its day
 * counts in the shared variables and fills the boxes. OK reads the amounts and creates
 * TfmPAYOFF01, which takes the loan from the same shared variables.
 */
#include "service/reports/PAYOFF01DIALOG.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"
#include "service/reports/PAYOFF01.h"
#include "shared/LoanData.h"

#include <QFont>

namespace {

constexpr int kPayoffDialogLineHeight = 26;

} // namespace

TfmPAYOFF01DIALOG::TfmPAYOFF01DIALOG(forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                                     QWidget* parent)
    : forms::Form(app, parent, QStringLiteral("fmPAYOFF01DIALOG")),
      quPayOffQuery(dm.dbLOANS),
      dm_(dm),
      vars_(vars)
{
    SetCaption(QStringLiteral("Loan Payoff Worksheet"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    payoff::DefinePayOffQuery(quPayOffQuery, vars_, app.Clock);

    auto heading = [this](const QString& text, int left, int top) {
        auto* label = new forms::Label(this, {}, text);
        label->setGeometry(left, top, 300, 20);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    };
    auto box = [this](const QString& name, const QString& caption, int left, int top, int maxLength) {
        auto* label = new forms::Label(this, QStringLiteral("la") + name.mid(2), caption);
        label->setGeometry(left, top + 3, 130, 20);
        auto* edit = new forms::Edit(this, name, maxLength);
        edit->setGeometry(left + 134, top, 110, 22);
        return edit;
    };

    // Fees at the left, adjustments and the loan at the right.
    heading(QStringLiteral("Payoff Fees"), 16, 12);
    heading(QStringLiteral("Payoff Adjustments ( + add on/ - reduction)"), 300, 12);
    // The 14 slots must stand in the order of payoff::EntryBoxes(), with one for each entry. A
    // swapped pair would leave a member pointing at the box of another amount, and an extra entry
    // would run past the array.
    forms::Edit** boxSlots[] = {&dePrepayPenalty, &deImpound,      &deForeclosure, &deDemand, &deInspection,
                             &deForwarding,    &deReconveyance, &deRecording,   &deStatement, &deOther,
                             &dePrepay,        &deLate,         &dePrincipal,   &deInterest};
    int i = 0;
    for (const payoff::EntryBox& b : payoff::EntryBoxes()) {
        // Row numbers restart at 0 for the right column. Rows are 26 apart from a top of 40, so
        // row 2 sits at 40 + 52 = 92.
        const bool fee = i < payoff::kFeeBoxes;
        const int row = fee ? i : i - payoff::kFeeBoxes;
        forms::Edit* edit = box(QLatin1String(b.name), QLatin1String(b.label), fee ? 16 : 300,
                                40 + row * kPayoffDialogLineHeight, 15);
        *boxSlots[i] = edit;
        amountBoxes_.push_back(edit);
        ++i;
    }
    // Row 5 of the right column, 40 + 5 * 26 = 170; the next three boxes follow at 196, 222 and
    // 248.
    const int loanTop = 40 + 5 * kPayoffDialogLineHeight;
    deLoan = box(QStringLiteral("deLoan"), QStringLiteral("Loan Number:"), 300, loanTop, 10);
    deSocialSecurity = box(QStringLiteral("deSocialSecurity"), QStringLiteral("SSN:"), 300,
                           loanTop + kPayoffDialogLineHeight, 12);
    deLastName = box(QStringLiteral("deLastName"), QStringLiteral("Last Name:"), 300,
                     loanTop + 2 * kPayoffDialogLineHeight, 20);
    dePayoffDate = box(QStringLiteral("dePayoffDate"), QStringLiteral("Payoff Date:"), 300,
                       loanTop + 3 * kPayoffDialogLineHeight, 10);
    // These only display the selection: the worksheet takes its loan from vars_, not from these
    // boxes.
    for (forms::Edit* e : {deLoan, deSocialSecurity, deLastName, dePayoffDate}) e->SetReadOnly(true);

    const int buttonsTop = 40 + payoff::kFeeBoxes * kPayoffDialogLineHeight + 12;
    OKBtn = new forms::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), forms::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->setGeometry(200, buttonsTop, 80, 26);
    CancelBtn = new forms::Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), forms::mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->setGeometry(300, buttonsTop, 80, 26);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };

    // setTabOrder links two widgets at a time, so the list is walked in neighbouring pairs; the
    // first widget has no predecessor and links nothing.
    QWidget* previous = nullptr;
    for (QWidget* w : std::vector<QWidget*>{dePrepayPenalty, deImpound, deForeclosure, deDemand, deInspection,
                                            deForwarding, deReconveyance, deRecording, deStatement, deOther,
                                            dePrepay, deLate, dePrincipal, deInterest, deLoan, deSocialSecurity,
                                            deLastName, dePayoffDate, OKBtn, CancelBtn}) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    setFixedSize(570, buttonsTop + 40);
    OnCreate = [this] { FormCreate(); };
}

void TfmPAYOFF01DIALOG::FormCreate()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    quPayOffQuery.Close();
    // The loan as LOAN holds it, without the blanks a request line pads it with.
    quPayOffQuery.Params(0).SetAsString(text::TrimRight(vars_.SelectedLoan));
    quPayOffQuery.Open();
    vars_.PayoffDays = quPayOffQuery.FieldByName(QStringLiteral("PAYOFFDAYS")).AsInteger();
    vars_.PrepayDays = quPayOffQuery.FieldByName(QStringLiteral("PREPAYDAYS")).AsInteger();
    dePrepayPenalty->SetText(
        text::FloatToStr(quPayOffQuery.FieldByName(QStringLiteral("PREPAYMENTPENALTY")).AsFloat()));
    // Called while the query is still open, so a handler can read more fields of the loan. A
    // penalty text it sets stays, but the other amount boxes are overwritten with 0.00 below.
    if (OnLoanRead) OnLoanRead();
    quPayOffQuery.Close();

    deLoan->SetText(vars_.SelectedLoan);
    deSocialSecurity->SetText(vars_.SelectedTaxID);
    deLastName->SetText(vars_.SelectedLastName);
    dePayoffDate->SetText(text::DateToStr(vars_.SelectedPayoffDate));
    // The penalty box keeps the figure from the query; the others start at zero so that an
    // untouched box still holds an amount.
    for (forms::Edit* e : amountBoxes_)
        if (e != dePrepayPenalty) e->SetText(QStringLiteral("0.00"));
}

// Position is the only link between a box and its entry: the n-th box goes through the n-th member
// pointer, with that entry's own message. EntryBoxes() must therefore give the same sequence as
// when the boxes were built.
payoff::Entries TfmPAYOFF01DIALOG::ReadEntries() const
{
    payoff::Entries entries;
    int i = 0;
    for (const payoff::EntryBox& b : payoff::EntryBoxes())
        entries.*b.value = payoff::ReadAmount(amountBoxes_[size_t(i++)]->Text(), QLatin1String(b.message));
    return entries;
}

// The amounts are all read before PrintWorksheet is entered, so an exception from ReadEntries
// would mean that nothing is printed.
void TfmPAYOFF01DIALOG::OKBtnClick()
{
    vars_.EntryCancelled = 0;
    vars_.PrintAfterSave = 1;
    PrintWorksheet(ReadEntries());
}

void TfmPAYOFF01DIALOG::PrintWorksheet(const payoff::Entries& entries)
{
    // The worksheet prints while it is created and is freed at once.
    forms::CreateForm<TfmPAYOFF01>(App(), dm_, vars_, entries, parentWidget());
}

// Sets EntryCancelled back to 1, since an OK click that did not finish may have left it at 0.
void TfmPAYOFF01DIALOG::CancelBtnClick()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}
