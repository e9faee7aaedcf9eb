#pragma once
// TfmVEHICLES: "Vehicle Information", service's vehicle editor under
// Ornavel's name, whose print button posts and leaves the print
// (TvfVIEW03LNV) to the command.
#include "ornavel/KAVUMENU.h"
#include "ornavel/VIEW03LNV.h"
#include "service/LoanRecordTables.h"
#include "ornavel/CollateralForms.h"

namespace ornavel {

class TfmVEHICLES : public TfmRecordEditForm {
public:
    TfmVEHICLES(forms::Application& app, TdmLOANS& dm, KavuVariables& vars, QWidget* parent = nullptr)
        : TfmRecordEditForm({app, dm, vars}, loanrecord::Vehicles(), QStringLiteral("fmVEHICLES"),
                            CollateralEditing(), ViewOf<TvfVIEW03LNV>(), parent, RecordPrint::AfterSave) {}

    using TfmRecordEditForm::FormCreate;
    void BitBtn1Click() override { TfmRecordEditForm::BitBtn1Click(); }  // OK: posts
    void BitBtn2Click() override { TfmRecordEditForm::BitBtn2Click(); }  // Cancel
    void PrintButtonClick() { PrintBtnClick(); }                         // posts, then the print
};

} // namespace ornavel
