/*
 * Loads, edits and saves the note of one loan on one day. SelectedLoan and AuxiliaryDate in the
 * shared MainVariables are its key, both for reading and for saving, so they must be set before
 * the form is created and stay the same until OK has run. FormCreate fills the boxes from the
 * stored note and the loan; OKBtnClick checks them and hands them to the stored procedure. The
 * outcome goes back through RetryEntry and EntryCancelled, not through a return value.
 */
#include "service/COMMENTS02.h"

#include "platform/db/Table.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/text/Dates.h"
#include "server/NoteText.h"
#include "server/ProcedureSignatures.h"
#include "service/reports/COLLECTION09LN.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

#include <QFont>

namespace {

// The number is padded to two digits, so 1 gives COMMENT01 and 12 gives COMMENT12. Columns count
// from 1, the list of slices from 0.
QString SliceColumn(int number) { return QStringLiteral("COMMENT%1").arg(number, 2, 10, QLatin1Char('0')); }

} // namespace

TfmCOMMENTS02::TfmCOMMENTS02(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmCOMMENTS02(app, dm, vars, Comments02Texts{}, parent) {}

TfmCOMMENTS02::TfmCOMMENTS02(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                             const Comments02Texts& texts, QWidget* parent)
    : forms::Form(app, parent, texts.name),
      quComments(dm.dbLOANS),
      dbComment(dm.dbLOANS, QStringLiteral("COMMENT")),
      dm_(dm),
      vars_(vars) {
    SetCaption(texts.caption);
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(560, 420);

    // The labels are children of the form, which deletes them. Only those whose text FormCreate
    // fills in are kept in members.
    auto label = [this](const char* name, const QString& caption, int left, int top, int width) {
        auto* l = new forms::Label(this, name, caption);
        l->setGeometry(left, top, width, 20);
        return l;
    };
    label("laLoan", "Loan", 16, 14, 110);
    dlLoan = label("dlLoan", {}, 130, 14, 120);
    label("laCommentDate", "Comment Date", 270, 14, 100);
    dlCommentDate = label("dlCommentDate", {}, 374, 14, 100);
    label("laBorrower", "Borrower", 16, 40, 110);
    dlBorrower = label("dlBorrower", {}, 130, 40, 400);
    label("laEmployeeID", "Employee ID", 16, 69, 110);
    deEmployeeID = new forms::Edit(this, "deEmployeeID", 10);
    deEmployeeID->setGeometry(130, 66, 110, 22);
    label("laFollowupDate", "Followup Date", 16, 98, 110);
    deFollowupDate = new forms::Edit(this, "deFollowupDate", 10);
    deFollowupDate->setGeometry(130, 95, 110, 22);
    label("laFollowupDateHint", "(mm/dd/yyyy)", 246, 98, 120);
    label("laComments", "Notes/Comments", 16, 126, 200);
    deComments = new forms::Memo(this, "deComments", server::kNoteLength);
    deComments->setGeometry(16, 148, 528, 220);

    OKBtn = new forms::Button(this, "OKBtn", "OK", forms::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->setGeometry(16, 380, 80, 26);
    CancelBtn = new forms::Button(this, "CancelBtn", "Cancel", forms::mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->setGeometry(106, 380, 80, 26);
    PrintButton = new forms::Button(this, "PrintButton", "View All Notes/Comments");
    PrintButton->setGeometry(344, 380, 200, 26);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    PrintButton->OnClick = [this] { PrintButtonClick(); };
    setTabOrder(deEmployeeID, deFollowupDate);
    setTabOrder(deFollowupDate, deComments);
    setTabOrder(deComments, OKBtn);

    quComments.SetSQL("select *\nfrom comments\nwhere loan = :loan\nand commentdate = :commentdate");
    // The parameters take their order from the signature, and OKBtnClick fills them by position:
    // loan, comment date, employee, follow-up date, then the slices from 4 on. A change of order
    // in the signature needs the same change there.
    for (const auto& param : server::ProcedureSignature(QStringLiteral("COMMENT")))
        dbComment.AddParam(param.name, param.type);
    OnCreate = [this] { FormCreate(); };
}

TfmCOMMENTS02::~TfmCOMMENTS02() = default;

void TfmCOMMENTS02::FormCreate() {
    // Closed first, so that opening it runs the query with the new loan and day.
    quComments.Close();
    quComments.Params(0).SetAsString(vars_.SelectedLoan);
    quComments.Params(1).SetAsDateTime(vars_.AuxiliaryDate);
    quComments.Open();
    dlLoan->SetCaption(vars_.SelectedLoan);
    dlCommentDate->SetCaption(text::DateToStr(vars_.AuxiliaryDate));
    deEmployeeID->SetText(quComments.FieldByName("EMPLOYEEID").AsString().trimmed());
    // No stored note, or one without a follow-up date: the empty date.
    deFollowupDate->SetText(text::DateToStr(quComments.FieldByName("FOLLOWUPDATE").AsDateTime()));
    // The slices are read in column order and joined to one text; NoteSlices cuts it up again on
    // saving.
    QStringList slices;
    for (int i = 1; i <= server::kNoteSlices; ++i) slices << quComments.FieldByName(SliceColumn(i)).AsString();
    deComments->SetText(server::JoinedNote(slices));
    quComments.Close();

    // This query belongs to the data module and is shared, so it is closed before its parameter is
    // set and again once the name is read. A blank middle initial still gets its separators:
    // "ANN", "" and "LEE" show with two spaces between them.
    dm_.dbLOANQUERY.Close();
    dm_.dbLOANQUERY.Params(0).SetAsString(vars_.SelectedLoan);
    dm_.dbLOANQUERY.Open();
    dlBorrower->SetCaption(QStringList{dm_.dbLOANQUERY.FieldByName("FIRSTNAME").AsString().trimmed(),
                                       dm_.dbLOANQUERY.FieldByName("MIDDLEINITL").AsString().trimmed(),
                                       dm_.dbLOANQUERY.FieldByName("LASTNAME").AsString().trimmed()}
                               .join(QLatin1Char(' ')));
    dm_.dbLOANQUERY.Close();

    // The defaults come after loading, so stored values win. A stored note without a follow-up
    // date gets today as well, not just a new one.
    if (deFollowupDate->Text().trimmed() == text::DateToStr(text::DateValueZero()))
        deFollowupDate->SetText(text::DateToStr(App().Clock.Today()));
    if (deEmployeeID->Text().trimmed().isEmpty()) deEmployeeID->SetText(vars_.CurrentEmployeeID);
}

void TfmCOMMENTS02::OKBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    const QString employee = deEmployeeID->Text();
    // The blank test comes first, so no lookup is made for an empty ID. The lookup ignores case,
    // but the ID is saved as typed: "ab1" matches AB1 and goes to the procedure as "ab1".
    if (employee.trimmed().isEmpty() ||
        !dm_.taEMPLOYEES.Locate("EMPLOYEEID", {employee}, db::LocateOptions(db::LocateOption::CaseInsensitive))) {
        RefuseEntry(this, vars_.RetryEntry, QStringLiteral("Invalid Employee ID"));
        return;
    }
    // Until COMMENT has run the entry counts as refused: an error on the way
    // (the follow-up date, the database) brings the editor back with its text.
    vars_.RetryEntry = 1;
    // A date that does not convert leaves the method here, before any parameter of the procedure
    // is set.
    const QDate followup = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Followup Date"),
                                                        [&] { return text::StrToDate(deFollowupDate->Text()); });
    dbComment.Params(0).SetAsString(vars_.SelectedLoan);
    dbComment.Params(1).SetAsDateTime(vars_.AuxiliaryDate);
    dbComment.Params(2).SetAsString(employee);
    dbComment.Params(3).SetAsDateTime(followup);
    // NoteSlices has to return at least kNoteSlices entries, as at() does not allow an index past
    // the end. Slice 0 goes to parameter 4, slice 1 to parameter 5 and so on.
    const QStringList slices = server::NoteSlices(deComments->Text());
    for (int i = 0; i < server::kNoteSlices; ++i) dbComment.Params(4 + i).SetAsString(slices.at(i));
    dbComment.ExecProc();
    // Reached only when ExecProc has returned without an error.
    vars_.RetryEntry = 0;
}

// RetryEntry is cleared too, because an OK that failed before may have left it at 1, which would
// ask for the editor again.
void TfmCOMMENTS02::CancelBtnClick() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

// The report lives until the end of this statement, so it is destroyed as soon as Preview returns.
void TfmCOMMENTS02::PrintButtonClick() { NotesReport()->Preview(); }

// The caller owns the report. A derived editor overrides this to preview another one, and
// PrintButtonClick needs no change.
std::unique_ptr<TfmReportForm> TfmCOMMENTS02::NotesReport() {
    return forms::CreateForm<TrfCOLLECTION09LN>(App(), dm_, vars_, this);
}
