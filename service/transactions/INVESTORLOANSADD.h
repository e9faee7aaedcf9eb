#pragma once
// TfmINVESTORLOANSADD: "Investor Information", a new share of an investor in
// a loan, added through ILOANS with the investor and the loan as they are
// stored. The form is the investor-loan description (InvestorRecords.h) on
// the record add form; its print button previews the investor's shares
// already stored.
#include "service/VIEW06LN.h"
#include "service/transactions/InvestorRecords.h"
#include "shared/MainVariables.h"
#include "shared/tables/RecordForms.h"

class TfmINVESTORLOANSADD : public TfmRecordAddForm {
public:
    TfmINVESTORLOANSADD(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmRecordAddForm({app, dm, vars}, investor::InvestorLoans(), QStringLiteral("fmINVESTORLOANSADD"),
                           [](const reference::FormContext& c) {
                               return forms::CreateForm<TvfVIEW06LN>(c.app, c.dm, *c.selection);
                           },
                           parent) {}

    using TfmRecordAddForm::FormCreate;  // RetryEntry 0, EntryCancelled 1, the start values
    void BitBtn1Click() override { TfmRecordAddForm::BitBtn1Click(); }  // OK: checks and adds
    void BitBtn2Click() override { TfmRecordAddForm::BitBtn2Click(); }  // Cancel
    void BitBtn3Click() { PrintBtnClick(); }  // SelectedLoan := the investor typed; its sheet
};
