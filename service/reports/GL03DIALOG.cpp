/*
 * Asks for a month and previews the trial balance for it. The public constructor passes an empty
 * suffix to the protected one, which stores the suffix for RunReport to choose the report variant
 * when the dialog is accepted.
 */
#include "service/reports/GL03DIALOG.h"

#include "platform/forms/Application.h"
#include "service/reports/GL03.h"

TfmGL03DIALOG::TfmGL03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmGL03DIALOG({}, app, dm, vars, parent, QStringLiteral("fmGL03DIALOG"))
{
}

TfmGL03DIALOG::TfmGL03DIALOG(const QString& suffix, forms::Application& app, TdmLOANS& dm,
                             MainVariables& vars, QWidget* parent, const QString& name)
    : TfmMonthEndDialog(app, vars, QStringLiteral("General Ledger Month End Trial Balance"),
                        RangeBegin::NextMonth, parent, name),
      dm_(dm),
      suffix_(suffix)
{
    OnAccepted = [this] { RunReport(); };
}

void TfmGL03DIALOG::RunReport()
{
    auto report = forms::CreateForm<TrfGL03>(suffix_, App(), dm_, parentWidget());
    // The family's query has a single parameter, MONTHNUMBER, at index 0.
    report->PreviewWith([this](db::Query& q) { q.Params(0).SetAsInteger(MonthNumber()); }, Criteria());
}
