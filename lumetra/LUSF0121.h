#pragma once
// TfmLUSF0121: "Modify Existing Investor Information", the investor
// maintenance form of the Tables menu (TfmINVESTORS: the investors'
// description on the maintenance form) bound to the selected investor:
// INVESTORS shows that investor alone, in edit; its navigator offers delete,
// edit, post, cancel and refresh; its ZIP code and phone boxes take what the
// columns hold. OK writes nothing while the investor box is blank. Its print
// button previews every investor (TpfINVESTORS), then the form is bound to
// the investor again.
#include "shared/tables/RecordForms.h"

namespace lumetra {

// The investors' maintenance description with Lumetra's caption and unlimited ZIP code and phones.
const reference::ReferenceTable& InvestorMaintenanceDescription();

class TfmLUSF0121 : public TfmRecordEditForm {
    Q_OBJECT
public:
    explicit TfmLUSF0121(const reference::FormContext& context, QWidget* parent = nullptr);

    using TfmRecordEditForm::FormCreate;  // the investor in SelectedLoan alone, in edit
    void BitBtn1Click() override { TfmRecordEditForm::BitBtn1Click(); }  // OK: writes the row back
    void BitBtn2Click() override { TfmRecordEditForm::BitBtn2Click(); }  // Cancel: the row as it was
    // Every investor in the listing, then the selected investor again, in edit.
    void PrintBtnClick() override;
};

} // namespace lumetra
