/*
 * Sets up the journal report of COLLECTION11 for the single code 21, with the flag that prints a
 * reference in place of the NSF charge.
 */
#include "service/reports/COLLECTION13.h"

namespace {

const reports::ReportFamily& ReturnedChecksFamily()
{
    static const reports::ReportFamily f = collection::JournalFamily("COLLECTION13", "Returned Checks Report", "'21'");
    return f;
}

} // namespace

TrfCOLLECTION13::TrfCOLLECTION13(const QString& suffix, forms::Application& app, TdmLOANS& dm,
                                 const ReportVariables& vars, QWidget* parent)
    : TrfCollectionJournal(ReturnedChecksFamily(), true, suffix, app, dm, vars, parent)
{
}
