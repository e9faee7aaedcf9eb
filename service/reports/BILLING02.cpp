/*
 * Prints mailing labels from a single query over the open loans, with the name and address fields
 * added to its rows. The query is handed to the report runner, which opens and closes it through
 * the two handlers.
 */
#include "service/reports/BILLING02.h"

#include "shared/LoanData.h"
#include "shared/NameAddress.h"

TfmBILLING02::TfmBILLING02(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("CustomerMailingLabels"), QStringLiteral("Print Mailing Labels For Borrowers"),
                      parent, QStringLiteral("fmBILLING02")),
      quMailingLabels(dm.dbLOANS)
{
    // A loan is open while its PAYOFFDATE is empty.
    quMailingLabels.SetSQL(QStringLiteral(
        "SELECT LOAN,\nFIRSTNAME,\nMIDDLEINITL,\nLASTNAME,\nADDRESSLINE1,\nADDRESSLINE2,\nCITY,\nSTATE,\nZIPCODE\n"
        "FROM LOANS\nWHERE PAYOFFDATE IS NULL\nORDER BY LASTNAME, FIRSTNAME, MIDDLEINITL, LOAN"));
    names::AddNameAndAddressFields(quMailingLabels,
                                   {.form = names::NameForm::WithMiddleInitial, .nameWidth = 40, .lineWidth = 40});
    // The connection bears the report's name, not the query's.
    ConnectAs(QStringLiteral("RvDSCustomerMailingLabels"), quMailingLabels);
    // Closing before opening runs the query anew, so a repeated run reads current rows.
    OnOpenQueries = [this] {
        quMailingLabels.Close();
        quMailingLabels.Open();
    };
    OnCloseQueries = [this] { quMailingLabels.Close(); };
}
