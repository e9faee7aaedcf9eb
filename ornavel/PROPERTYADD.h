#pragma once
// ornavel::TfmPROPERTYADD: "Property Information", a new collateral record
// of any kind for a loan, added through LPROPERT with the next number within
// the loan (quPropertyNumber) and its insurance expiry: the property
// description (service/LoanRecordTables.h) on the record add form. Its
// print button saves and the command prints TvfVIEW03LN after its commit.
#include "ornavel/KAVUMENU.h"
#include "ornavel/VIEW03LN.h"
#include "service/LoanRecordTables.h"
#include "shared/LoanData.h"
#include "ornavel/CollateralForms.h"

namespace ornavel {

class TfmPROPERTYADD : public TfmRecordAddForm {
public:
    TfmPROPERTYADD(forms::Application& app, TdmLOANS& dm, KavuVariables& vars, QWidget* parent = nullptr)
        : TfmRecordAddForm({app, dm, vars}, loanrecord::Properties(), QStringLiteral("fmPROPERTYADD"),
                           ViewOf<TvfVIEW03LN>(), parent, RecordPrint::AfterSave) {}

    db::Query& quPropertyNumber = FormQuery(QStringLiteral("quPropertyNumber"));

    static QDate AddTerm(int Months, const QDate& Date) { return TdmLOANS::AddTerm(Months, Date); }

    using TfmRecordAddForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the start values
    void BitBtn1Click() override { TfmRecordAddForm::BitBtn1Click(); }  // OK: checks and adds
    void BitBtn2Click() override { TfmRecordAddForm::BitBtn2Click(); }  // Cancel
    void PrintButtonClick() { PrintBtnClick(); }                        // checks and adds, then the print
};

} // namespace ornavel
