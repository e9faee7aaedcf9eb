/*
 * Posts a change of principal as one journal row. ReadRows takes the amount and code from the
 * boxes described by Member(), checks them, and returns either that row or an empty list when
 * something is refused.
 */
#include "service/transactions/ADDON.h"

#include "platform/forms/Label.h"

const PostingMember& TfmADDON::Member() {
    static const PostingMember member{
        .name = QStringLiteral("fmADDON"),
        .caption = QStringLiteral("Principal Add On/Reduction Transactions"),
        .moneyTypeCode = QStringLiteral("J"),
        .moneyTypeText = QStringLiteral("Journal Entry"),
        .amountLabel = QStringLiteral("Transaction Amount ($)"),
        .amountMessage = QStringLiteral("Invalid Transaction Amount"),
        .signs = {.total = 1, .principal = 1},
        .boxes = {posting::TypedBox(QStringLiteral("deTotalAmount"), QStringLiteral("Transaction Amount ($)"),
                                    QStringLiteral("( Add Ons = +  /  Reductions  =  -  )")),
                  posting::TransactionCodePicker(QStringLiteral("01")), posting::ReferenceBox()},
        .labels = {.transactionCode = false}};
    return member;
}

// The preset "01" is barred too, so the form cannot post until another code has been picked.
const QStringList& TfmADDON::BarredCodes() {
    static const QStringList codes{"00", "01", "04", "05", "10", "11", "13", "21",
                                   "25", "90", "91", "92", "93", "94", "99"};
    return codes;
}

TfmADDON::TfmADDON(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPostingForm(app, dm, vars, Member(), parent) {}

std::vector<JournalRow> TfmADDON::ReadRows() {
    const double amount = TypedAmount(Member().amountMessage);
    const QString code = PickedCode();
    if (amount == 0.0) {
        // The loan is still looked up; its refusal follows the amount's.
        Refuse(QStringLiteral("Invalid Payment Amount"), QStringLiteral("deTotalAmount"));
        KeyFound(JournalKey::Loan, vars_.SelectedLoan);
        return {};
    }
    // The checks stop at the first failure: an unknown loan hides an unknown code, and a code is
    // tested against the barred list only once it is known to exist.
    if (!KeyFound(JournalKey::Loan, vars_.SelectedLoan) || !KeyFound(JournalKey::TransactionCode, code) ||
        !CodeNotBarred(code, BarredCodes(), QStringLiteral("Invalid Add On/Reduction Transaction Code")))
        return {};
    // The sign of the typed amount is kept: -250 goes as -250 to both the total and the principal,
    // reducing the loan.
    return {Row(code, dlMoneyTypeCode->Caption(), Member().signs.Apply(amount), Today())};
}
