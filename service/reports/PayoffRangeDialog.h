#pragma once
// The date-range dialog of the maturity and paid-off reports: begin read
// first, the order checked, the dates kept in the dialog; a clean OK
// previews the member its suffix (and "Report Options:" choice) names, with
// BEGINDATE and ENDDATE and the criteria "From    b    To    e".
#include "shared/FamilyReport.h"
#include "shared/ReportDialog.h"

#include <functional>
#include <memory>

class TdmLOANS;

struct PayoffRangeDialogTexts {
    QString name;          // "fmPAYOFF02DIALOG"
    QString caption;
    QStringList headings;  // "Loan Maturity", "Date Range"
    QStringList reportOptions;
    QString suffix;        // "" or "BB", before the option's letters
};

class TfmPayoffRangeDialog : public TfmDateRangeDialog {
    Q_OBJECT
public:
    // MEMBER makes the report form of a suffix.
    using MemberFactory = std::function<std::unique_ptr<TrfFamilyReport>(const QString& suffix)>;

    TfmPayoffRangeDialog(forms::Application& app, MainVariables& vars, const PayoffRangeDialogTexts& texts,
                         MemberFactory member, QWidget* parent);

    // The member an OK runs: the dialog's suffix, then the option's letters.
    QString MemberSuffix() const;

private:
    void RunReport();
    QString suffix_;
    MemberFactory member_;
};

// The dialog of the family form REPORT: OK previews REPORT's member.
template <class Report>
class TfmPayoffRangeDialogOf : public TfmPayoffRangeDialog {
public:
    TfmPayoffRangeDialogOf(const PayoffRangeDialogTexts& texts, forms::Application& app, TdmLOANS& dm,
                           MainVariables& vars, QWidget* parent)
        : TfmPayoffRangeDialog(app, vars, texts,
                               [this, &app, &dm](const QString& suffix) -> std::unique_ptr<TrfFamilyReport> {
                                   return forms::CreateForm<Report>(suffix, app, dm, parentWidget());
                               },
                               parent) {}
};

// The four sorts of the paid-off dialogs.
QStringList PaidOffReportOptions();
