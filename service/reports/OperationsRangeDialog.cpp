/*
 * Carries the two dates of an accepted dialog into a report form's query for the preview, and
 * offers a helper that sets a parameter wherever its name occurs.
 */
#include "service/reports/OperationsRangeDialog.h"

TfmOperationsRangeDialog::TfmOperationsRangeDialog(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                                   DateRangeLayout layout, DateRangeChecks checks,
                                                   const QString& branchSuffix, QWidget* parent,
                                                   const QString& name)
    : TfmDateRangeDialog(app, vars, std::move(layout), std::move(checks), parent, name),
      dm_(dm),
      branchSuffix_(branchSuffix)
{
}

void TfmOperationsRangeDialog::PreviewOver(TrfFamilyReport& form, const QString& criteria,
                                           const std::function<void(db::Query&)>& more)
{
    // This function holds MORE by reference, so it must not be kept and called after PreviewOver
    // returns.
    form.PreviewWith(
        [&](db::Query& q) {
            q.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(BeginDate());
            q.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(EndDate());
            if (more) more(q);
        },
        criteria);
}

void reports::SetEachParam(db::Query& query, const QString& name, const QVariant& value)
{
    // The loop does not stop at the first match: later parameters of the same name, in whatever
    // letter case, need the value too.
    for (int i = 0; i < query.ParamCount(); ++i)
        if (query.Params(i).Name().compare(name, Qt::CaseInsensitive) == 0) query.Params(i).SetValue(value);
}
