#pragma once
// TrfOPERATIONS16, "ACH Payments Due Report": the open loans of one company
// whose automatic bank payment is due on a processing date (a routing number
// and an account, more than 0.10 due by that date, the schedule phase in
// force on it). TfmOPERATIONS16DIALOG asks for the company and the date in
// the main window's retry loop; the form reads SelectedCompanyCode and
// RangeBeginDate.
#include "shared/ReportDialog.h"
#include "shared/reportform.h"

#include "platform/db/Query.h"

class TdmLOANS;

class TrfOPERATIONS16 : public TfmReportForm {
    Q_OBJECT
public:
    // Opens its query for the company and the date of VARS.
    TrfOPERATIONS16(forms::Application& app, TdmLOANS& dm, const MainVariables& vars, QWidget* parent = nullptr);
    ~TrfOPERATIONS16() override;

    // Parameters by position: COMPANYCODE, then the processing date three times.
    db::Query quPaymentsDue;
};

class TfmOPERATIONS16DIALOG : public TfmReportDialog {
    Q_OBJECT
public:
    TfmOPERATIONS16DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
    ~TfmOPERATIONS16DIALOG() override;

    // Every company, by name: the picker's list.
    db::Query quCompanys;
    forms::Edit* deCompanyCode = nullptr;
    forms::ComboBox* dcCompanyName = nullptr;
    forms::Edit* deProcessingDate = nullptr;

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();
};
