#pragma once
// TfmPAYOFF01, "Payoff Worksheet": prints the report "PayoffWorksheet" of
// the report project for SelectedLoan on SelectedPayoffDate while it is
// created, with the penalty, fees and adjustments the caller read (the fee
// dialog, or another program's own boxes). Never shown; free it at once.
//
//   forms::CreateForm<TfmPAYOFF01>(app, dm, vars, entries, this);
#include "platform/db/Query.h"
#include "service/reports/PayoffFigures.h"
#include "shared/ReportRunner.h"
#include "shared/ReportVariables.h"

class TdmLOANS;

class TfmPAYOFF01 : public TfmReportRunner {
    Q_OBJECT
public:
    TfmPAYOFF01(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, const payoff::Entries& entries,
                QWidget* parent = nullptr);

    db::Query quCompanys;
    // The worksheet row, served as RvDSPayoffWorksheet.
    db::Query dbPAYOFFQUERY;

private:
    ReportVariables& vars_;
};
