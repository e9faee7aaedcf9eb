/*
 * Sets up the shared selection dialog as an investor search, changing its texts and one
 * transaction setting.
 */
#include "lumetra/LUFS0101.h"

#include "platform/forms/Label.h"

namespace lumetra {

// quTAXID is a reference, bound once the base constructor has made quSSN.
TfmLUFS0101::TfmLUFS0101(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent)
    : TfmSelectDialog(app, dm, vars, SelectionVariant::InvestorSearch,
                      {QStringLiteral("fmLUFS0101"), QStringLiteral("Search"), QStringLiteral("Investor ID")}, parent),
      quTAXID(quSSN) {
    laSocialSecurity->setText(QStringLiteral("Investor Tax ID"));
    SetEndsOnlyOwnTransaction(false);
}

} // namespace lumetra
