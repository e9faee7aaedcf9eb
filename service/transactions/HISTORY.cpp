/*
 * Posts one journal row under whatever code the user picks, then readies the form for another.
 * ReadRows() checks the typed values, uses HistoryCodes to sign and split the amount, and leaves
 * the receipt's amount and code in members. Committed() commits any transaction still open and
 * hands those members to the receipt. ReadRows() therefore has to run first for the receipt to
 * match the row.
 */
#include "service/transactions/HISTORY.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "service/transactions/RVRECEIPTS.h"
#include "shared/LoanData.h"

const HistoryCodes& HistoryCodes::Standard() {
    static const HistoryCodes codes{.negated = {"01", "02", "04", "05", "13"},
                                    .interest = {"04", "05", "90", "91", "94"},
                                    .lateCharge = {"10", "11", "13", "92"},
                                    .returnedCheck = QStringLiteral("21")};
    return codes;
}

// The sign is settled before the split, so each part carries the final sign. An amount that is
// already negative is left alone, so 100 and -100 under "01" both give -100. A code in neither the
// late charge nor the interest set goes wholly to principal.
JournalAmounts HistoryCodes::Split(const QString& code, double amount) const {
    if (negated.contains(code) && amount > 0) amount = -amount;
    // The parts are total, principal, interest and late charge. Code "13" is in two sets, so 25
    // becomes -25 in the total, principal and late charge, with interest 0.
    if (lateCharge.contains(code)) return {amount, amount, 0.0, amount};
    if (interest.contains(code)) return {amount, 0.0, amount, 0.0};
    return {amount, amount, 0.0, 0.0};
}

const PostingMember& TfmHISTORY::Member() {
    static const PostingMember member{
        .name = QStringLiteral("fmHISTORY"),
        .caption = QStringLiteral("Post Loan Account Transaction"),
        .moneyTypeCode = QStringLiteral("J"),
        .moneyTypeText = QStringLiteral("Journal Entry"),
        .amountLabel = QStringLiteral("Transaction Amount ($)"),
        .amountMessage = QStringLiteral("Invalid Transaction Amount"),
        .receipt = true,
        .boxes = {posting::TypedBox(QStringLiteral("deTotalAmount"), QStringLiteral("Transaction Amount ($)"),
                                    QStringLiteral("(enter payment amount with minus sign)")),
                  posting::DateBox(QStringLiteral("deTransactionDate"), QStringLiteral("Transaction Date")),
                  posting::TransactionCodePicker(QStringLiteral("01")), posting::ReferenceBox()},
        .labels = {.transactionCode = false, .transactionDate = false, .entryDate = QStringLiteral("EntryDate")},
        .staysOpen = true,
        .printsOwnReceipt = true};
    return member;
}

TfmHISTORY::TfmHISTORY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                       const PostingMember& member)
    : TfmPostingForm(app, dm, vars, member, parent) {}

void TfmHISTORY::BuildEntries() {
    // The base call comes first because the lookups below find by name the boxes it builds.
    TfmPostingForm::BuildEntries();
    deTransactionDate = EntryBox(QStringLiteral("deTransactionDate"));
    deTransactionCode = EntryBox(QStringLiteral("deTransactionCode"));
    dcTransactionDescription = ComboBox(QStringLiteral("dcTransactionDescription"));
}

std::vector<JournalRow> TfmHISTORY::ReadRows() {
    const QDate date = TypedDateIn(QStringLiteral("deTransactionDate"), QStringLiteral("Invalid Transaction Date"));
    const QString code = deTransactionCode->Text().left(2);
    const HistoryCodes& codes = HistoryCodes::Standard();
    const bool returnedCheck = code == codes.returnedCheck;
    // The split is copied from an earlier payment, so today's date and later ones are refused and
    // no row is returned.
    if (returnedCheck && !(date < Today())) {
        Refuse(QStringLiteral("Returned Check Transactions must be posted for a prior payment date"),
               QStringLiteral("deTransactionDate"));
        return {};
    }
    const double amount = TypedAmount(Member().amountMessage);  // 0 is posted as a row of zeros

    JournalAmounts amounts = codes.Split(code, amount);
    QString moneyType = dlMoneyTypeCode->Caption();
    if (returnedCheck) {
        // The parts of the day's first payment, taken back; the total stays as typed.
        amounts = RowAmounts(vars_.SelectedLoan, date, QStringLiteral("01"), 1).Negated();
        amounts.total = amount;
        moneyType = QStringLiteral("R");
    }
    // A payment stored as -100.00 prints 100.00.
    receiptAmount_ = amounts.Negated().total;
    code_ = code;
    return {Row(code, moneyType, amounts, date)};
}

void TfmHISTORY::Committed() {
    // Its posting is committed whoever opened the transaction it ran in (the
    // ledger card holds one), and only then does the receipt print.
    if (dm_.dbLOANS.InTransaction()) dm_.dbLOANS.Commit();
    if (CheckBox->Checked()) {
        // The receipt takes its figures from vars_, so these are filled before the print call.
        vars_.ReceiptAmount = receiptAmount_;
        vars_.ReceiptReference = deReference->Text();
        vars_.ReceiptTransactionCode = code_;
        coveredByForm_ = true;
        PrintCustomerReceipt(App(), dm_, vars_, this);
    }
    // Set for the next entry: the loan must be picked again.
    deLoan->SetText(QString(10, QLatin1Char(' ')));
    // Amount and code are blanked and the date goes back to today, while the reference is not
    // reset here.
    deTotalAmount->SetText(QString(5, QLatin1Char(' ')));
    deTransactionCode->SetText(QString(2, QLatin1Char(' ')));
    deTransactionDate->SetText(text::DateToStr(Today()));
}
