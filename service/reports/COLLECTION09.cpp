/*
 * Builds a printed list of note lines grouped by loan and note, either for every loan or for the
 * loans that the suffix LN, SSN or BN selects. The constructor chooses where borrower data comes
 * from, adds the lookup and calculated fields, lays out the bands and only then opens the queries,
 * since the fields must exist before rows are read. The suffix decides both the variant's
 * condition and the borrower source, so the two have to agree. The column list, the join and the
 * line clean-up are shared with the follow-up report, and a change to them shows there too.
 */
#include "service/reports/COLLECTION09.h"
#include "service/reports/ColumnFit.h"

#include "platform/db/Table.h"
#include "server/NoteText.h"
#include "shared/LoanData.h"

namespace {

using reports::Key;
using namespace reports::variants;

// The column name serves twice: as the column read in the borrower source and as the name of the
// field added to the note query. The size is the length of that string field.
struct Lookup {
    const char* column;
    int size;
};

// What each line shows of its loan, looked up in taLOANS.
const Lookup kLoanColumns[] = {{"FIRSTNAME", 15}, {"MIDDLEINITL", 2}, {"LASTNAME", 20},
                               {"ADDRESSLINE1", 35}, {"CITY", 20}, {"STATE", 2},
                               {"ZIPCODE", 10}, {"HOMEPHONE", 13}, {"WORKPHONE", 13}};

// Strips the blanks around a stored value, so that the callers decide how many blanks stand
// between the joined parts.
QString Trimmed(db::DataSet& ds, const char* field) { return ds.FieldByName(field).AsString().trimmed(); }

// Converts design pixels to the report's measure. Labels leave the width out and get 0, while data
// items pass one; the height is 17 design pixels either way.
report::MmRect At(double left, double top, double width = 0) {
    return {DesignPixels(left), DesignPixels(top), width > 0 ? DesignPixels(width) : 0, DesignPixels(17)};
}

} // namespace

// The names carry their table because LOAN and COMMENTDATE exist in both joined tables. The fields
// are read back by their bare names, such as COMMENT and LOAN.
const QStringList& notes::NoteLineColumns() {
    static const QStringList columns{"COMMENTS.LOAN",  "COMMENTS.COMMENTDATE",         "COMMENTS.EMPLOYEEID",
                                     "COMMENTS.FOLLOWUPDATE", "COMMENTSDETAIL.COMMENTNUMBER", "COMMENTSDETAIL.COMMENT"};
    return columns;
}

// An inner join: a note with three lines gives three rows that repeat its date and employee, and a
// note without lines gives none.
const QString& notes::NoteLinesFrom() {
    static const QString from = QStringLiteral("COMMENTS JOIN COMMENTSDETAIL ON COMMENTSDETAIL.LOAN = COMMENTS.LOAN "
                                               "AND COMMENTSDETAIL.COMMENTDATE = COMMENTS.COMMENTDATE");
    return from;
}

