/*
 * Builds the investor maintenance form from an adjusted copy of the shared investors' description
 * and a set of editing options, both handed to the base form. Printing is the one behaviour
 * changed here: the filter comes off INVESTORS, the base class prints, and the table and navigator
 * are bound to the selected investor again. The table belongs to the data module in context_, so
 * its filter and position are shared state.
 */
#include "lumetra/LUSF0121.h"

#include "platform/db/Table.h"
#include "shared/LoanData.h"
#include "shared/RecordEditing.h"
#include "shared/tables/TableForms.h"

#include <exception>

namespace lumetra {

const reference::ReferenceTable& InvestorMaintenanceDescription() {
    // Built once, on the first call. The boxes are changed on a copy, so the shared description
    // keeps its own lengths.
    static const reference::ReferenceTable t = [] {
        reference::ReferenceTable d = reference::Investors();
        d.caption = QStringLiteral("Modify Existing Investor Information");
        for (reference::Box& box : d.boxes)
            if (box.column == QLatin1String("ZIPCODE") || box.column == QLatin1String("PHONE") ||
                box.column == QLatin1String("FAX"))
                box.editMaxLength = 0;
        return d;
    }();
    return t;
}

namespace {

RecordEditing LumetraInvestorEditing() {
    using B = forms::NavigateBtn;
    return {.keyField = QStringLiteral("INVESTORID"),
            .buttons = {B::Delete, B::Edit, B::Post, B::Cancel, B::Refresh},
            .okSkipsBlankKey = true,
            .listing = reference::MakeListing<TpfINVESTORS>};
}

} // namespace

TfmLUSF0121::TfmLUSF0121(const reference::FormContext& context, QWidget* parent)
    : TfmRecordEditForm(context, InvestorMaintenanceDescription(), QStringLiteral("fmLUSF0121"),
                        LumetraInvestorEditing(), {}, parent) {}

void TfmLUSF0121::PrintBtnClick() {
    db::Table& investors = context_.dm.taINVESTORS;
    // Switching the filter off keeps what was typed in the row, as leaving
    // it does (the command's transaction holds it).
    investors.ClearFilter();
    if (!investors.Active()) investors.Open();
    // Holds a print error until the investor is bound again; the caller still gets it afterwards.
    std::exception_ptr failure;
    try {
        TfmReferenceForm::PrintBtnClick();
    } catch (...) {
        failure = std::current_exception();
    }
    if (context_.selection)
        shared::EditSelectedLoan(investors, *DBNavigator1, QStringLiteral("INVESTORID"),
                                 context_.selection->SelectedLoan);
    if (failure) std::rethrow_exception(failure);
}

} // namespace lumetra
