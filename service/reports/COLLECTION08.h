#pragma once
// The ledger cards, "Ledger Cards": one card per loan, each on a page of its
// own, with the borrower and the first coborrower, the loan's terms, rates,
// payments and cumulative figures, and every journal row of the loan by
// date, code and number with the running balance BALANCE that LEDGER, run
// first, leaves there. TrfCOLLECTION08 is the family's form and its all
// member (every loan, paid-off ones too, by LOAN); the members by loan
// (SelectedLoan), by social security number (SelectedTaxID, NNN-NN-NNNN)
// and by last name (SelectedLastName, exactly) are one line each. The
// report component is qrReport. The caller opens taLOANS and taDAILY.
//
//   auto cards = forms::CreateForm<TrfCOLLECTION08LN>(app, dm, vars, parent);
//   cards->Preview();
#include "shared/FamilyReport.h"
#include "service/reports/RecordBlocks.h"
#include "shared/MainVariables.h"

#include <memory>

class TdmLOANS;
namespace report { class Cursor; }

namespace ledgercards {
const reports::ReportFamily& LedgerCardFamily();
} // namespace ledgercards

class TrfCOLLECTION08 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfCOLLECTION08(const QString& suffix, forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                    QWidget* parent = nullptr, const records::FeeLabels& feeLabels = {});
    TrfCOLLECTION08(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr)
        : TrfCOLLECTION08(QString(), app, dm, vars, parent) {}
    ~TrfCOLLECTION08() override;

    report::Report& qrReport = qrAnyReport;
    // The cards: every column of LOANS for the member's loans.
    db::Query& quLedgerCards = MainQuery();
    // The lookups, each limited to the member's loans: the first vehicle's
    // appraised value, the first coborrower, the companies, the payment
    // totals; and the journal rows with their descriptions.
    db::Query quProperty;
    db::Query quCoborrowers;
    db::Query quCompanys;
    db::Query quPaymentTotals;
    db::Query quTransactions;
    db::Query quDaily;

    void quLedgerCardsCalcFields(db::DataSet& DataSet);

private:
    std::unique_ptr<report::Cursor> rows_;
};

using TrfCOLLECTION08LN = reports::ReportMember<TrfCOLLECTION08, "LN">;
using TrfCOLLECTION08SSN = reports::ReportMember<TrfCOLLECTION08, "SSN">;
using TrfCOLLECTION08BN = reports::ReportMember<TrfCOLLECTION08, "BN">;
