#pragma once
// The mailing labels of every open loan's borrower, by last, first and
// middle name, then loan: TfmBILLING02 prints "CustomerMailingLabels" while
// it is created; the caller frees it at once.
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"

class TdmLOANS;

class TfmBILLING02 : public TfmReportRunner {
    Q_OBJECT
public:
    TfmBILLING02(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);

    db::Query quMailingLabels;
};
