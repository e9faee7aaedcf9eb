#pragma once
// TfmVEHICLESADD: "Vehicle Information", service's vehicle add form (the
// vehicle description on the record add form) under Ornavel's name, whose
// print button saves and leaves the print (TvfVIEW03LNV) to the command.
#include "ornavel/KAVUMENU.h"
#include "ornavel/VIEW03LNV.h"
#include "service/LoanRecordTables.h"
#include "shared/LoanData.h"
#include "ornavel/CollateralForms.h"

namespace ornavel {

class TfmVEHICLESADD : public TfmRecordAddForm {
public:
    TfmVEHICLESADD(forms::Application& app, TdmLOANS& dm, KavuVariables& vars, QWidget* parent = nullptr)
        : TfmRecordAddForm({app, dm, vars}, loanrecord::Vehicles(), QStringLiteral("fmVEHICLESADD"),
                           ViewOf<TvfVIEW03LNV>(), parent, RecordPrint::AfterSave) {}

    db::Query& quPropertyNumber = FormQuery(QStringLiteral("quPropertyNumber"));

    using TfmRecordAddForm::FormCreate;
    void BitBtn1Click() override { TfmRecordAddForm::BitBtn1Click(); }  // OK: checks and adds
    void BitBtn2Click() override { TfmRecordAddForm::BitBtn2Click(); }  // Cancel
    void PrintButtonClick() { PrintBtnClick(); }                        // checks and adds, then the print
};

} // namespace ornavel
