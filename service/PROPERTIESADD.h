#pragma once
// TfmPROPERTYADD: "Vehicle Information", a new vehicle of a loan, added
// through LPROPERT with the next number within the loan and its insurance
// expiry. The form is the vehicle description (LoanRecordTables.h) on the
// record add form.
#include "service/LoanRecordTables.h"
#include "service/VIEW03LN.h"
#include "shared/LoanData.h"
#include "shared/MainVariables.h"
#include "shared/tables/RecordForms.h"

class TfmPROPERTYADD : public TfmRecordAddForm {
public:
    TfmPROPERTYADD(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmRecordAddForm({app, dm, vars}, loanrecord::Vehicles(), QStringLiteral("fmPROPERTYADD"),
                           [](const reference::FormContext& c) {
                               return forms::CreateForm<TvfVIEW03LN>(c.app, c.dm, *c.selection);
                           },
                           parent) {}

    db::Query& quPropertyNumber = FormQuery(QStringLiteral("quPropertyNumber"));

    // The data module's month arithmetic.
    static QDate AddTerm(int Months, const QDate& Date) { return TdmLOANS::AddTerm(Months, Date); }

    using TfmRecordAddForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the start values
    void BitBtn1Click() override { TfmRecordAddForm::BitBtn1Click(); }  // OK: checks and adds
    void BitBtn2Click() override { TfmRecordAddForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }                            // the vehicle sheet
};
