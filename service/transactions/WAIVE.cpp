/*
 * Describes the late charge waiver as data and leaves all behaviour to the general posting form.
 */
#include "service/transactions/WAIVE.h"

const PostingMember& TfmWAIVE::Member() {
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // signs turn an entered 15.00 into -15.00 in the total, the principal and the late charge.
    static const PostingMember member{.name = QStringLiteral("fmWAIVE"),
                                      .caption = QStringLiteral("Waive Late Charges"),
                                      .transactionCode = QStringLiteral("11"),
                                      .codeText = QStringLiteral("Late Charge Waiver"),
                                      .moneyTypeCode = QStringLiteral("J"),
                                      .moneyTypeText = QStringLiteral("Journal Entry"),
                                      .amountLabel = QStringLiteral("Late Charge Amount ($)"),
                                      .amountMessage = QStringLiteral("Invalid Late Charge Amount"),
                                      .signs = {.total = -1, .principal = -1, .lateCharge = -1},
                                      .receipt = false};
    return member;
}

TfmWAIVE::TfmWAIVE(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPostingForm(app, dm, vars, Member(), parent) {}
