#pragma once
// TrfOPERATIONS14, "Processing Log Report": the processing runs recorded in
// a date range, grouped by processing code. TfmOPERATIONS14DIALOG asks for
// the range (no order check: an inverted range prints nothing).
#include "shared/ReportDialog.h"
#include "shared/reportform.h"

#include "platform/db/Query.h"

class TdmLOANS;

class TrfOPERATIONS14 : public TfmReportForm {
    Q_OBJECT
public:
    TrfOPERATIONS14(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    ~TrfOPERATIONS14() override;

    // Every processing type, the lookup of PROCESSINGTYPEDESCRIPTION; opened first.
    db::Query quProcessingType;
    // Parameters BEGINDATE and ENDDATE: the processing dates.
    db::Query quPROCESSINGLOGQUERY;

    // The two queries opened over the range, the page header's dates set.
    void OpenFor(const QDate& begin, const QDate& end);
    void CloseQueries();
};

class TfmOPERATIONS14DIALOG : public TfmDateRangeDialog {
    Q_OBJECT
public:
    TfmOPERATIONS14DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

private:
    TdmLOANS& dm_;
};
