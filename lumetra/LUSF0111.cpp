/*
 * Adapts the shared investors' description for Lumetra's add form and hands it to the reference
 * add form, which does the work.
 */
#include "lumetra/LUSF0111.h"

#include "shared/tables/ReferenceDescribe.h"
#include "shared/tables/TableForms.h"

namespace lumetra {

// Changes its own copy, so the shared description stays as it was. Only the check on the interest
// rate column is replaced; the others keep their place and order.
const reference::ReferenceTable& NewInvestorDescription() {
    static const reference::ReferenceTable t = [] {
        reference::ReferenceTable d = reference::Investors();
        d.caption = QStringLiteral("Add New Investor Information");
        for (reference::Check& check : d.checks)
            if (check.column == QLatin1String("DISTRIBUTIONINTERESTRATE"))
                check = reference::describe::NumberRead("DISTRIBUTIONINTERESTRATE", "Invalid Interest Rate",
                                                        reference::describe::Raises::Amount);
        return d;
    }();
    return t;
}

TfmLUSF0111::TfmLUSF0111(const reference::FormContext& context, QWidget* parent)
    : TfmReferenceAddForm(context, NewInvestorDescription(), QStringLiteral("fmLUSF0111"),
                          reference::MakeListing<TpfINVESTORS>, parent) {}

} // namespace lumetra
