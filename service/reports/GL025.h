#pragma once
// TrfGL025 and TrfGL025BB, "G/L Transaction Summary Report": the journal
// rows of a date range summed per transaction code. The detail band is off,
// so each code prints as one line, its group's footer; all branches end with
// the grand sums, by branch each branch has its page and its totals.
// TfmGL025DIALOG and TfmGL025DIALOGBB ask for the range and run it.
#include "shared/FamilyReport.h"
#include "shared/ReportDialog.h"

class TdmLOANS;

class TrfGL025 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfGL025(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfGL025(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfGL025(QString(), app, dm, parent) {}

    // Parameters 1 and 2: the first and the last day.
    db::Query& quDAILYBATCHQUERY;
};

using TrfGL025BB = reports::ReportMember<TrfGL025, "BB">;

// "General Ledger Transaction Summary Report - All Branches": begin read
// first, the order checked, the dates kept in the dialog.
class TfmGL025DIALOG : public TfmDateRangeDialog {
    Q_OBJECT
public:
    TfmGL025DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    // The dialog of member SUFFIX under CAPTION.
    TfmGL025DIALOG(const QString& caption, const QString& suffix, forms::Application& app, TdmLOANS& dm,
                   MainVariables& vars, QWidget* parent, const QString& name);

private:
    void RunReport();
    TdmLOANS& dm_;
    QString suffix_;
};

// "General Ledger Transaction Summary Report - By Branch".
class TfmGL025DIALOGBB : public TfmGL025DIALOG {
    Q_OBJECT
public:
    TfmGL025DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};
