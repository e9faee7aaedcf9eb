/*
 * Two helpers for setting up a record form: one ties its investor box and table to a single
 * investor, the other retitles a label.
 */
#include "lumetra/InvestorBinding.h"

#include "platform/db/Table.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <algorithm>
#include <stdexcept>

namespace lumetra {

void BindToInvestor(forms::Form& form, db::Table& table, const InvestorBinding& binding) {
    auto* box = forms::Find<forms::Edit>(form, "deInvestor");
    box->setText(binding.investor);
    if (binding.readOnly) box->SetReadOnly(true);
    table.SetFilter(QStringLiteral("INVESTORID"), binding.investor);
    // The filter is already set here, so a closed table opens on this investor's rows alone.
    if (!table.Active()) table.Open();
    table.First();
}

void Relabel(forms::Form& form, const char* label, const QString& caption) {
    auto* found = form.FindChild<forms::Label>(QLatin1String(label));
    if (!found) throw std::logic_error(std::string("no label ") + label);
    found->SetCaption(caption);
    // The width only grows: at 80 wide, a hint of 120 gives 120, a hint of 50 leaves 80.
    found->resize(std::max(found->width(), found->sizeHint().width()), found->height());
}

} // namespace lumetra