// Works on its own copy of the text. Each character is replaced by one blank, so the length stays
// the same and a line that fits the CL field still fits; a carriage return and line feed together
// become two blanks.
QString notes::PrintedNoteLine(QString line) {
    return line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

const reports::ReportFamily& notes::NotesFamily() {
    static const reports::ReportFamily family{
        .name = "COLLECTION09",
        .title = "Loan Notes/Comments",
        .queryName = "quComments",
        .columns = NoteLineColumns(),
        .from = NoteLinesFrom(),
        .loanColumn = "COMMENTS.LOAN",
        .dateColumn = "COMMENTS.COMMENTDATE",
        .dateDescending = true,
        .rowOrder = {"COMMENTSDETAIL.COMMENTNUMBER"},
        .variants = {Plain({Key::Loan, Key::Date}), Selected("LN", "COMMENTS.LOAN = :LOAN", Plain({Key::Loan, Key::Date})),
                     Selected("SSN", "COMMENTS.LOAN IN (SELECT LOAN FROM LOANS WHERE SOCIALSECURITY = :SOCIALSECURITY)",
                              Plain({Key::Loan, Key::Date})),
                     Selected("BN", "COMMENTS.LOAN IN (SELECT LOAN FROM LOANS WHERE UPPER(LASTNAME) = UPPER(:LASTNAME))",
                              Plain({Key::Loan, Key::Date}))}};
    return family;
}

TrfCOLLECTION09::TrfCOLLECTION09(const QString& suffix, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                 QWidget* parent)
    : TrfFamilyReport(notes::NotesFamily(), suffix, app, dm.dbLOANS, parent), quBorrowers(dm.dbLOANS) {
    // The members by number and by name read the borrowers from a query of
    // their own selection; the others from the data module's loans table.
    const bool ownBorrowers = suffix == QLatin1String("SSN") || suffix == QLatin1String("BN");
    // These conditions repeat the ones inside the SSN and BN variants. Change both together, or
    // notes could be selected whose loan is not among the borrowers.
    if (suffix == QLatin1String("SSN"))
        quBorrowers.SetSQL("SELECT * FROM LOANS WHERE SOCIALSECURITY = :SOCIALSECURITY");
    else if (suffix == QLatin1String("BN"))
        quBorrowers.SetSQL("SELECT * FROM LOANS WHERE UPPER(LASTNAME) = UPPER(:LASTNAME)");
    // The cast gives both arms of the conditional the same pointer type. The loans table is not
    // opened in this constructor, unlike quBorrowers.
    db::DataSet* borrowers = ownBorrowers ? static_cast<db::DataSet*>(&quBorrowers) : &dm.taLOANS;
    for (const Lookup& l : kLoanColumns)
        quComments.AddLookupField(l.column, db::FieldType::String, l.size, "LOAN", borrowers, "LOAN", l.column);
    // The widths hold the longest parts: 15 + 2 + 20 characters and two blanks make 39 of 40 for
    // BORROWER, and 20 + 2 + 10 and two blanks make 34 of 70 for ADDRESS.
    quComments.AddCalculatedField("BORROWER", db::FieldType::String, 40);
    quComments.AddCalculatedField("ADDRESS", db::FieldType::String, 70);
    quComments.AddCalculatedField("CL", db::FieldType::String, server::kNoteSliceWidth);
    // Reads and writes only the row it is handed and captures nothing, so it does not depend on
    // the form.
    quComments.OnCalcFields = [](db::DataSet& ds) {
        // Both blanks stay when there is no middle initial.
        ds.FieldByName("BORROWER").SetAsString(Trimmed(ds, "FIRSTNAME") + ' ' + Trimmed(ds, "MIDDLEINITL") + ' ' +
                                               Trimmed(ds, "LASTNAME"));
        ds.FieldByName("ADDRESS").SetAsString(Trimmed(ds, "CITY") + ' ' + Trimmed(ds, "STATE") + ' ' +
                                              Trimmed(ds, "ZIPCODE"));
        ds.FieldByName("CL").SetAsString(notes::PrintedNoteLine(ds.FieldByName("COMMENT").AsString()));
    };

    report::Font bold;
    bold.bold = true;
    qbColumnHeader.name = QStringLiteral("qbColumnHeader");
    // Room for two rows of items: the lower one starts at 24 and is 17 high, ending at 41 of 48.
    qbColumnHeader.height = DesignPixels(48);
    qbColumnHeader.Add(report::Item::Label("qlLoanAccount", "Loan Account:", At(0, 4))).WithFont(bold);
    qbColumnHeader.Add(report::Item::DataText("qtLOAN", "LOAN", At(110, 4, 100)));
    qbColumnHeader.Add(report::Item::DataText("qtADDRESSLINE1", "ADDRESSLINE1", At(270, 4, 240)));
    qbColumnHeader.Add(report::Item::Label("qlHomePhone", "Home Phone:", At(515, 4))).WithFont(bold);
    qbColumnHeader.Add(report::Item::DataText("qtHOMEPHONE", "HOMEPHONE", At(625, 4, 95)));
    qbColumnHeader.Add(report::Item::Label("qlCustomerName", "Customer Name:", At(0, 24))).WithFont(bold);
    qbColumnHeader.Add(report::Item::DataText("qtBORROWER", "BORROWER", At(110, 24, 160)));
    qbColumnHeader.Add(report::Item::DataText("qtADDRESS", "ADDRESS", At(270, 24, 240)));
    qbColumnHeader.Add(report::Item::Label("qlBusinessPhone", "Business Phone:", At(515, 24))).WithFont(bold);
    qbColumnHeader.Add(report::Item::DataText("qtWORKPHONE", "WORKPHONE", At(625, 24, 95)));

    // Each loan on a page of its own, its block above (the column header
    // prints with the page's first row); then one group per note, the newest first.
    report::Group& loan = qrAnyReport.AddGroup("qbLoanHeader", "LOAN", true);
    // The header gets no items, because the loan's block is in the column header; this group is
    // here for the page break. It is added before the note group so that it encloses it, matching
    // the query's order of loan, then date.
    loan.header.name = QStringLiteral("qbLoanHeader");
    // One group per note, the newest first.
    report::Group& note = qrAnyReport.AddGroup("qbCommentDateHeader", "COMMENTDATE");
    note.header.name = QStringLiteral("qbCommentDateHeader");
    note.header.height = DesignPixels(28);
    note.header.Add(report::Item::Label("qlCommentDate", "Comment Date:", At(0, 8))).WithFont(bold);
    note.header.Add(report::Item::DataText("qtCOMMENTDATE", "COMMENTDATE", At(100, 8, 80), "mm/dd/yyyy"));
    note.header.Add(report::Item::Label("qlEmployeeID", "Employee ID:", At(200, 8))).WithFont(bold);
    note.header.Add(report::Item::DataText("qtEMPLOYEEID", "EMPLOYEEID", At(290, 8, 90)));
    note.header.Add(report::Item::Label("qlFollowupDate", "Followup Date:", At(400, 8))).WithFont(bold);
    note.header.Add(report::Item::DataText("qtFOLLOWUPDATE", "FOLLOWUPDATE", At(500, 8, 80), "mm/dd/yyyy"));

    qbDetail.height = DesignPixels(19);
    qbDetail.Add(report::Item::DataText("qtCL", "CL", At(20, 1, 600)));
    qbSummary.enabled = false;

    // Each borrower query has exactly one parameter, so index 0 fits both. It is opened before the
    // note query, whose lookups read from it.
    if (ownBorrowers) {
        quBorrowers.Params(0).SetAsString(suffix == QLatin1String("SSN") ? vars.SelectedTaxID.Value()
                                                                        : vars.SelectedLastName.Value());
        quBorrowers.Open();
    }
    // Only the parameter that the variant's condition contains is set; the all member has none to
    // set.
    OpenQuery([&](db::Query& q) {
        if (Variant().suffix == QLatin1String("LN")) q.ParamByName("LOAN").SetAsString(vars.SelectedLoan);
        if (Variant().suffix == QLatin1String("SSN")) q.ParamByName("SOCIALSECURITY").SetAsString(vars.SelectedTaxID);
        if (Variant().suffix == QLatin1String("BN")) q.ParamByName("LASTNAME").SetAsString(vars.SelectedLastName);
    });
    reports::FitColumns(qrAnyReport);
}

// Closes the note query while quBorrowers, which its lookup fields may point to, still exists:
// members are destroyed after this body has run.
TrfCOLLECTION09::~TrfCOLLECTION09() { CloseQuery(); }
