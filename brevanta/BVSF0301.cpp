/*
 * Builds the payment form from an adjusted copy of the customer payment settings.
 */
#include "brevanta/BVSF0301.h"

namespace brevanta {

const PostingMember& TfmBVSF0301::Member() {
    static const PostingMember member = [] {
        // Starting from a copy means that settings not assigned below keep the customer payment's
        // values, and later changes there carry over here too.
        PostingMember m = TfmPAYMENT::Customer();
        m.name = QStringLiteral("fmBVSF0301");
        m.caption = QStringLiteral("Post Payment");
        m.receiptCaption = QStringLiteral("Print Receipt:");
        m.loanBoxes = PostingLoanBoxes::OpenLoans;
        m.loanListRows = 15;
        m.trimmedEmployeeName = false;
        m.keepsPrintAfterSave = true;
        return m;
    }();
    return member;
}

TfmBVSF0301::TfmBVSF0301(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPAYMENT(app, dm, vars, parent, Member()) {}

} // namespace brevanta
