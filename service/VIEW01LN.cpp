/*
 * Prints one loan's borrower page, working on the data module's dbLOANS. The constructor sets the
 * SQL, lookups, calculated fields and lines; FormCreate, run later through OnCreate, opens the
 * lookup tables, sets the loan and opens the query.
 */
#include "service/VIEW01LN.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shared/LoanData.h"
#include "shared/RecordSheet.h"
#include "service/reports/RecordBlocks.h"

TvfVIEW01LN::TvfVIEW01LN(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent)
    : TfmReportForm(app, parent, QStringLiteral("vfVIEW01LN")), dbBORROWERDBQUERY(dm.dbLOANS), dm_(dm), vars_(vars) {
    SetCaption(QStringLiteral("Borrower Information"));
    SetReportTitle(QStringLiteral("Borrower Information"));

    // This replaces the SQL dbLOANS had before, and :LOAN stays without a value until FormCreate.
    dbBORROWERDBQUERY.SetSQL(QStringLiteral("SELECT * \nFROM LOANS\nWHERE LOAN  =  :LOAN"));
    AddViewLookups(dbBORROWERDBQUERY, dm, records::BorrowerLookups());
    records::AddBorrowerFields(dbBORROWERDBQUERY, [this](db::DataSet& d) { dbBORROWERDBQUERYCalcFields(d); });
    SetDataSet(dbBORROWERDBQUERY);

    qbColumnHeader.enabled = false;
    qbSummary.enabled = false;
    qbDetail.forceNewPage = true;
    qbDetail.height = sheet::AddLines(qbDetail, records::BorrowerViewLines()) + 2;
    OnCreate = [this] { FormCreate(); };
}

TvfVIEW01LN::~TvfVIEW01LN() = default;

void TvfVIEW01LN::FormCreate() {
    // The descriptions come from the tables the lookups read; the reference
    // tables among them are opened here when the caller has not.
    OpenViewLookups(dm_, records::BorrowerLookups());
    // Closed first, because dbLOANS may still be open on other rows; the parameter must be set
    // before Open for the new loan to be read.
    dbBORROWERDBQUERY.Close();
    // SelectedLoan is read here and not in the constructor, so the caller must have set it before
    // OnCreate runs.
    dbBORROWERDBQUERY.ParamByName(QStringLiteral("LOAN")).SetAsString(vars_.SelectedLoan);
    dbBORROWERDBQUERY.Open();
}

void TvfVIEW01LN::dbBORROWERDBQUERYCalcFields(db::DataSet& DataSet) {
    records::SetBorrowerFields(DataSet);
}
