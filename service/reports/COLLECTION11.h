#pragma once
// The journal reports of the Collection menu over a date range: payments
// received (TrfCOLLECTION11, TrfCOLLECTION11BB; codes "01", "02", "05", "13"
// and the NSF fee "20" in both) and, in COLLECTION13.h, returned checks.
// Both print the stored amounts of a payment turned positive, under the
// header "from " begin "to" end.
#include "shared/FamilyReport.h"
#include "shared/ReportVariables.h"

class TdmLOANS;

// A journal report of the range: the rows of its codes by date, loan, code
// and number (by branch first in a by-branch member), BORROWER the loan's
// last name. Opens its query with RangeBeginDate and RangeEndDate.
class TrfCollectionJournal : public TrfFamilyReport {
    Q_OBJECT
public:
    ~TrfCollectionJournal() override;

    db::Query& quJournal;

protected:
    // RETURNEDCHECKS: "Late Amount" and "Reference" in place of "Late Charge"
    // and the NSF charge.
    TrfCollectionJournal(const reports::ReportFamily& family, bool returnedChecks, const QString& suffix,
                         forms::Application& app, TdmLOANS& dm, const ReportVariables& vars, QWidget* parent);
};

namespace collection {
// The family of a journal report: NAME, TITLE and the transaction codes it selects.
reports::ReportFamily JournalFamily(const char* name, const char* title, const char* codes);
} // namespace collection

// "Payments Received Report"; SUFFIX "" or "BB".
class TrfCOLLECTION11 : public TrfCollectionJournal {
    Q_OBJECT
public:
    TrfCOLLECTION11(const QString& suffix, forms::Application& app, TdmLOANS& dm, const ReportVariables& vars,
                    QWidget* parent = nullptr);
    TrfCOLLECTION11(forms::Application& app, TdmLOANS& dm, const ReportVariables& vars, QWidget* parent = nullptr)
        : TrfCOLLECTION11(QString(), app, dm, vars, parent) {}
};

using TrfCOLLECTION11BB = reports::ReportMember<TrfCOLLECTION11, "BB">;
