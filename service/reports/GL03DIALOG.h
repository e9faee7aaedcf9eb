#pragma once
// TfmGL03DIALOG and TfmGL03DIALOGBB, "General Ledger Month End Trial
// Balance": the month dialog in front of TrfGL03 and TrfGL03BB.
#include "service/reports/MonthEndDialog.h"

class TdmLOANS;

class TfmGL03DIALOG : public TfmMonthEndDialog {
    Q_OBJECT
public:
    TfmGL03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    TfmGL03DIALOG(const QString& suffix, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                  QWidget* parent, const QString& name);

private:
    void RunReport();
    TdmLOANS& dm_;
    QString suffix_;
};

class TfmGL03DIALOGBB : public TfmGL03DIALOG {
    Q_OBJECT
public:
    TfmGL03DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmGL03DIALOG(QStringLiteral("BB"), app, dm, vars, parent, QStringLiteral("fmGL03DIALOGBB")) {}
};
