/*
 * Runs the principal and the interest summary one after the other for the month chosen in the
 * dialog. Both get the same suffix, month and criteria text, so the two printouts belong together.
 */
#include "service/reports/GL04DIALOG.h"

#include "platform/forms/Application.h"
#include "service/reports/GL04.h"
#include "service/reports/GL045.h"

TfmGL04DIALOG::TfmGL04DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmGL04DIALOG(QStringLiteral("General Ledger Month End Summary Report All Branches "), {}, app, dm,
                    vars, parent, QStringLiteral("fmGL04DIALOG"))
{
}

TfmGL04DIALOG::TfmGL04DIALOG(const QString& caption, const QString& suffix, forms::Application& app,
                             TdmLOANS& dm, MainVariables& vars, QWidget* parent, const QString& name)
    : TfmMonthEndDialog(app, vars, caption, RangeBegin::ThisMonth, parent, name), dm_(dm), suffix_(suffix)
{
    OnAccepted = [this] { RunReports(); };
}

void TfmGL04DIALOG::RunReports()
{
    // One binder serves both reports, as each takes the month as parameter 0.
    const auto month = [this](db::Query& q) { q.Params(0).SetAsInteger(MonthNumber()); };
    {
        // The inner block destroys the principal report before the interest report is created, so
        // the two forms never exist together.
        auto principal = forms::CreateForm<TrfGL04>(suffix_, App(), dm_, vars_, parentWidget());
        principal->PreviewWith(month, Criteria());
    }
    auto interest = forms::CreateForm<TrfGL045>(suffix_, App(), dm_, vars_, parentWidget());
    interest->PreviewWith(month, Criteria());
}
