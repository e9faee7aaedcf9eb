#pragma once
// TfmGL04DIALOG and TfmGL04DIALOGBB, "General Ledger Month End Summary
// Report All Branches " and "... By Branch ": the month dialog in front of
// the principal report and, once its preview is closed, the interest report.
#include "service/reports/MonthEndDialog.h"

class TdmLOANS;

class TfmGL04DIALOG : public TfmMonthEndDialog {
    Q_OBJECT
public:
    TfmGL04DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    TfmGL04DIALOG(const QString& caption, const QString& suffix, forms::Application& app, TdmLOANS& dm,
                  MainVariables& vars, QWidget* parent, const QString& name);

private:
    void RunReports();
    TdmLOANS& dm_;
    QString suffix_;
};

class TfmGL04DIALOGBB : public TfmGL04DIALOG {
    Q_OBJECT
public:
    TfmGL04DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmGL04DIALOG(QStringLiteral("General Ledger Month End Summary Report By Branch "),
                        QStringLiteral("BB"), app, dm, vars, parent, QStringLiteral("fmGL04DIALOGBB")) {}
};
