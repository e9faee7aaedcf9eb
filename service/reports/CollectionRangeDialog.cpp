/*
 * Describes the date-range dialog of each collection report as a constant record and turns such a
 * record into the arguments of TfmDateRangeDialog. The by-branch twin uses the same record; only
 * its caption and form name differ.
 */
#include "service/reports/CollectionRangeDialog.h"

namespace collection {

using Today = DateRangeChecks::Today;

// The header declares these records extern, which gives the const objects external linkage;
// without that declaration in view they would be local to this file.
const RangeDialogKind kLateChargeSummary{"05", "Late Charge Summary Report", "Late Charge Summary",
                                         "Report Date Range:", Today::Any};
const RangeDialogKind kPaymentsReceived{"11", "Payments Received Report", "Payments Received", " Date Range:",
                                        Today::NotAfter};
const RangeDialogKind kCurrentPaymentsDue{"12", "Current Payments Due Report", "Payments Due", " Date Range:",
                                          Today::Any};
const RangeDialogKind kReturnedChecks{"13", "Returned Checks Report", "Returned Checks", " Date Range:",
                                      Today::NotAfter};
const RangeDialogKind kProFormaPaymentsDue{"15", "Pro Forma Payments Due Report", "Payments Due", " Date Range:",
                                           Today::NotBefore};

} // namespace collection

// With byBranch, kReturnedChecks gives the caption "Returned Checks Report By Branch" and the name
// fmCOLLECTION13DIALOGBB; without it, %2 is replaced by nothing and the name ends in DIALOG.
TfmCollectionRangeDialog::TfmCollectionRangeDialog(const collection::RangeDialogKind& kind, bool byBranch,
                                                   forms::Application& app, MainVariables& vars, QWidget* parent)
    : TfmDateRangeDialog(app, vars,
                         {.caption = QLatin1String(kind.title) + (byBranch ? QStringLiteral(" By Branch") : QString()),
                          .headings = {QLatin1String(kind.heading), QLatin1String(kind.rangeHeading)}},
                         {.today = kind.today}, parent,
                         QStringLiteral("fmCOLLECTION%1DIALOG%2")
                             .arg(QLatin1String(kind.number), byBranch ? QStringLiteral("BB") : QString()))
{
}
