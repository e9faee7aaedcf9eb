/*
 * Shows one loan with its journal and turns the user's choice of button into flags that the
 * surrounding command acts on. The constructor builds the controls and statements without reading
 * the loan; FormCreate runs the ledger procedure and clears the flags, and ShowLoan then positions
 * the loans table and opens the journal. That order matters, because the journal shows balances
 * the procedure has just written. A button passes through Closing, which leaves its request in
 * MainVariables, and RunLedgerCard supplies the steps that answer each request.
 */
#include "service/VIEW045.h"

#include "platform/db/Field.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"
#include "platform/forms/AlignLayout.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/DBText.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "platform/text/FormatDateTime.h"
#include "service/COMMENTS02.h"
#include "service/VIEW03LN.h"
#include "service/reports/COLLECTION08.h"
#include "service/transactions/HISTORY.h"
#include "shared/CommandShapes.h"
#include "shared/LoanData.h"
#include "shared/SelectDialogs.h"

#include <QApplication>
#include <QStyle>

namespace {

// A caption and the loans table's fields beside it, at a place of the top panel.
struct View045Value {
    // Null when the value continues the line above, as ADDRESSLINE2 does; no label is made then.
    const char* caption;
    // Several fields share one value's width in equal parts. The first one also names the label,
    // so no two captioned entries may begin with the same field.
    std::vector<const char*> fields;
    // left is in pixels, but top is a row number counted from 0.
    int left, top;
};

// Height of a row in pixels, used both for the step between rows and for the controls in them.
constexpr int kView045Line = 19;
// Left edge of the right-hand column. The left column's values end at 8 + 115 + 250 = 373, so they
// stay clear of it.
constexpr int kView045Right = 400;

// Rows 10 and 11 on the right are left free here, because the constructor puts the note dates
// there.
const std::vector<View045Value>& View045Values() {
    static const std::vector<View045Value> values = {
        {"Loan Account:", {"LOAN"}, 8, 0},
        {"SSN/Tax ID:", {"SOCIALSECURITY"}, 8, 1},
        {"Customer Name:", {"CUSTOMERNAME"}, 8, 2},
        {"Spouse Name:", {"SPOUSEFIRSTNAME", "SPOUSELASTNAME"}, 8, 3},
        {"Address:", {"ADDRESSLINE1"}, 8, 4},
        {nullptr, {"ADDRESSLINE2"}, 8, 5},
        {nullptr, {"CITY", "STATE", "ZIPCODE"}, 8, 6},
        {"Home Phone:", {"HOMEPHONE"}, 8, 7},
        {"Business Phone:", {"WORKPHONE"}, 8, 8},
        {"Note Date:", {"NOTEDATE"}, kView045Right, 0},
        {"Note Amount:", {"NOTEAMOUNT$"}, kView045Right, 1},
        {"Note Rate:", {"NOTERATE"}, kView045Right, 2},
        {"Payment Amount:", {"PAYMENTAMOUNT$"}, kView045Right, 3},
        {"Principal Balance:", {"CURRENTPRINCIPALBALANCE$"}, kView045Right, 4},
        {"Accrued Interest:", {"CURRENTINTERESTACCRUED$"}, kView045Right, 5},
        {"Current Due Date:", {"CURRENTDUEDATE"}, kView045Right, 6},
        {"Payment Due:", {"CURRENTPAYMENTDUE$"}, kView045Right, 7},
        {"Days Late:", {"CURRENTDAYSLATE"}, kView045Right, 8},
        {"Maturity Date:", {"MATURITYDATE"}, kView045Right, 9},
    };
    return values;
}

// The grid's columns: title, field, width; the hidden ones have no title.
struct View045Column {
    const char* title;
    const char* field;
    int width;
};
// A field must be a column of daily or the lookup TRANSACTIONDESCRIPTION that the constructor adds
// to the journal query.
const View045Column kView045Columns[] = {
    {"Code", "TRANSACTIONCODE", 35},  {"Date", "TRANSACTIONDATE", 70},   {"Tran", "TRANSACTIONNUMBER", 35},
    {"Entry", "ENTRYDATE", 70},       {"Employee", "EMPLOYEEID", 70},     {"Reference", "REFERENCE", 80},
    {"Total", "TOTALAMOUNT$", 70},    {"Principal", "PRINCIPAL$", 70},    {"Interest", "INTEREST$", 70},
    {"Balance", "BALANCE", 70},       {"Description", "TRANSACTIONDESCRIPTION", 120},
    {nullptr, "LOAN", 0},             {nullptr, "LATECHARGE$", 0},        {nullptr, "MONEYTYPECODE", 0},
};

// An invalid date is replaced by the zero date before formatting, so the label shows a date even
// when there is none to show.
QString View045Date(const QDate& date) {
    return text::FormatDateTime(QStringLiteral("mm/dd/yyyy"), date.isValid() ? date : text::DateValueZero());
}

} // namespace

