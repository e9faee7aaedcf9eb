#pragma once
// TfmOperationsRangeDialog: the date-range dialog in front of an Operations
// report family. Its member is the branch suffix of the dialog followed by
// the chosen "Report Options:" item; OK previews it over the dates.
#include "shared/FamilyReport.h"
#include "shared/ReportDialog.h"

#include <QVariant>

class TdmLOANS;

namespace reports {
// VALUE into every parameter NAME of QUERY (a name the statement uses twice
// is two parameters).
void SetEachParam(db::Query& query, const QString& name, const QVariant& value);
} // namespace reports

class TfmOperationsRangeDialog : public TfmDateRangeDialog {
    Q_OBJECT
protected:
    TfmOperationsRangeDialog(forms::Application& app, TdmLOANS& dm, MainVariables& vars, DateRangeLayout layout,
                             DateRangeChecks checks, const QString& branchSuffix, QWidget* parent,
                             const QString& name);

    // "BB" in a by-branch dialog, then "DLN", "BN", ... of the chosen option.
    QString MemberSuffix() const { return branchSuffix_ + OptionSuffix(); }
    // FORM previewed with its parameters BEGINDATE and ENDDATE the dates
    // (more parameters set by MORE) and CRITERIA below its title.
    void PreviewOver(TrfFamilyReport& form, const QString& criteria,
                     const std::function<void(db::Query&)>& more = {});

    TdmLOANS& dm_;

private:
    QString branchSuffix_;
};
