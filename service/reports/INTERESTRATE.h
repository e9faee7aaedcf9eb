#pragma once
// The interest-rate listings over the open loans: the rate terms
// (TrfINTERESTRATE01), the rate changes (TrfINTERESTRATE02), the loans by
// prime rate (TrfINTERESTRATE04), the Form 1098 summary (TrfINTERESTRATE06)
// and the reserve interest (TrfINTERESTRATE07), each also by branch.
#include "shared/FamilyReport.h"

class TdmLOANS;

namespace reports {

// A loan's reserve interest, each figure held to four decimals, halves to even.
struct ReserveFigures {
    double totalPayments = 0;    // the loan's schedule rows summed
    double totalInterest = 0;    // total payments less the note amount
    double reserveInterest = 0;  // total interest × margin ÷ note rate; 0 at a note rate of 0
    double reservePerMonth = 0;  // reserve ÷ term; 0 at a term of 0
};
ReserveFigures ReserveInterest(double totalPayments, double noteAmount, double margin, double noteRate, int term);

} // namespace reports

class TrfINTERESTRATE01 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINTERESTRATE01(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfINTERESTRATE01(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfINTERESTRATE01({}, app, dm, parent) {}
};
using TrfINTERESTRATE01BB = reports::ReportMember<TrfINTERESTRATE01, "BB">;

class TrfINTERESTRATE02 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINTERESTRATE02(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfINTERESTRATE02(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfINTERESTRATE02({}, app, dm, parent) {}
};
using TrfINTERESTRATE02BB = reports::ReportMember<TrfINTERESTRATE02, "BB">;

class TrfINTERESTRATE04 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINTERESTRATE04(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfINTERESTRATE04(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfINTERESTRATE04({}, app, dm, parent) {}
};
using TrfINTERESTRATE04BB = reports::ReportMember<TrfINTERESTRATE04, "BB">;

// "Form 1098 - Interest Expense Summary Report": every loan, paid off or
// not, with interest paid in the prior year.
class TrfINTERESTRATE06 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINTERESTRATE06(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};

class TrfINTERESTRATE07 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfINTERESTRATE07(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfINTERESTRATE07(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfINTERESTRATE07({}, app, dm, parent) {}
};
using TrfINTERESTRATE07BB = reports::ReportMember<TrfINTERESTRATE07, "BB">;
