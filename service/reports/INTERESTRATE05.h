#pragma once
// Form 1098, the interest a borrower paid in the tax year: on plain paper
// (TfmINTERESTRATE05, report "Form1098InterestExpense") or on the preprinted
// form (TfmINTERESTRATE05IRS, report "Form1098IRS"), over the same rows.
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"

#include <QDate>

class TdmLOANS;

namespace reports {
// The points a form reports: POINTS when the note is dated in the tax year, else 0.
double PriorYearPoints(double points, const QDate& noteDate, int taxYear);
// Every loan, paid off or not, with interest paid in the prior year, joined
// with its company, by loan; the borrower block, the lender's city line
// LINE1, the tax year before TODAY's and PRIORYEARPOINTS.
void DefineForm1098(db::Query& form, const QDate& today);
} // namespace reports

class TfmForm1098Runner : public TfmReportRunner {
    Q_OBJECT
public:
    TfmForm1098Runner(forms::Application& app, TdmLOANS& dm, const QString& report, const QString& caption,
                      const QString& name, QWidget* parent);
    db::Query quForm1098InterestExpense;  // RvDSForm1098InterestExpense
};

class TfmINTERESTRATE05 : public TfmForm1098Runner {
    Q_OBJECT
public:
    TfmINTERESTRATE05(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};

class TfmINTERESTRATE05IRS : public TfmForm1098Runner {
    Q_OBJECT
public:
    TfmINTERESTRATE05IRS(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
