/*
 * Describes the interest-only payment entirely as data for the shared posting form. There is no
 * ReadRows() here, so the base class makes the row from the codes and signs in Member().
 */
#include "service/transactions/INTEREST.h"

const PostingMember& TfmINTEREST::Member() {
    // The signs turn the typed amount into its stored parts: 250.00 received becomes -250.00 in
    // the total and -250.00 in the interest.
    static const PostingMember member{.name = QStringLiteral("fmINTEREST"),
                                      .caption = QStringLiteral("Interest Only Payments"),
                                      .transactionCode = QStringLiteral("05"),
                                      .codeText = QStringLiteral("Interest Only Payment"),
                                      .moneyTypeCode = QStringLiteral("C"),
                                      .moneyTypeText = QStringLiteral("Cash Received"),
                                      .amountLabel = QStringLiteral("Payment Amount ($)"),
                                      .amountMessage = QStringLiteral("Invalid Payment Amount"),
                                      .signs = {.total = -1, .interest = -1},
                                      .receipt = true};
    return member;
}

TfmINTEREST::TfmINTEREST(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPostingForm(app, dm, vars, Member(), parent) {}
