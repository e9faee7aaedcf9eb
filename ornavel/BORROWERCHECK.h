#pragma once
// TfmBORROWERCHECK: the check to the borrower of SelectedLoan, the report
// "BorrowerCheck" over RvDSBorrowerCheck: the loan's row (quBorrowers) with
// the DMV fees of its first collateral record (quProperty), the name and
// address lines, the amount paid and its pay line. It prints while it is
// created; an amount beyond what a pay line holds stops it with the
// overflow error before anything prints.
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"

class TdmLOANS;
struct SelectionVariables;

namespace ornavel {

class TfmBORROWERCHECK : public TfmReportRunner {
    Q_OBJECT
public:
    TfmBORROWERCHECK(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr);

    db::Query quBorrowers;
    db::Query quProperty;

    void quBorrowersCalcFields(db::DataSet& DataSet);
};

} // namespace ornavel
