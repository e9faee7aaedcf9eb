#pragma once
// TfmLUSF0111: "Add New Investor Information", the new-investor form of the
// Tables menu (TfmINVESTORSADD: the investors' description on the reference
// add form, INVESADD) with Lumetra's caption; a distribution interest rate
// that is no number raises "Invalid Interest Rate". Its print button previews
// the listing of every investor (TpfINVESTORS).
#include "shared/tables/ReferenceAddForm.h"

namespace lumetra {

// The investors' description with the caption and the rate's message of Lumetra's form.
const reference::ReferenceTable& NewInvestorDescription();

class TfmLUSF0111 : public TfmReferenceAddForm {
    Q_OBJECT
public:
    explicit TfmLUSF0111(const reference::FormContext& context, QWidget* parent = nullptr);

    using TfmReferenceAddForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the start values
    void BitBtn1Click() override { TfmReferenceAddForm::BitBtn1Click(); }  // OK: checks and adds
    void BitBtn2Click() override { TfmReferenceAddForm::BitBtn2Click(); }  // Cancel
};

} // namespace lumetra
