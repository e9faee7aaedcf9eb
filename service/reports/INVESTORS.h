#pragma once
// The investor reports: the summaries of the monthly balances (TrfINVESTORS01,
// TrfINVESTORS02), the distribution statements (TrfINVESTORS03), the check
// register (TrfINVESTORS05), the Form 1099 summary (TrfINVESTORS08) and the
// funding percentages (TrfINVESTORS09). They read what the period runs wrote
// into INVESTORBALANCES and INVESTORACTIVITY and write nothing. Service and
// Lumetra print them alike.
#include "shared/FamilyReport.h"

#include <QDate>

class TdmLOANS;

namespace reports {

// The months of a summary: every month from the begin date's through the
// end date's, across year ends, as year * 12 + month - 1.
struct MonthSpan {
    int first = 0;
    int last = 0;
};
MonthSpan MonthsOf(const QDate& begin, const QDate& end);

// A statement's share of a loan's received amount: amount × percent ÷ 100,
// held to four decimals, halves to even.
double InvestorShare(double amount, double percentOfLoan);
} // namespace reports

// "Investor Summary Report": per investor the period's investments,
// withdrawals, fees and distributions, its capital at the begin month's start
// and at the end month's end.
class TrfINVESTORS01 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINVESTORS01(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    // The months of BEGIN and END, and the criteria line.
    void PreviewRange(const QDate& begin, const QDate& end);
};

// "Distribution Summary Report": per investor the period's received amounts,
// fees and distributions.
class TrfINVESTORS02 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINVESTORS02(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    void PreviewRange(const QDate& begin, const QDate& end);
};

// "Investor Distribution Statement": a page per investor, a line per loan
// with its share of the loan's receipts of the range.
class TrfINVESTORS03 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINVESTORS03(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    void PreviewRange(const QDate& begin, const QDate& end);
};

// "Investor Distribution Check Register": the activity rows whose REFERENCE
// is a check number from BEGIN through END, compared as numbers.
class TrfINVESTORS05 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINVESTORS05(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    // BEGINTEXT and ENDTEXT as typed, for the page header.
    void PreviewRange(qint64 begin, qint64 end, const QString& beginText, const QString& endText);
};

// "Form 1099 - Interest Payments Summary Report": every investor with its
// December capital and the tax year's interest.
class TrfINVESTORS08 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINVESTORS08(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};

// "Investor Funding Percentages Report": a page per loan, a line per investor.
class TrfINVESTORS09 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINVESTORS09(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
