#pragma once
// ornavel::TfmPROPERTY: "Property Information", the collateral records of
// SelectedLoan in boxes bound to PROPERTY (the property description on the
// record editor); its print button posts and the command prints TvfVIEW03LN.
#include "ornavel/KAVUMENU.h"
#include "ornavel/VIEW03LN.h"
#include "service/LoanRecordTables.h"
#include "ornavel/CollateralForms.h"

namespace ornavel {

class TfmPROPERTY : public TfmRecordEditForm {
public:
    TfmPROPERTY(forms::Application& app, TdmLOANS& dm, KavuVariables& vars, QWidget* parent = nullptr)
        : TfmRecordEditForm({app, dm, vars}, loanrecord::Properties(), QStringLiteral("fmPROPERTY"),
                            CollateralEditing(), ViewOf<TvfVIEW03LN>(), parent, RecordPrint::AfterSave) {}

    using TfmRecordEditForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the loan's first row in edit
    void BitBtn1Click() override { TfmRecordEditForm::BitBtn1Click(); }  // OK: posts
    void BitBtn2Click() override { TfmRecordEditForm::BitBtn2Click(); }  // Cancel
    void PrintButtonClick() { PrintBtnClick(); }                         // posts, then the print
};

} // namespace ornavel
