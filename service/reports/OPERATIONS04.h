#pragma once
// TrfOPERATIONS04 and TrfOPERATIONS04BB, "Waived Late Charges Report": the
// late-charge ("11") and prepayment-penalty ("91") waivers entered in a
// date range. TfmOPERATIONS04DIALOG and TfmOPERATIONS04DIALOGBB ask for it.
#include "service/reports/OperationsRangeDialog.h"

class TdmLOANS;

class TrfOPERATIONS04 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfOPERATIONS04(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfOPERATIONS04(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfOPERATIONS04(QString(), app, dm, parent) {}

    // Parameters BEGINDATE and ENDDATE: the entry dates.
    db::Query& dbWAIVERSQUERY;
};

using TrfOPERATIONS04BB = reports::ReportMember<TrfOPERATIONS04, "BB">;

// "Waived Late Charges Report": the end date read first, no order check (an
// inverted range prints nothing), the range stored.
class TfmOPERATIONS04DIALOG : public TfmOperationsRangeDialog {
    Q_OBJECT
public:
    TfmOPERATIONS04DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    TfmOPERATIONS04DIALOG(const QString& caption, const QString& branchSuffix, forms::Application& app,
                          TdmLOANS& dm, MainVariables& vars, QWidget* parent, const QString& name);
};

// "Waived Late Charges Report By Branch".
class TfmOPERATIONS04DIALOGBB : public TfmOPERATIONS04DIALOG {
    Q_OBJECT
public:
    TfmOPERATIONS04DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmOPERATIONS04DIALOG(QStringLiteral("Waived Late Charges Report By Branch"), QStringLiteral("BB"), app,
                                dm, vars, parent, QStringLiteral("fmOPERATIONS04DIALOGBB")) {}
};
