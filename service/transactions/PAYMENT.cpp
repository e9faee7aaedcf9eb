/*
 * Describes the customer payment and passes it to the shared posting form, which does the work;
 * the constructor also takes another description in its place.
 */
#include "service/transactions/PAYMENT.h"

const PostingMember& TfmPAYMENT::Customer() {
    // Only the total has a sign here: 500.00 typed gives a total of -500.00, with no share put in
    // principal, interest or late charge. The base form takes its own copy, so a caller's
    // description need not outlive the form.
    static const PostingMember member{.name = QStringLiteral("fmPAYMENT"),
                                      .caption = QStringLiteral("Customer Payments"),
                                      .transactionCode = QStringLiteral("01"),
                                      .codeText = QStringLiteral("Customer Payment"),
                                      .moneyTypeCode = QStringLiteral("C"),
                                      .moneyTypeText = QStringLiteral("Cash Received"),
                                      .amountLabel = QStringLiteral("Payment Amount ($)"),
                                      .amountMessage = QStringLiteral("Invalid Payment Amount"),
                                      .signs = {.total = -1},
                                      .receipt = true};
    return member;
}

TfmPAYMENT::TfmPAYMENT(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                       const PostingMember& member)
    : TfmPostingForm(app, dm, vars, member, parent) {}
