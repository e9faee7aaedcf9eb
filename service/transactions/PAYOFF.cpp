/*
 * Turns one table of payoff fields into both the boxes on the form and the journal rows posted.
 * The boxes come from the table when the description is first asked for, and on OK the same table
 * is walked again to read each box, check it and make its row. The shared posting form then posts
 * the rows in one call.
 */
#include "service/transactions/PAYOFF.h"

#include "platform/forms/Edit.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

namespace {

// The order carries meaning: the first entry is taken as the payoff, the adjustments' heading goes
// before the second, and BuildEntries() pairs the entries with the box pointers by position.
const PayoffField kFields[] = {
    {"dePayoffAmount", "Payoff Amount ($)", "", "99", "C", {.total = -1}, "Invalid Payoff Amount"},
    {"dePrepayPenalty", "Prepayment Penalty", "( enter + amount )", "90", "J", {.total = 1, .interest = 1},
     "Invalid Prepayment Penalty Amount", true},
    {"deWaivePrepay", "Waive Prepayment Penalty", "( enter +  amount )", "91", "J", {.total = -1, .interest = -1},
     "Invalid Prepayment Penalty Waiver Amount", true},
    {"deWaiveLate", "Waive Late Charge", "( enter +  amount )", "92", "J",
     {.total = -1, .principal = -1, .lateCharge = -1}, "Invalid Late Charge Waiver Amount", true},
    {"dePrincipalAdj", "Principal Adjustment", "(add on = + / reduction = - )", "93", "J",
     {.total = 1, .principal = 1}, "Invalid Principal Adjustment Amount"},
    {"deInterestAdj", "Interest Adjustment", "(add on = + / reduction = - )", "94", "J",
     {.total = 1, .interest = 1}, "Invalid Interest Adjustment Amount"},
};

std::vector<entry::EntryDescription> PayoffBoxes() {
    std::vector<entry::EntryDescription> boxes;
    for (const PayoffField& field : kFields) {
        // The address tells which entry this is, so the loop must go by reference; a copy would
        // never match.
        if (&field == &kFields[1])
            boxes.push_back(posting::Heading(QStringLiteral("dlPayoffAdjustments"), QStringLiteral("Payoff Adjustments:")));
        boxes.push_back(posting::TypedBox(field.box, field.label, field.hint, QStringLiteral("0.00")));
    }
    boxes.push_back(posting::ReferenceBox());
    return boxes;
}

} // namespace

std::span<const PayoffField> TfmPAYOFF::Fields() { return kFields; }

const PostingMember& TfmPAYOFF::Member() {
    // The code, number and money type labels are switched off because the rows differ in them. The
    // base form then leaves those pointers null, so its own ReadRows(), which takes the code from
    // a label, can't serve here.
    static const PostingMember member{
        .name = QStringLiteral("fmPAYOFF"),
        .caption = QStringLiteral("Loan Payoffs"),
        .amountMessage = QStringLiteral("Invalid Payoff Amount"),
        .receipt = true,
        .boxes = PayoffBoxes(),
        .labels = {.transactionCode = false, .transactionNumber = false, .moneyType = false}};
    return member;
}

TfmPAYOFF::TfmPAYOFF(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                     const PostingMember& member, PayoffLeftOut leftOut)
    : TfmPostingForm(app, dm, vars, member, parent), leftOut_(leftOut) {}

bool TfmPAYOFF::LeftOut(const QString& typed, bool payoff) const {
    if (leftOut_ == PayoffLeftOut::TwoBlanksOnly) return typed == QLatin1String("  ");
    // An adjustment with nothing typed, or a number equal to 0.
    double amount = 0.0;
    // An adjustment of "abc" is no number, so it isn't left out and the reading that follows
    // raises its message. A payoff of "0.00" is kept and posted as zero.
    return !payoff && (text::Trim(typed).isEmpty() || (text::TryStrToFloat(typed, amount) && amount == 0.0));
}

void TfmPAYOFF::BuildEntries() {
    TfmPostingForm::BuildEntries();
    // Same order and count as kFields; a field added to one must be added at the same place in the
    // other. The base call comes first because it makes the boxes looked up here.
    forms::Edit** boxes[] = {&dePayoffAmount, &dePrepayPenalty, &deWaivePrepay,
                             &deWaiveLate, &dePrincipalAdj, &deInterestAdj};
    for (size_t i = 0; i < std::size(kFields); ++i) *boxes[i] = EntryBox(kFields[i].box);
}

std::vector<JournalRow> TfmPAYOFF::ReadRows() {
    // The loan and the employee first; the rows' codes and money types are
    // looked up after, row by row.
    if (!KeyFound(JournalKey::Loan, vars_.SelectedLoan) || !KeyFound(JournalKey::Employee, vars_.CurrentEmployeeID))
        return {};
    std::vector<JournalRow> rows;
    for (const PayoffField& field : kFields) {
        const QString typed = EntryBox(field.box)->Text();
        const bool payoff = &field == &kFields[0];
        if (LeftOut(typed, payoff)) continue;
        const double amount = TypedNumberIn(field.box, field.message);
        // Text that is no number has already raised by now; this refuses a number below 0, such as
        // -5 as a penalty. An empty list tells OKBtnClick() to post nothing, even if earlier
        // fields had made rows.
        if (field.notNegative && amount < 0) {
            Refuse(field.message, field.box);
            return {};
        }
        if (payoff) {
            receiptAmount_ = amount;
            vars_.ReceiptAmount = amount;
        }
        // A payoff of 10000 and a principal adjustment of -50 give row "99" with total -10000 and
        // row "93" with -50 in total and principal.
        rows.push_back(Row(field.code, field.moneyType, field.signs.Apply(amount), Today()));
    }
    return rows;
}
