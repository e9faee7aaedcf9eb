/*
 * Takes the general posting's member and changes its name and staysOpen before handing it back to
 * TfmHISTORY.
 */
#include "brevanta/BVSF1301.h"

namespace brevanta {

const PostingMember& TfmBVSF1301::Member() {
    // Built once, on the first call; later calls return the same object.
    static const PostingMember member = [] {
        PostingMember m = TfmHISTORY::Member();
        m.name = QStringLiteral("fmBVSF1301");
        m.staysOpen = false;
        return m;
    }();
    return member;
}

TfmBVSF1301::TfmBVSF1301(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmHISTORY(app, dm, vars, parent, Member()) {}

} // namespace brevanta
