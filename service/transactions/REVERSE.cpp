/*
 * Builds the journal row that cancels an earlier one of nearly any code. ReadRows takes the date
 * and number first, then the picked code, and returns no rows as soon as one of them is refused.
 * Unlike a returned check, the code is chosen by the user, so it is tested against BarredCodes()
 * before any amounts are looked up.
 */
#include "service/transactions/REVERSE.h"

#include "platform/forms/Label.h"

const PostingMember& TfmREVERSE::Member() {
    static const PostingMember member{
        .name = QStringLiteral("fmREVERSE"),
        .caption = QStringLiteral("Reverse Transactions"),
        .moneyTypeCode = QStringLiteral("R"),
        .moneyTypeText = QStringLiteral("Reversal Entry"),
        .boxes = {posting::TransactionCodePicker(QStringLiteral("01")),
                  posting::DateBox(QStringLiteral("deTransactionDate"), QStringLiteral("Transaction Date"),
                                   QStringLiteral("(mm/dd/yyyy)")),
                  posting::TypedBox(QStringLiteral("deTransactionNumber"), QStringLiteral("Transaction Number"), {},
                                    QStringLiteral("1")),
                  posting::ReferenceBox()},
        .labels = {.transactionCode = false, .transactionDate = false, .transactionNumber = false,
                   .totalAmount = QStringLiteral("Transaction Amount ($)")}};
    return member;
}

const QStringList& TfmREVERSE::BarredCodes() {
    // Codes are compared as two-character text, so a new entry needs its leading zero.
    static const QStringList codes{"00", "10", "11", "25", "90", "91", "92", "93", "94", "99"};
    return codes;
}

TfmREVERSE::TfmREVERSE(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPostingForm(app, dm, vars, Member(), parent) {}

std::vector<JournalRow> TfmREVERSE::ReadRows() {
    QDate date;
    int number = 0;
    if (!EarlierRowNamed(QStringLiteral("Transaction Date Must Be Prior To Today"), date, number)) return {};
    const QString code = PickedCode();
    // The order matters: the barred list is consulted only for a code that KeyFound has accepted.
    if (!KeyFound(JournalKey::TransactionCode, code) ||
        !CodeNotBarred(code, BarredCodes(), QStringLiteral("Invalid Reversal Transaction Code")))
        return {};
    // The same code serves for the lookup and for the new row, and the date is the named row's,
    // not today's. An amount of 80.00 comes back as -80.00.
    return {Row(code, dlMoneyTypeCode->Caption(), RowAmounts(vars_.SelectedLoan, date, code, number).Negated(), date)};
}