TfmVIEW045::TfmVIEW045(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmVIEW045(app, dm, vars, View045Options{}, parent) {}

// dsLedgerCard is given the address of quLedgerCard, which is declared before it and so is already
// constructed. The data module and the variables are held by reference and must outlive the form.
TfmVIEW045::TfmVIEW045(forms::Application& app, TdmLOANS& dm, MainVariables& vars, const View045Options& options,
                       QWidget* parent)
    : TfmDatabaseForm(app, parent, options.name),
      quLedgerCard(dm.dbLOANS),
      dsLedgerCard(&quLedgerCard),
      quComments(dm.dbLOANS),
      dm_(dm),
      vars_(vars) {
    SetCaption(QStringLiteral("Ledger Card"));
    resize(860, 620);

    // Top panel: the loan's row, then the latest note's dates and the picture.
    paTop->SetExtent(12 + 12 * kView045Line);
    for (const View045Value& v : View045Values()) {
        // Row 3, for instance, lies at 6 + 3 * 19 = 63.
        const int top = 6 + v.top * kView045Line;
        if (v.caption) {
            auto* label = new forms::Label(paTop, QStringLiteral("la") + QLatin1String(v.fields.front()),
                                           QString::fromLatin1(v.caption));
            label->setGeometry(v.left, top, 110, kView045Line);
        }
        int left = v.left + 115;
        // Whole-number division: CITY, STATE and ZIPCODE get 250 / 3 = 83 each, of which 4 are
        // kept as a gap, so each control is 79 wide.
        const int width = v.fields.size() == 1 ? 250 : 250 / int(v.fields.size());
        for (const char* field : v.fields) {
            auto* value = new forms::DBText(paTop, QStringLiteral("dt") + QLatin1String(field), &dm.dsLOANS,
                                            QLatin1String(field));
            value->setGeometry(left, top, width - 4, kView045Line);
            // Kept so that ShowLoan can detach the values from the loans table when the loan is
            // not found, and attach them again when it is.
            LoanValues.push_back(value);
            left += width;
        }
    }
    // Row 10, at 6 + 190 = 196, directly below Maturity Date in row 9.
    const int notesTop = 6 + 10 * kView045Line;
    auto* laComment = new forms::Label(paTop, "laCommentDate", "Last Comment Date:");
    laComment->setGeometry(kView045Right, notesTop, 110, kView045Line);
    // A plain label, not bound to a data source: LoadNoteDates writes its text.
    deCommentDate = new forms::Label(paTop, "deCommentDate");
    deCommentDate->setGeometry(kView045Right + 115, notesTop, 90, kView045Line);
    auto* laFollowup = new forms::Label(paTop, "laFollowupDate", "Followup Date:");
    laFollowup->setGeometry(kView045Right, notesTop + kView045Line, 110, kView045Line);
    deFollowupDate = new forms::Label(paTop, "deFollowupDate");
    deFollowupDate->setGeometry(kView045Right + 115, notesTop + kView045Line, 90, kView045Line);
    Image1 = new forms::Image(paTop, "Image1");
    Image1->setPixmap(QApplication::style()->standardPixmap(QStyle::SP_FileDialogInfoView));
    Image1->setGeometry(kView045Right + 215, notesTop, 2 * kView045Line, 2 * kView045Line);

    // Middle panel: the journal, read-only, under bold titles.
    quLedgerCard.SetSQL(QStringLiteral("select * from daily\nwhere loan = :loan\n"
                                       "order by transactiondate, transactioncode, transactionnumber"));
    // The description is found through the row's TRANSACTIONCODE in taTRANSACTIONS, which is why
    // the command opens that table along with the journal's.
    quLedgerCard.AddLookupField(QStringLiteral("TRANSACTIONDESCRIPTION"), db::FieldType::String, 35,
                                QStringLiteral("TRANSACTIONCODE"), &dm.taTRANSACTIONS,
                                QStringLiteral("TRANSACTIONCODE"), QStringLiteral("TRANSACTIONDESCRIPTION"));
    // Set as a hook because ShowLoan closes and opens the query for each loan, and the display
    // formats are then applied to the fields of the new result.
    quLedgerCard.AfterOpen = [](db::DataSet& ds) {
        for (const char* date : {"TRANSACTIONDATE", "ENTRYDATE"})
            ds.FieldByName(QLatin1String(date)).DisplayFormat = QStringLiteral("mm/dd/yy");
        for (const char* money : {"TOTALAMOUNT$", "PRINCIPAL$", "INTEREST$", "LATECHARGE$", "BALANCE"})
            ds.FieldByName(QLatin1String(money)).DisplayFormat = QStringLiteral("$###,###,##0.00");
    };
    // The inner select finds the loan's latest comment date and the outer one its row. Two notes
    // on that same date both come back, and the labels then show the first. The loan parameter
    // appears twice, which LoadNoteDates allows for.
    quComments.SetSQL(QStringLiteral("select commentdate, followupdate\nfrom comments\nwhere loan = :loan\n"
                                     "and commentdate in (select max( commentdate ) from comments where loan = :loan)"));

    paMiddle->show();
    DBGrid1 = new forms::DBGrid(paMiddle, "DBGrid1");
    forms::SetAlign(DBGrid1, forms::Align::Client);
    DBGrid1->SetDataSource(&dsLedgerCard);
    DBGrid1->SetTitleBold(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const View045Column& c : kView045Columns) {
        forms::GridColumn column;
        column.fieldName = QLatin1String(c.field);
        // A hidden column still gets a title, its field name, but is not displayed.
        column.title = c.title ? QString::fromLatin1(c.title) : QLatin1String(c.field);
        column.width = c.width;
        column.visible = c.title != nullptr;
        DBGrid1->AddColumn(column);
    }

    // Bottom panel: no navigator; OK, Cancel and the four requests.
    DBNavigator1->SetVisibleButtons({});
    DBNavigator1->setEnabled(false);
    DBNavigator1->hide();
    int left = 4;
    // Places a button and moves left on by 146, its width of 140 and a gap of 6, giving 4, 150,
    // 296 and 442. Without the vehicle button, Print Ledger Card moves up to 296. Each button
    // closes the form with mrOk, so the flags and not the modal result tell the requests apart.
    auto request = [&](forms::Button*& button, const char* name, const char* caption) {
        button = new forms::Button(paBottom, name, caption, forms::mrOk);
        button->setGeometry(left, 6, 140, 25);
        left += 146;
    };
    request(PostTransactions, "PostTransactions", "Post New Transaction");
    request(PostNotes, "PostNotes", "Post Notes/Comments");
    if (options.viewPropertyInfo) request(ViewPropertyInfo, "ViewPropertyInfo", "View Property Info");
    request(PrintLedgerCard, "PrintLedgerCard", "Print Ledger Card");
    PostTransactions->OnClick = [this] { PostTransactionsClick(); };
    PostNotes->OnClick = [this] { PostNotesClick(); };
    // The pointer stays null when the options leave the button out.
    if (ViewPropertyInfo) ViewPropertyInfo->OnClick = [this] { ViewPropertyInfoClick(); };
    PrintLedgerCard->OnClick = [this] { PrintLedgerCardClick(); };

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
}

// Members are destroyed after this body but before the base widget deletes its children. Left to
// the base, the grid would outlive the query and data source it points to.
TfmVIEW045::~TfmVIEW045() {
    // The grid over the form's own query goes before the query and its source.
    delete DBGrid1;
    DBGrid1 = nullptr;
}

void TfmVIEW045::FormCreate() {
    // The running balances first: the journal is read after LEDGER has run.
    dm_.spLedger.ExecProc();
    LoadNoteDates();
    vars_.RetryEntry = 0;
    // Starts as cancelled, so leaving the form without any of its handlers running counts as a
    // cancel. The request flags below are cleared so that one answered on an earlier pass is not
    // taken up again.
    vars_.EntryCancelled = 1;
    vars_.PrintAfterSave = 0;
    vars_.PostNotesRequested = 0;
    vars_.PostTransactionRequested = 0;
    vars_.ViewPropertyRequested = 0;
}

// SelectedLoan is read afresh, so the dates match the loan selected when the form is shown,
// whatever it was at creation.
void TfmVIEW045::FormShow() { LoadNoteDates(); }

// Copies the dates into the captions, so they change only when this runs again, not when the notes
// do.
void TfmVIEW045::LoadNoteDates() {
    quComments.Close();
    // Sets every parameter by index, because the statement mentions the loan more than once.
    for (int i = 0; i < quComments.ParamCount(); ++i) quComments.Params(i).SetAsString(vars_.SelectedLoan.Value());
    quComments.Open();
    // No note: the empty result reads as the date value 0.
    deCommentDate->SetCaption(View045Date(quComments.FieldByName(QStringLiteral("COMMENTDATE")).AsDateTime()));
    deFollowupDate->SetCaption(View045Date(quComments.FieldByName(QStringLiteral("FOLLOWUPDATE")).AsDateTime()));
}

// Needs taLOANS open. It can be called again for another loan, since the values are attached or
// detached each time according to the result.
void TfmVIEW045::ShowLoan() {
    const bool found = dm_.taLOANS.Locate(QStringLiteral("LOAN"), {vars_.SelectedLoan.Value()},
                                          db::LocateOption::CaseInsensitive);
    for (forms::DBText* value : LoanValues) value->SetDataSource(found ? &dm_.dsLOANS : nullptr);
    // Closed first so that the new loan number takes effect on opening. This happens whether or
    // not the loan was found.
    quLedgerCard.Close();
    quLedgerCard.Params(0).SetAsString(vars_.SelectedLoan.Value());
    quLedgerCard.Open();
}

// request points at the flag to raise in vars_, or is null for plain OK and Cancel. After Print
// Ledger Card, for example, EntryCancelled is 0 and PrintAfterSave is 1, while the other requests
// keep the 0 from FormCreate.
void TfmVIEW045::Closing(int entryCancelled, int* request) {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = entryCancelled;
    if (request) *request = 1;
}

// OK and the four requests pass 0; Cancel alone passes 1. A request therefore counts as an
// accepted form with one more flag set.
void TfmVIEW045::BitBtn1Click() { Closing(0, nullptr); }
void TfmVIEW045::BitBtn2Click() { Closing(1, nullptr); }
void TfmVIEW045::PrintLedgerCardClick() { Closing(0, &vars_.PrintAfterSave); }
void TfmVIEW045::PostNotesClick() { Closing(0, &vars_.PostNotesRequested); }
void TfmVIEW045::PostTransactionsClick() { Closing(0, &vars_.PostTransactionRequested); }
void TfmVIEW045::ViewPropertyInfoClick() { Closing(0, &vars_.ViewPropertyRequested); }

// Describes the steps as callables and leaves their order to SearchedHub. They capture the
// parameters by reference, parent included, so they may be used only while this function is
// running.
void RunLedgerCard(shared::CommandShapes& shapes, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                   QWidget* parent) {
    const shared::SelectionStep search{
        .openTables = [&dm] { dm.taLOANS.Open(); },
        .create = [&] { return forms::CreateForm<TfmVIEW045DIALOG>(app, dm, vars, parent); }};
    shared::HubCommand hub;
    hub.openTables = [&dm] {
        for (db::Table* table : {&dm.taLOANS, &dm.taDAILY, &dm.taCOMMENTS, &dm.taTRANSACTIONS}) table->Open();
    };
    hub.create = [&] { return forms::CreateForm<TfmVIEW045>(app, dm, vars, parent); };
    // The cast relies on create above making a TfmVIEW045; change the two together.
    hub.prepare = [](forms::Form& card) { static_cast<TfmVIEW045&>(card).ShowLoan(); };
    // Opens the tables it needs itself instead of counting on those opened for the card.
    hub.print = [&] {
        dm.taLOANS.Open();
        dm.taDAILY.Open();
        forms::CreateForm<TrfCOLLECTION08LN>(app, dm, vars, parent)->Preview();
    };
    // Previews the by-loan vehicle view, so a loan with several vehicles shows them all.
    hub.viewProperty = [&] {
        dm.taLOANS.Open();
        dm.taPROPERTY.Open();
        forms::CreateForm<TvfVIEW03LN>(app, dm, vars, parent)->Preview();
    };
    // The note is dated today; the add-form loop brings a refused entry back.
    hub.notes = {.openTables =
                     [&] {
                         // Taken from the application's clock and set in the opening step, ahead
                         // of the note form's own step.
                         vars.AuxiliaryDate = app.Clock.Today();
                         dm.taCOMMENTS.Open();
                         dm.taEMPLOYEES.Open();
                     },
                 .create = [&] { return forms::CreateForm<TfmCOMMENTS02>(app, dm, vars, parent); }};
    // Each posting commits or rolls back on its own; no transaction is held around the form.
    hub.posting = {.openTables =
                       [&dm] {
                           // The list's type is spelled out because it mixes tables with the query
                           // quLoans, and the compiler could not deduce a common pointer type.
                           for (db::DataSet* ds : std::initializer_list<db::DataSet*>{
                                    &dm.taLOANS, &dm.taDAILY, &dm.taEMPLOYEES, &dm.taTRANSACTIONS, &dm.taMONEYTYPE,
                                    &dm.quLoans})
                               ds->Open();
                       },
                   .create = [&] { return forms::CreateForm<TfmHISTORY>(app, dm, vars, parent); }};
    // Nothing above has opened a table or created a form yet; the work starts with this call.
    shapes.SearchedHub(search, QStringLiteral("01"), hub);
}
