/*
 * Prints the credit rating trial balance by coborrower, with a row for each pairing of an open
 * loan and a coborrower. The family supplies the joined query, the constructor adds the
 * coborrower's full name as a field, and LayOutCreditRating from the customer report draws the
 * lines and totals and opens the query.
 */
#include "service/reports/OPERATIONS06.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/OPERATIONS05.h"

#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using namespace reports::variants;

const reports::ReportFamily& Operations06CreditByCoborrower()
{
    // LOAN, LASTNAME and FIRSTNAME exist in both tables, so the columns are qualified, and the
    // loan, name and branch columns are spelled out for the sort keys. The inner join leaves out a
    // loan that has no coborrower.
    static const reports::ReportFamily f{
        .name = QStringLiteral("OPERATIONS06"),
        .title = QStringLiteral("Credit Rating Trial Balance By CoBorrower"),
        .queryName = QStringLiteral("dbCREDITBYCOBORROWER"),
        .columns = {"COBORROWERS.LASTNAME", "COBORROWERS.FIRSTNAME", "LOANS.LOAN", "LOANS.NOTEDATE",
                    "LOANS.NOTEAMOUNT$", "LOANS.MATURITYTERM", "LOANS.CURRENTPRINCIPALBALANCE$",
                    "LOANS.CURRENTPAYMENTDUE$", "LOANS.CURRENTDUEDATE", "LOANS.CURRENTDAYSLATE",
                    "LOANS.FORECLOSUREINDICATOR", "LOANS.BANKRUPTCYINDICATOR", "LOANS.BANKSTATUSCODE"},
        .from = QStringLiteral("LOANS JOIN COBORROWERS ON COBORROWERS.LOAN = LOANS.LOAN"),
        .where = QStringLiteral("LOANS.PAYOFFDATE IS NULL"),
        .loanColumn = QStringLiteral("LOANS.LOAN"),
        .nameColumns = {QStringLiteral("COBORROWERS.LASTNAME"), QStringLiteral("COBORROWERS.FIRSTNAME")},
        .branchColumn = QStringLiteral("LOANS.BRANCHCODE"),
        .variants = {Plain({reports::Key::BorrowerName, reports::Key::Loan}),
                     ByBranch(Plain({reports::Key::BorrowerName, reports::Key::Loan}))},
    };
    return f;
}

} // namespace

TrfOPERATIONS06::TrfOPERATIONS06(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(Operations06CreditByCoborrower(), suffix, app, dm.dbLOANS, parent),
      dbCREDITBYCOBORROWER(MainQuery())
{
    // No test for an empty first name: such a coborrower prints with a leading blank.
    names::AddNameAndAddressFields(dbCREDITBYCOBORROWER, {.form = names::NameForm::FirstAndLast, .nameWidth = 36,
                                                          .nameField = QStringLiteral("COBORROWERNAME")});
    // The name passed here must match the nameField above, and the field must exist already,
    // because this call opens the query.
    reports::LayOutCreditRating(*this, dm, QStringLiteral("COBORROWERNAME"), QStringLiteral("CoBorrower Name"));
    reports::FitColumns(qrAnyReport);
}
