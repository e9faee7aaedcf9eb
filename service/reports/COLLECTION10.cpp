/*
 * Asks for a follow-up date and prints the note lines due on that day, by loan. The dialog turns
 * the typed text into AuxiliaryDate and reports the outcome through RetryEntry and EntryCancelled.
 * The report reads AuxiliaryDate while it is being constructed, so the dialog must have finished
 * first. Its rows have the same columns, join and line clean-up as the notes report.
 */
#include "service/reports/COLLECTION10.h"
#include "service/reports/ColumnFit.h"

#include "platform/db/Field.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/text/Dates.h"
#include "server/NoteText.h"
#include "service/reports/COLLECTION09.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/ValidationExceptions.h"

namespace {

using namespace reports::variants;
using reports::Key;

// The condition is an equality, so notes due earlier or later are left out, and so are notes
// without a follow-up date, as null equals nothing in SQL.
const reports::ReportFamily& FollowupFamily()
{
    static const reports::ReportFamily f{
        .name = QStringLiteral("COLLECTION10"),
        .title = QStringLiteral("Collection Followup Report"),
        .queryName = QStringLiteral("quFollowup"),
        .columns = notes::NoteLineColumns(),
        .from = notes::NoteLinesFrom(),
        .where = QStringLiteral("COMMENTS.FOLLOWUPDATE = :FOLLOWUPDATE"),
        .loanColumn = QStringLiteral("COMMENTS.LOAN"),
        .dateColumn = QStringLiteral("COMMENTS.COMMENTDATE"),
        .rowOrder = {"COMMENTSDETAIL.COMMENTNUMBER"},
        .variants = {Plain({Key::Loan, Key::Date})},
    };
    return f;
}

report::MmRect FollowupAt(double left, double top, double width)
{
    return {DesignPixels(left), DesignPixels(top), DesignPixels(width), DesignPixels(17)};
}

} // namespace

TrfCOLLECTION10::TrfCOLLECTION10(forms::Application& app, TdmLOANS& dm, const MainVariables& vars, QWidget* parent)
    : TrfFamilyReport(FollowupFamily(), QString(), app, dm.dbLOANS, parent), quFollowup(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // The query itself selects no names, so these lookups bring them in from the loans table by
    // LOAN. They come before the call that adds BORROWER; the parts and two blanks take at most 39
    // of its 40 characters.
    const std::pair<const char*, int> borrower[] = {{"FIRSTNAME", 15}, {"MIDDLEINITL", 2}, {"LASTNAME", 20}};
    for (const auto& [column, size] : borrower)
        quFollowup.AddLookupField(QLatin1String(column), db::FieldType::String, size, QStringLiteral("LOAN"),
                                  &dm.taLOANS, QStringLiteral("LOAN"), QLatin1String(column));
    quFollowup.AddCalculatedField(QStringLiteral("CL"), db::FieldType::String, server::kNoteSliceWidth);
    quFollowup.OnCalcFields = [](db::DataSet& ds) {
        ds.FieldByName(QStringLiteral("CL")).SetAsString(notes::PrintedNoteLine(ds.FieldByName(QStringLiteral("COMMENT")).AsString()));
    };
    names::AddNameAndAddressFields(quFollowup, {.form = names::NameForm::WithMiddleInitial, .nameWidth = 40,
                                                .nameField = QStringLiteral("BORROWER")});

    // These are the headings only. The data items are placed by hand below, at the same left
    // positions 0, 80, 285, 360 and 445, so a column has to be moved in both places.
    AddColumns({
        {"", {"Loan", "Account"}, 0, 75},
        {"", {"Customer", "Name"}, 80, 200},
        {"", {"Comment", "Date"}, 285, 70},
        {"", {"Employee", "ID"}, 360, 80},
        {"", {"Notes/", "Comments"}, 445, 100},
    });
    // One line per loan, then its notes' lines.
    report::Group& loan = qrAnyReport.AddGroup(QStringLiteral("qbLoanHeader"), QStringLiteral("LOAN"));
    loan.header.name = QStringLiteral("qbLoanHeader");
    loan.header.height = DesignPixels(22);
    loan.header.Add(report::Item::DataText("qtLOAN", "LOAN", FollowupAt(0, 4, 75)));
    loan.header.Add(report::Item::DataText("qtBORROWER", "BORROWER", FollowupAt(80, 4, 200)));
    loan.header.Add(report::Item::DataText("qtCOMMENTDATE", "COMMENTDATE", FollowupAt(285, 4, 70), "mm/dd/yyyy"));
    loan.header.Add(report::Item::DataText("qtEMPLOYEEID", "EMPLOYEEID", FollowupAt(360, 4, 80)));
    // Starts under its heading at 445 but is 320 wide against the heading's 100, as the note text
    // needs the rest of the line.
    qbDetail.Add(report::Item::DataText("qtCL", "CL", FollowupAt(445, 1, 320)));
    qbSummary.enabled = false;

    // The heading and the query parameter take the same variable, so the printed date is the one
    // selected by.
    AddHeaderLabel(QStringLiteral("qlFollowupDate"), text::DateToStr(vars.AuxiliaryDate), 200, 48);
    OpenQuery([&](db::Query& q) { q.ParamByName(QStringLiteral("FOLLOWUPDATE")).SetAsDateTime(vars.AuxiliaryDate); });
    reports::FitColumns(qrAnyReport);
}

TrfCOLLECTION10::~TrfCOLLECTION10() { CloseQuery(); }

TfmCOLLECTION10DIALOG::TfmCOLLECTION10DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent)
    : TfmReportDialog(app, vars, QStringLiteral("Collection Followup Report"), parent,
                      QStringLiteral("fmCOLLECTION10DIALOG"))
{
    deFollowupDate = AddDateBox(QStringLiteral("deFollowupDate"), QStringLiteral("Followup Date:"));
    FitPanel();
    OnCreate = [this] { FormCreate(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

// Starts out as cancelled, so that closing the window without pressing a button counts as a cancel
// and does not bring the dialog back.
void TfmCOLLECTION10DIALOG::FormCreate()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

void TfmCOLLECTION10DIALOG::OKBtnClick()
{
    vars_.EntryCancelled = 0;
    // Set until the date is read, so an unreadable one brings the dialog back.
    vars_.RetryEntry = 1;
    // Unreadable text raises here and skips the rest: AuxiliaryDate keeps its former value, with
    // EntryCancelled 0 and RetryEntry 1. A readable date ends with both at 0.
    const QDate date = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Followup Date"),
                                                    [&] { return text::StrToDate(deFollowupDate->Text()); });
    vars_.AuxiliaryDate = date;
    vars_.RetryEntry = 0;
}

// RetryEntry is cleared as well, because an earlier failed OK may have left it at 1 and the retry
// loop would show the dialog again. AuxiliaryDate is not touched.
void TfmCOLLECTION10DIALOG::CancelBtnClick()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}
