/*
 * Posts a loan's change of due date through the shared posting form. Member() gives that form its
 * captions, fixed codes and boxes, and ReadRows() turns the typed date into one journal row.
 */
#include "service/transactions/DUEDATE.h"

#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"

const PostingMember& TfmDUEDATE::Member() {
    static const PostingMember member{
        .name = QStringLiteral("fmDUEDATE"),
        .caption = QStringLiteral("Due Date Changes"),
        .transactionCode = QStringLiteral("25"),
        .codeText = QStringLiteral("Due Date Change"),
        .moneyTypeCode = QStringLiteral("J"),
        .moneyTypeText = QStringLiteral("Journal Entry"),
        .boxes = {posting::DateBox(QStringLiteral("deTransactionDate"), QStringLiteral("Due Date"),
                                   QStringLiteral("(mm/dd/yyyy)")),
                  posting::ReferenceBox()},
        .labels = {.transactionDate = false, .entryDate = QStringLiteral("EntryDate")}};
    return member;
}

TfmDUEDATE::TfmDUEDATE(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPostingForm(app, dm, vars, Member(), parent) {}

std::vector<JournalRow> TfmDUEDATE::ReadRows() {
    const QDate due = TypedDateIn(QStringLiteral("deTransactionDate"), QStringLiteral("Invalid Due Date"));
    // The codes are read from the label captions, so those captions are posted data: a changed
    // caption changes the row.
    return {Row(dlTransactionCode->Caption(), dlMoneyTypeCode->Caption(), JournalAmounts{}, due)};
}
