/*
 * Supplies the desk's loan form texts and length limits, and builds the new-loan form on them.
 */
#include "brevanta/BVSF0101.h"

namespace brevanta {

// The static set is built on the first call and lives until the program ends, so the reference
// stays valid for the forms. Building it on first use also spares callers any dependence on
// start-up order.
const loanrecord::LoanFormTexts& BrevantaLoanForms() {
    static const loanrecord::LoanFormTexts texts{
        .addCaption = QStringLiteral("Add New Loan Information"),
        .editCaption = QStringLiteral("Modify Existing Loan Information"),
        .grossFeesLabel = QStringLiteral("Gross Fees ($)"),
        .netFeesLabel = QStringLiteral("Net Fees ($)"),
        .editZipLength = 10,
        .editPhoneLength = 13,
        .balloonUnreadableOnOk = QStringLiteral("Invalid BalloonPaymentAmount"),
        .balloonUnreadableOnPrint = QStringLiteral("Invalid Balloon Payment Amount")};
    return texts;
}

TfmBVSF0101::TfmBVSF0101(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmSETUPADD(app, dm, vars, parent, BrevantaLoanForms()) {
    setObjectName(QStringLiteral("fmBVSF0101"));
}

} // namespace brevanta
