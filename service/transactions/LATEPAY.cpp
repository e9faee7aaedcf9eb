/*
 * Supplies the wording, codes and signs of a late charge payment; the shared posting form does the
 * reading, checking and posting.
 */
#include "service/transactions/LATEPAY.h"

const PostingMember& TfmLATEPAY::Member() {
    // The signs of -1 mirror those of the assessment: 25.00 paid is stored as -25.00 in the total,
    // the principal and the late charge, so it cancels an assessed 25.00. The receipt flag adds
    // the check box and the handing over of the receipt.
    static const PostingMember member{.name = QStringLiteral("fmLATEPAY"),
                                      .caption = QStringLiteral("Late Charge Payments"),
                                      .transactionCode = QStringLiteral("13"),
                                      .codeText = QStringLiteral("Late Charge Payment"),
                                      .moneyTypeCode = QStringLiteral("C"),
                                      .moneyTypeText = QStringLiteral("Cash Received"),
                                      .amountLabel = QStringLiteral("Payment Amount ($)"),
                                      .amountMessage = QStringLiteral("Invalid Payment Amount"),
                                      .signs = {.total = -1, .principal = -1, .lateCharge = -1},
                                      .receipt = true};
    return member;
}

TfmLATEPAY::TfmLATEPAY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPostingForm(app, dm, vars, Member(), parent) {}
