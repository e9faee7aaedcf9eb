/*
 * Describes the late charge assessment as data and hands it to TfmPostingForm, which builds the
 * boxes, reads the amount and posts the row.
 */
#include "service/transactions/LATEASSESS.h"

const PostingMember& TfmLATEASSESS::Member() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. With signs of 1, a charge typed as 25.00 is stored as 25.00 in the total, the
    // principal and the late charge.
    static const PostingMember member{.name = QStringLiteral("fmLATEASSESS"),
                                      .caption = QStringLiteral("Late Charge Assessment"),
                                      .transactionCode = QStringLiteral("10"),
                                      .codeText = QStringLiteral("Late Charge Assessment"),
                                      .moneyTypeCode = QStringLiteral("J"),
                                      .moneyTypeText = QStringLiteral("Journal Entry"),
                                      .amountLabel = QStringLiteral("Late Charge ($)"),
                                      .amountMessage = QStringLiteral("Invalid Late Charge Amount"),
                                      .signs = {.total = 1, .principal = 1, .lateCharge = 1},
                                      .receipt = false};
    return member;
}

TfmLATEASSESS::TfmLATEASSESS(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPostingForm(app, dm, vars, Member(), parent) {}
