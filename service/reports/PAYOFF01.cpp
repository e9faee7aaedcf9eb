/*
 * Feeds the payoff worksheet report with the one loan selected in the shared variables, through
 * two queries that the runner's open and close handlers control.
 */
#include "service/reports/PAYOFF01.h"

#include "platform/forms/Application.h"
#include "shared/LoanData.h"

TfmPAYOFF01::TfmPAYOFF01(forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                         const payoff::Entries& entries, QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("PayoffWorksheet"), QStringLiteral("Payoff Worksheet"), parent,
                      QStringLiteral("fmPAYOFF01")),
      quCompanys(dm.dbLOANS),
      dbPAYOFFQUERY(dm.dbLOANS),
      vars_(vars)
{
    payoff::DefineWorksheetDataSet(dbPAYOFFQUERY, quCompanys, vars, entries, app.Clock);
    Connect(QStringLiteral("PayoffWorksheet"), dbPAYOFFQUERY);
    // Closing first makes a repeated run fetch its rows again, and the loan is set while the query
    // is closed so that Open uses it.
    OnOpenQueries = [this] {
        quCompanys.Close();
        quCompanys.Open();
        dbPAYOFFQUERY.Close();
        dbPAYOFFQUERY.ParamByName(QStringLiteral("LOAN")).SetAsString(vars_.SelectedLoan);
        dbPAYOFFQUERY.Open();
    };
    OnCloseQueries = [this] {
        dbPAYOFFQUERY.Close();
        quCompanys.Close();
    };
}
