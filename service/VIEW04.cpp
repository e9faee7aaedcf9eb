/*
 * Builds the payment schedule sheet, one row for each phase of a loan. Family() supplies the
 * statement's parts and its variants; the constructor takes the query from the base, gives the
 * empty suffix a plain select over SCHEDULE, and adds the borrower's name fields and the shared
 * schedule lines. The query's calculation callback leads back to the handler at the end, which
 * fills the name fields row by row.
 */
#include "service/VIEW04.h"
#include "service/reports/ColumnFit.h"

#include "platform/db/Field.h"
#include "service/reports/RecordBlocks.h"

// Built on first use and shared by the forms of the family, so it must not depend on any one
// form's state.
const reports::ReportFamily& TvfVIEW04::Family() {
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("VIEW04");
        f.title = QStringLiteral("Payment Schedule Information");
        f.queryName = QStringLiteral("dbSCHEDULEDBQUERY");
        // LOAN is qualified because both joined tables have a column of that name.
        f.columns = {QStringLiteral("LOANS.LOAN"), QStringLiteral("SCHEDULE.PHASE"),
                     QStringLiteral("SCHEDULE.PAYMENTAMOUNT$"), QStringLiteral("SCHEDULE.INTERESTRATE"),
                     QStringLiteral("SCHEDULE.BEGINDATE"), QStringLiteral("SCHEDULE.ENDDATE")};
        // A loan with phases 1, 2 and 3 gives three rows; a loan without a schedule gives none.
        f.from = QStringLiteral("LOANS JOIN SCHEDULE ON LOANS.LOAN = SCHEDULE.LOAN");
        f.loanColumn = QStringLiteral("LOANS.LOAN");
        f.nameColumns = {QStringLiteral("LOANS.LASTNAME"), QStringLiteral("LOANS.FIRSTNAME")};
        f.rowOrder = {QStringLiteral("SCHEDULE.PHASE")};
        using namespace reports::variants;
        // The all member's statement is its own (every column of SCHEDULE, below);
        // only the by-loan member orders its rows.
        f.variants = {Unordered(), Selected(QStringLiteral("LN"), QStringLiteral("LOANS.LOAN = :LOAN")),
                      Selected(QStringLiteral("SSN"), QStringLiteral("LOANS.SOCIALSECURITY   =  :SOCIALSECURITY"), Unordered()),
                      Selected(QStringLiteral("BN"), QStringLiteral("UPPER(  LOANS.LASTNAME )   =  UPPER(  :LASTNAME )"), Unordered())};
        return f;
    }();
    return family;
}

TvfVIEW04::TvfVIEW04(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                     QWidget* parent)
    : TvfRecordView(Family(), suffix, app, dm, vars,
                    records::LoanNameLookups(), parent),
      dbSCHEDULEDBQUERY(MainQuery()) {
    // Every phase: the borrower's names are lookups by LOAN, as in the join's members.
    if (Variant().suffix.isEmpty()) dbSCHEDULEDBQUERY.SetSQL(QStringLiteral("SELECT * \nFROM SCHEDULE"));
    // The callback holds this form's pointer, so the query must not calculate rows once the form
    // is gone. The flag is false both here and in the handler; keep the two alike.
    records::AddLoanNameFields(dbSCHEDULEDBQUERY, false, [this](db::DataSet& d) { dbSCHEDULEDBQUERYCalcFields(d); });
    sheet::AddLines(qbDetail, records::ScheduleLines());
    qbDetail.height = DesignPixels(150);
    reports::FitColumns(qrAnyReport);
}

void TvfVIEW04::dbSCHEDULEDBQUERYCalcFields(db::DataSet& DataSet) {
    records::SetLoanNameFields(DataSet, false);
}
