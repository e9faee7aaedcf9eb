#pragma once
// The investor documents printed through the report project: the
// distribution checks (TfmINVESTORS04), the mailing labels (TfmINVESTORS06)
// and Form 1099 on plain paper (TfmINVESTORS07) or on the preprinted form
// (TfmINVESTORS07IRS). Each prints while it is created.
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"

class TdmLOANS;
struct ReportVariables;

namespace reports {
// The checks of a period end: the distribution rows dated END with an amount
// above 0.00, in investor, date, activity code, loan order, with the payee's
// name and address, the borrower, the activity's description, the payer's
// company block and PAYLINE (an amount beyond the pay line's reach stops the
// run with the overflow error).
void DefineDistributionChecks(db::Query& checks, db::Query& companys);
// The 1099 rows of the tax year before TODAY's: the investors whose interest
// received over its twelve months is above 0.00.
void DefineForm1099(db::Query& form, const QDate& today);
} // namespace reports

class TfmINVESTORS04 : public TfmReportRunner {
    Q_OBJECT
public:
    TfmINVESTORS04(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);
    db::Query quCompanys;
    db::Query quInvestorActivity;  // RvDSInvestorDistributionChecks
};

class TfmINVESTORS06 : public TfmReportRunner {
    Q_OBJECT
public:
    TfmINVESTORS06(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    db::Query quInvestorMailingLabels;  // RvDSInvestorMailingLabels
};

// Form 1099 over its rows, in the named report.
class TfmForm1099Runner : public TfmReportRunner {
    Q_OBJECT
public:
    TfmForm1099Runner(forms::Application& app, TdmLOANS& dm, const QString& report, const QString& caption,
                      const QString& name, QWidget* parent);
    db::Query quForm1099InterestIncome;  // RvDSForm1099InterestIncome
};

// "Print Form 1099 Interest Income": report "Form1099InterestIncome".
class TfmINVESTORS07 : public TfmForm1099Runner {
    Q_OBJECT
public:
    TfmINVESTORS07(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};

// "Print Form 1099 on IRS Preprinted Forms": report "Form1099IRS".
class TfmINVESTORS07IRS : public TfmForm1099Runner {
    Q_OBJECT
public:
    TfmINVESTORS07IRS(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
