#pragma once
// TfmPRINTKAVU: the loan documents of SelectedLoan, the report
// "LoanDocuments" of the report project over RvDSLoanDocuments: the loan's
// LOANS row with the lender (quCompanys), the first coborrower
// (quCoborrowers) and the first collateral record (quProperty) looked up,
// the names and address lines, and the Truth-in-Lending amounts, whose
// payments are the loan's amortization schedule (its phases read with
// quPayments, counted and amortized as AMORTISE does). It prints while it is
// created.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"

class TdmLOANS;
struct SelectionVariables;

namespace ornavel {

class TfmPRINTKAVU : public TfmReportRunner {
    Q_OBJECT
public:
    TfmPRINTKAVU(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr);

    db::Query quLoanDocuments;
    db::Query quCompanys;
    db::Query quCoborrowers;
    db::Query quProperty;
    db::Query quPayments;

    void quLoanDocumentsCalcFields(db::DataSet& DataSet);

private:
    struct Schedule {
        int payments = 0;
        double total = 0;
    };
    Schedule ScheduleOf(const QString& loan);
    db::Database& db_;
    Schedule schedule_;
};

} // namespace ornavel
