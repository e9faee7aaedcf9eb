#pragma once
// The welcome letter of one loan (SelectedLoan): its whole LOANS row, the
// borrower block and the letterhead of the loan's company. TfmBILLING04
// prints "WelcomeLetter" while it is created; the caller frees it at once.
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"
#include "shared/ReportVariables.h"

class TdmLOANS;

class TfmBILLING04 : public TfmReportRunner {
    Q_OBJECT
public:
    TfmBILLING04(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);

    db::Query quCompanys;
    db::Query quWelcomeLetter;

private:
    ReportVariables& vars_;
};
