/*
 * Turns one returned check into one journal row. Member() holds the fixed description of the form,
 * its boxes, captions and codes, and the constructor passes it to TfmPostingForm. ReadRows then
 * reads the boxes, finds the amounts of the payment named there and gives back their negation, or
 * an empty list when the date and number are refused.
 */
#include "service/transactions/RETURN.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"

const PostingMember& TfmRETURN::Member() {
    // Built on the first call and kept for the rest of the run, so the reference handed to the
    // base class stays valid.
    static const PostingMember member{
        .name = QStringLiteral("fmRETURN"),
        .caption = QStringLiteral("Returned Checks"),
        .transactionCode = QStringLiteral("21"),
        .codeText = QStringLiteral("Returned Check Transaction"),
        .moneyTypeCode = QStringLiteral("R"),
        .moneyTypeText = QStringLiteral("Reversal Entry"),
        .boxes = {posting::DateBox(QStringLiteral("deTransactionDate"), QStringLiteral("Transaction Date"),
                                   QStringLiteral("(mm/dd/yyyy)")),
                  posting::TypedBox(QStringLiteral("deTransactionNumber"), QStringLiteral("Transaction Number"), {},
                                    QStringLiteral("1")),
                  posting::Combo(QStringLiteral("cbPaymentType"), QStringLiteral("Payment Type"),
                                 {"1", "2", "3", "4"}, QStringLiteral("1")),
                  posting::Heading(QStringLiteral("lbPaymentType1"), QStringLiteral("1  -  Regular Payment ")),
                  posting::Heading(QStringLiteral("lbPaymentType2"), QStringLiteral("2  -  Interest Only Payment ")),
                  posting::Heading(QStringLiteral("lbPaymentType3"),
                                   QStringLiteral("3  -  Principal Reduction Payment")),
                  posting::Heading(QStringLiteral("lbPaymentType4"), QStringLiteral("4  -  Late Charge Payment")),
                  posting::ReferenceBox()},
        .labels = {.transactionDate = false, .transactionNumber = false,
                   .totalAmount = QStringLiteral("Check Amount ($)")}};
    return member;
}

QString TfmRETURN::PaymentCodeOf(const QString& paymentType) {
    // The match is on exact text: "3" gives "02", while "1", an empty string and " 3" all give
    // "01". The caller therefore trims first.
    if (paymentType == QLatin1String("2")) return QStringLiteral("05");
    if (paymentType == QLatin1String("3")) return QStringLiteral("02");
    if (paymentType == QLatin1String("4")) return QStringLiteral("13");
    return QStringLiteral("01");
}

TfmRETURN::TfmRETURN(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPostingForm(app, dm, vars, Member(), parent) {}

std::vector<JournalRow> TfmRETURN::ReadRows() {
    // A check comes back on a later day than the payment it paid.
    QDate date;
    int number = 0;
    // EarlierRowNamed fills date and number, so it must succeed before RowAmounts uses them.
    if (!EarlierRowNamed(QStringLiteral("Returned Check Date Must Be Prior To Today"), date, number)) return {};
    const QString paymentCode = PaymentCodeOf(ComboBox(QStringLiteral("cbPaymentType"))->Text().trimmed());
    // Two codes are at work: the lookup uses the payment's code and the new row carries the form's
    // own. Payment type "4" reads the amounts of a "13" row, and 25.00 there is posted as -25.00
    // under "21".
    return {Row(dlTransactionCode->Caption(), dlMoneyTypeCode->Caption(),
                RowAmounts(vars_.SelectedLoan, date, paymentCode, number).Negated(), date)};
}
