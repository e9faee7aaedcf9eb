/*
 * Describes this posting form as a copy of the base's member with four fields changed, which the
 * constructor hands to TfmPAYOFF.
 */
#include "brevanta/BVSF1101.h"

namespace brevanta {

// Static and built on the first call, because the constructor needs it before the base exists.
const PostingMember& TfmBVSF1101::Member() {
    static const PostingMember member = [] {
        PostingMember m = TfmPAYOFF::Member();
        m.name = QStringLiteral("fmBVSF1101");
        m.caption = QStringLiteral("Post Payoff");
        m.loanBoxes = PostingLoanBoxes::OpenLoans;
        m.trimmedEmployeeName = false;
        return m;
    }();
    return member;
}

TfmBVSF1101::TfmBVSF1101(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPAYOFF(app, dm, vars, parent, Member(), PayoffLeftOut::TwoBlanksOnly) {}

} // namespace brevanta
