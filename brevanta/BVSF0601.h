#pragma once
// TvfBVSF0601 ("Amortization Schedule"): the payment schedule of the desk's
// current loan, worked out while the view is created, in a transaction of
// its own: the payments over the term by frequency, their sum of digits and
// up to four phases of the loan's SCHEDULE (each phase counted by the loan's
// due dates from its begin through its end date, as the main program counts
// them; one phase, or none, takes the payments over the term) go to AMORTISE, which fills AMORTIZATION. The layout is the
// main program's TvfVIEW08. A term below 1: "Invalid Maturity Term", no
// call, the transaction rolled back, and the view lists nothing.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "service/transactions/VIEW08.h"

struct MainVariables;

namespace brevanta {

class TvfBVSF0601 : public TvfVIEW08 {
    Q_OBJECT
public:
    TvfBVSF0601(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    db::Query quSchedule;
    db::StoredProc dbAmortise;  // AMORTISE
    // quAmortization (the rows AMORTISE left for the loan) is TvfVIEW08's.

    void FormCreate();

private:
    TdmLOANS& dm_;
    MainVariables& vars_;
};

} // namespace brevanta
