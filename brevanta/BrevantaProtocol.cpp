/*
 * Runs the main window's commands around the loan grid. Most are rows of a table that Run carries
 * out: it ends the grid's read transaction, saves the grid row and checks the current loan where
 * the row asks for it, opens the tables, sets the flags, shows the form through the shared command
 * shapes, settles the transaction and returns to the grid. The ledger card, payoff worksheet,
 * multiple statements and search have methods of their own that follow the same pattern. Commands
 * and forms talk through MainVariables: SelectedLoan says which loan, EntryCancelled and
 * RetryEntry decide between commit and rollback, and EmailRequested asks for the mail form.
 */
#include "brevanta/BrevantaProtocol.h"

#include "brevanta/BVEMAIL.h"
#include "brevanta/BrevantaData.h"
#include "platform/db/OpenFresh.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"
#include "shared/MainVariables.h"
#include "shared/RecordEditing.h"
#include "shared/reportform.h"

#include <memory>

namespace brevanta {

namespace {

// Starts from the assumption of a cancelled entry: unless the form clears EntryCancelled,
// EndTransaction rolls back whatever is still open.
void BrevantaEditFlags(MainVariables& vars) {
    vars.RetryEntry = 0;
    vars.EntryCancelled = 1;
}

// Adds clean receipt values to the edit flags, so that nothing of an earlier receipt carries over;
// the reference becomes twenty blanks, not an empty string.
void BrevantaPaymentFlags(MainVariables& vars) {
    BrevantaEditFlags(vars);
    vars.PrintAfterSave = 0;
    vars.ReceiptAmount = 0.0;
    vars.ReceiptTransactionCode = QStringLiteral("01");
    vars.ReceiptReference = QString(20, QLatin1Char(' '));
}

void BrevantaPayoffFlags(MainVariables& vars) {
    BrevantaEditFlags(vars);
    vars.ReceiptAmount = 0.0;
    vars.ReceiptTransactionCode = QStringLiteral("99");
    vars.PrintAfterSave = 0;
}

// Clears an old mail request, because Run looks at EmailRequested once the dialog has closed and
// would otherwise act on it.
void BrevantaStatementFlags(MainVariables& vars) {
    vars.EmailRequested = 0;
    vars.PrintAfterSave = 1;
}

using F = BrevantaForms;
using S = DisplayShape;
using T = DisplayTables;
using C = DisplayLoanCheck;

// The commands of the window that follow the common steps, one row each.
const DisplayCommand kDisplayCommands[] = {
    {"PrintDisplay1", S::Preview, T::None, nullptr, C::None, false, &F::TrfBVFS0001, nullptr, kAfterNothing},
    {"AddNewLoan", S::WhileRetry, T::LoanAndRateType, BrevantaEditFlags, C::None, false, &F::TfmBVSF0101,
     &F::printBorrowerView, kReopenGrid},
    // A post of the editor that fails brings it back with the edits, as an add form.
    {"ModifyExistingLoan", S::WhileRetry, T::Loan, BrevantaEditFlags, C::Check, true, &F::TfmBVSF0201,
     &F::printBorrowerView, kClearLoansFilter | kReopenGrid},
    {"PostPayment", S::PostingOnce, T::Posting, BrevantaPaymentFlags, C::Check, true, &F::TfmBVSF0301,
     &F::printReceipt, kAfterNothing},
    {"ViewBorrowerInformation", S::Preview, T::Loan, nullptr, C::CheckOrEnd, true, &F::TvfBVSF0401, nullptr,
     kAfterNothing},
    {"DisplayUpdateNotesComments", S::WhileRetry, T::Notes, BrevantaEditFlags, C::Check, true, &F::TfmBVSF0501,
     nullptr, kAfterNothing},
    {"AmortizationSchedule", S::Preview, T::Amortization, nullptr, C::Check, true, &F::TvfBVSF0601, nullptr,
     kAfterNothing},
    {"PaymentCoupons", S::CreateAndFree, T::Coupons, nullptr, C::Check, true, &F::TfmBVSF0701, nullptr,
     kAfterNothing},
    {"CustomerStatement", S::ShowOnce, T::Statement, BrevantaStatementFlags, C::Check, true, &F::TfmBVSF0800,
     nullptr, kEmailStatement},
    {"PostPayoff", S::PostingOnce, T::Posting, BrevantaPayoffFlags, C::Check, true, &F::TfmBVSF1101,
     &F::printReceipt, kAfterNothing},
    {"ModifyLoanBalances", S::Once, T::LoanFirstThirteen, BrevantaEditFlags, C::Check, true, &F::TfmBVSF1201,
     nullptr, kClearLoansFilter | kReopenGrid},
    {"PostTransactionHistory", S::PostingUntilCancelled, T::Posting, nullptr, C::CheckOrEnd, true,
     &F::TfmBVSF1301, nullptr, kAfterNothing},
    {"DailyProcessing", S::Once, T::Daily, BrevantaEditFlags, C::None, false, &F::TfmBVPO0101, nullptr,
     kReopenGrid},
    {"MonthEndProcessing", S::Once, T::Monthly, BrevantaEditFlags, C::None, false, &F::TfmBVPO0201, nullptr,
     kReopenGrid},
    {"YearEndProcessing", S::Once, T::Loans, BrevantaEditFlags, C::None, false, &F::TfmBVPO0301, nullptr,
     kReopenGrid},
    {"LoanHistoryProcessing", S::Once, T::LoanHistory, BrevantaEditFlags, C::Check, true, &F::TfmBVPO0401,
     nullptr, kReopenGrid},
};

// The loan tables, in their order: the first thirteen serve the balances form.
std::vector<db::Table*> BrevantaLoanTables(TdmLOANS& dm) {
    // The order matters: OpenLoanTables opens a leading part of this list by count. taBANKSTATUS
    // is the thirteenth of the 21, so a table inserted before it would push it out of the balances
    // form's set.
    return {&dm.taLOANS, &dm.taBORROWERTYPE, &dm.taSTATES, &dm.taLOANREPS, &dm.taBROKERS, &dm.taCOMPANYS,
            &dm.taBRANCHS, &dm.taAMORTIZE, &dm.taRATES, &dm.taRATEINDEX, &dm.taLOANTYPE, &dm.taFREQUENCY,
            &dm.taBANKSTATUS, &dm.taACCOUNTSTATUS, &dm.taACCOUNTTYPES, &dm.taCOMPLIANCECONDITION,
            &dm.taCONSUMERINFORMATION, &dm.taCOUNTRYS, &dm.taECOA, &dm.taPAYMENTRATING, &dm.taSPECIALCOMMENTS};
}

void BrevantaOpen(std::initializer_list<db::DataSet*> sets) {
    // A set left open by an earlier command is read again, so a loan added
    // since (at this desk or another) shows as committed.
    for (db::DataSet* set : sets) db::OpenFresh(*set);
}

} // namespace

// The bookmark and the data set it belongs to.
struct DisplayProtocol::Saved {
    db::DataSet::Bookmark mark;
};

DisplayProtocol::DisplayProtocol(forms::Application& app, TdmLOANS& dm, TdmLOANSAdditions& data,
                                 MainVariables& vars, shared::CommandShapes& shapes, const BrevantaForms& forms,
                                 shell::Launcher& launcher, QWidget* window)
    : app_(app), dm_(dm), data_(data), vars_(vars), shapes_(shapes), forms_(forms), launcher_(launcher),
      window_(window) {}

std::span<const DisplayCommand> DisplayProtocol::Commands() { return kDisplayCommands; }

// Exact, case-sensitive match on the item name; the pointer leads into the static table and stays
// valid. The commands with methods of their own are not in the table and give null.
const DisplayCommand* DisplayProtocol::Find(const QString& item) {
    for (const DisplayCommand& command : kDisplayCommands)
        if (item == QLatin1String(command.item)) return &command;
    return nullptr;
}

// Tells whether the forms a command needs have been supplied. A worksheet or multiple statements
// command needs both of its forms; an item not known here counts as available.
bool DisplayProtocol::Available(const QString& item) const {
    if (const DisplayCommand* command = Find(item)) return bool(forms_.*(command->form));
    if (item == QLatin1String("LedgerCard")) return bool(forms_.TfmBVSF0900);
    if (item == QLatin1String("PayoffWorksheet")) return forms_.TfmBVSF1000 && forms_.TfmBVSF1001;
    if (item == QLatin1String("PrintMultipleCustomerStatements"))
        return forms_.TfmSELECTGRID && forms_.TfmBVSF1401;
    if (item == QLatin1String("Search")) return bool(forms_.TfmBVFS0101);
    return true;
}

// Trims SelectedLoan in place, so a number made of blanks counts as no loan and the later steps
// see the trimmed value. On failure it tells the user and sets RetryEntry.
bool DisplayProtocol::LoanCheck() {
    vars_.SelectedLoan = vars_.SelectedLoan.Value().trimmed();
    if (!vars_.SelectedLoan.Value().isEmpty()) return true;
    forms::ShowMessageBox(window_, QStringLiteral("Please Select a Loan"), QStringLiteral("Invalid"), forms::Buttons::Ok);
    vars_.RetryEntry = 1;
    return false;
}

void DisplayProtocol::SaveBookmark() {
    bookmark_ = std::make_shared<Saved>();
    // With the grid closed an empty bookmark is kept, so bookmark_ itself still records that a
    // return is due.
    bookmark_->mark = data_.quBrevanta.Active() ? data_.quBrevanta.GetBookmark() : db::DataSet::Bookmark{};
}

// Reopens the grid if a command closed it, moves to the saved row and makes that row's loan
// current again, replacing whatever the command left in SelectedLoan. The bookmark is used up
// here, so a second call does nothing.
void DisplayProtocol::ReturnToBookmark() {
    if (!bookmark_) return;
    if (!data_.quBrevanta.Active()) {
        ResumeBrowse();
        data_.quBrevanta.Open();
    }
    data_.quBrevanta.GotoBookmark(bookmark_->mark);
    RefreshCurrentLoan();
    db::DataSet::FreeBookmark(bookmark_->mark);
    bookmark_.reset();
}

void DisplayProtocol::RefreshCurrentLoan() {
    // With no row to read, the current loan stays as it was.
    if (!data_.quBrevanta.Active() || data_.quBrevanta.IsEmpty()) return;
    SetCurrentLoan(data_.quBrevanta.FieldByName(QStringLiteral("LOAN")).AsString());
}

// Makes a loan current by reading its key columns again, so that number, SSN and last name come
// from one row. The values are cut to 10, 12 and 20 characters.
void DisplayProtocol::SetCurrentLoan(const QString& loan) {
    vars_.SelectedLoan = loan.left(10);
    db::Query& select = data_.quBrevantaSelect;
    // Closed first, so that the new parameter value is used by a fresh execution.
    select.Close();
    select.ParamByName(QStringLiteral("LOAN")).SetAsString(vars_.SelectedLoan.Value());
    select.Open();
    // The exact comparison of the re-read decides: a loan it does not find
    // leaves the current loan blank. The fixed-width values are kept without
    // their padding, as typed values are.
    vars_.SelectedLoan = text::TrimRight(select.FieldByName(QStringLiteral("LOAN")).AsString()).left(10);
    vars_.SelectedTaxID = text::TrimRight(select.FieldByName(QStringLiteral("SOCIALSECURITY")).AsString()).left(12);
    vars_.SelectedLastName = text::TrimRight(select.FieldByName(QStringLiteral("LASTNAME")).AsString()).left(20);
}

// The read transaction has to be there before the query opens. Closing and opening fetches the
// rows again, so changes just committed appear in the grid.
void DisplayProtocol::ReopenGrid() {
    ResumeBrowse();
    data_.quBrevanta.Close();
    data_.quBrevanta.Open();
}

// Either flag at 1 is enough for a rollback: EntryCancelled 1 with RetryEntry 0 rolls back, both
// at 0 commits. Without an open transaction nothing happens.
void DisplayProtocol::EndTransaction() {
    db::Database& database = dm_.dbLOANS;
    if (!database.InTransaction()) return;
    if (vars_.EntryCancelled == 1 || vars_.RetryEntry == 1)
        database.Rollback();
    else
        database.Commit();
}

void DisplayProtocol::OpenLoanTables(int count) {
    const std::vector<db::Table*> tables = BrevantaLoanTables(dm_);
    // The second bound keeps a count larger than the list from running past its end.
    for (int i = 0; i < count && i < int(tables.size()); ++i)
        db::OpenFresh(*tables[size_t(i)]);
}

void DisplayProtocol::OpenPostingTables() {
    BrevantaOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taEMPLOYEES, &dm_.taTRANSACTIONS, &dm_.taMONEYTYPE, &dm_.quLoans});
}

// Maps a command's table set to the data sets its form works on. 21 stands for the whole loan list
// and 13 for its leading part.
void DisplayProtocol::OpenTables(DisplayTables tables) {
    switch (tables) {
    case T::None: break;
    case T::Loan: OpenLoanTables(21); break;
    case T::LoanAndRateType:
        OpenLoanTables(21);
        BrevantaOpen({&dm_.taRATETYPE});
        break;
    case T::LoanFirstThirteen: OpenLoanTables(13); break;
    case T::Posting: OpenPostingTables(); break;
    case T::Notes: BrevantaOpen({&dm_.taCOMMENTS, &dm_.taEMPLOYEES}); break;
    case T::Amortization: BrevantaOpen({&dm_.taAMORTIZATION, &dm_.taLOANS, &dm_.taSCHEDULE}); break;
    case T::Coupons: BrevantaOpen({&dm_.taCOUPONS, &dm_.taLOANS, &dm_.taSCHEDULE}); break;
    case T::Statement: BrevantaOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taPROPERTY, &dm_.taTRANSACTIONS}); break;
    case T::Daily: BrevantaOpen({&dm_.taDAILY}); break;
    case T::Monthly: BrevantaOpen({&dm_.taMONTHLY}); break;
    case T::Loans: BrevantaOpen({&dm_.taLOANS}); break;
    case T::LoanHistory:
        BrevantaOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taMONTHLY, &dm_.taSCHEDULE, &dm_.taRATES});
        break;
    }
}

// Ends the grid's read transaction before a command starts its own work; it commits any open
// transaction, so entries still to be judged by their flags must go through EndTransaction first.
void DisplayProtocol::CommitBrowse() {
    if (dm_.dbLOANS.InTransaction()) dm_.dbLOANS.Commit();
}

// Starts a transaction only when none is open, so it can be called again without harm.
void DisplayProtocol::ResumeBrowse() {
    if (!dm_.dbLOANS.InTransaction()) dm_.dbLOANS.StartTransaction(db::TransactionMode::Read);
}

void DisplayProtocol::EmailStatement() {
    // The mail form starts outside the grid's transaction; the callers see to it that browsing
    // resumes afterwards.
    CommitBrowse();
    forms::CreateForm<TfmBVEMAIL1>(app_, vars_, launcher_, window_);
    // Cleared here so that the same request is not acted on twice.
    vars_.EmailRequested = 0;
}

// Carries out one row of the command table. The order is fixed: loan check before any table is
// opened, transaction settled before the grid is read again, bookmark restored after the grid is
// reopened, and mail last.
void DisplayProtocol::Run(const DisplayCommand& command) {
    const shared::FormFactory& form = forms_.*(command.form);
    // A command whose form was not supplied ends here, before the browse transaction is touched.
    if (!form) return;
    CommitBrowse();
    // Whatever happens, the grid is browsed again in a transaction of its own.
    struct Resume {
        DisplayProtocol& protocol;
        // Runs on the early returns below as well as on exceptions. An exception leaving a
        // destructor would end the program, so it is swallowed here.
        ~Resume() {
            try {
                protocol.ResumeBrowse();
            } catch (...) {
                // Already leaving through the error being reported.
            }
        }
    } resume{*this};

    if (command.loanCheck != C::None) {
        if (command.bookmark) SaveBookmark();
        if (!LoanCheck()) {
            // With Check the grid goes back to the saved row and takes its loan. With CheckOrEnd
            // the command just ends, and the reset below drops the bookmark so no later command
            // returns to it.
            if (command.loanCheck == C::Check) ReturnToBookmark();
            bookmark_.reset();
            return;
        }
    } else if (command.bookmark) {
        SaveBookmark();
    }

    // A row without a print step gets an empty one.
    const shared::Step print = command.print ? forms_.*(command.print) : shared::Step{};
    // Passed to the shape as its opening step instead of being run here; tables are opened before
    // the flags are set.
    const shared::Step open = [this, &command] {
        OpenTables(command.tables);
        if (command.flags) command.flags(vars_);
    };
    switch (command.shape) {
    case S::WhileRetry: shapes_.Add({open, form, print}); break;
    case S::Once: shapes_.EditOnce({open, form, print}); break;
    case S::PostingOnce: shapes_.PostingOnce({open, form, print}); break;
    // Gets no print step, since this posting form prints its own receipt.
    case S::PostingUntilCancelled: shapes_.PostingUntilCancelled({open, form, {}}); break;
    case S::ShowOnce: shapes_.DialogRun(open, form); break;
    // The form is created and dropped at once; its work is done by then.
    case S::CreateAndFree: shapes_.DirectRun(open, [&form] { form(); }); break;
    case S::Preview:
        shapes_.DirectRun(open, [&form] {
            const std::unique_ptr<forms::Form> made = form();
            // A report form is previewed; a form of another type is shown as an ordinary modal
            // window.
            if (auto* report = dynamic_cast<TfmReportForm*>(made.get()))
                report->Preview();
            else
                made->ShowModal();
        });
        break;
    }
    // Never left for another command to commit.
    if (dm_.dbLOANS.InTransaction()) EndTransaction();

    // Comes before the reopening and the return to the bookmark, so taLOANS is released from the
    // one loan first.
    if (command.after & kClearLoansFilter) shared::LeaveSelectedLoan(dm_.taLOANS);
    if (command.after & kReopenGrid) ReopenGrid();
    if (command.bookmark) ReturnToBookmark();
    // The form sets EmailRequested while it is shown. By now the bookmark has made the grid's loan
    // current again, and that is the loan the mail form finds.
    if ((command.after & kEmailStatement) && vars_.EmailRequested == 1) EmailStatement();
}

// Sets up the ledger card with its printing, notes and posting as steps of one hub command. There
// is no loan check here, and the grid row is restored once the hub has ended.
void DisplayProtocol::LedgerCard() {
    if (!forms_.TfmBVSF0900) return;
    CommitBrowse();
    SaveBookmark();
    shared::HubCommand hub;
    hub.openTables = [this] { BrevantaOpen({&dm_.taLOANS, &dm_.taDAILY, &dm_.taCOMMENTS, &dm_.taTRANSACTIONS}); };
    hub.create = forms_.TfmBVSF0900;
    hub.prepare = [this](forms::Form& card) {
        // Puts taLOANS on the current loan before the card's own preparation runs, so that
        // preparation can read the row.
        dm_.taLOANS.Locate(QStringLiteral("LOAN"), {vars_.SelectedLoan.Value()}, db::LocateOption::CaseInsensitive);
        if (forms_.prepareLedgerCard) forms_.prepareLedgerCard(card);
    };
    // Printing reads the loans and the daily rows again, so postings made from the card are
    // included.
    hub.print = [this] {
        BrevantaOpen({&dm_.taLOANS, &dm_.taDAILY});
        if (forms_.previewLedgerCards) forms_.previewLedgerCards();
    };
    // Notes and posting reuse the table sets and forms of the separate commands, without a print
    // step.
    hub.notes = {[this] { OpenTables(T::Notes); }, forms_.TfmBVSF0501, {}};
    hub.posting = {[this] { OpenPostingTables(); }, forms_.TfmBVSF1301, {}};
    shapes_.Hub(hub);
    ReturnToBookmark();
    ResumeBrowse();
}

// Runs the selector and then, as its follow-up step, either the fee dialog or the mail hand-off.
// The selector decides between them by setting EmailRequested.
void DisplayProtocol::PayoffWorksheet() {
    if (!forms_.TfmBVSF1000 || !forms_.TfmBVSF1001) return;
    CommitBrowse();
    SaveBookmark();
    if (!LoanCheck()) {
        ReturnToBookmark();
        ResumeBrowse();
        return;
    }
    shapes_.MainWindowRun(
        [this] {
            BrevantaOpen({&dm_.taLOANS});
            // Cleared before the selector appears, so a request left by another command cannot
            // choose the mail branch.
            vars_.EmailRequested = 0;
        },
        forms_.TfmBVSF1000,
        [this] {
            // Opened again because the step before opened only the loans; the fee dialog also gets
            // the daily rows.
            BrevantaOpen({&dm_.taLOANS, &dm_.taDAILY});
            if (vars_.EmailRequested == 1) {
                // Created but not shown here, and held in this variable so that it lives until the
                // mail form is done.
                auto worksheet = forms_.TfmBVSF1001();
                CommitBrowse();
                if (forms_.TfmBVEMAIL2) forms_.TfmBVEMAIL2();
                vars_.EmailRequested = 0;
            } else {
                // The ordinary way: the fee dialog runs with no opening or follow-up step, as its
                // tables are already open.
                shapes_.MainWindowRun({}, forms_.TfmBVSF1001, {});
            }
        });
    if (dm_.dbLOANS.InTransaction()) EndTransaction();
    // Only now, after the fee dialog or the hand-off: they work on the loan
    // the selector's search left in SelectedLoan (a loan typed there, or
    // none), which a return to the grid's row before them would replace.
    ReturnToBookmark();
    ResumeBrowse();
}

// Clears all marks, lets the user mark loans in the grid, and prints statements for the marked
// ones. Marks are committed to the database, so they outlive the grid and the statements can
// select by them.
void DisplayProtocol::MultipleStatements() {
    if (!forms_.TfmSELECTGRID || !forms_.TfmBVSF1401) return;
    CommitBrowse();
    // Uses a transaction of its own, so no other may be open when it is called; both calls come
    // after CommitBrowse.
    auto clearMarks = [this] {
        dm_.dbLOANS.StartTransaction();
        data_.quSelect.ExecSQL();
        dm_.dbLOANS.Commit();
    };
    // Cancelled until the marking grid says otherwise; the test after the grid lets only 0 go on
    // to the statements.
    vars_.EntryCancelled = 1;
    clearMarks();
    // The marking grid reads the loans afresh, every mark "N".
    dm_.taLOANS.Close();
    // No loan stays marked after the run, whatever ended it.
    struct ClearAtEnd {
        std::function<void()> clear;
        DisplayProtocol& protocol;
        // The open transaction is ended first because clear starts a new one. The grid is reopened
        // last, which also resumes its read transaction, and errors are swallowed because a
        // destructor must not throw.
        ~ClearAtEnd() {
            try {
                protocol.CommitBrowse();
                clear();
                protocol.OpenTables(DisplayTables::Loans);
                protocol.ReopenGrid();
            } catch (...) {
            }
        }
    } clearAtEnd{clearMarks, *this};
    shapes_.DialogRun([this] { BrevantaOpen({&dm_.taLOANS}); }, forms_.TfmSELECTGRID);
    // The marks made are the grid's to keep, even when it was cancelled.
    CommitBrowse();
    if (vars_.EntryCancelled != 0) return;
    shapes_.DialogRun(
        [this] {
            OpenTables(T::Statement);
            vars_.EmailRequested = 0;
            vars_.PrintAfterSave = 1;
        },
        forms_.TfmBVSF1401);
    // Runs while the marks still stand; they are cleared when this method returns.
    if (vars_.EmailRequested == 1) EmailStatement();
}

// Lets the user pick another loan and then brings the grid and the current loan into line with it.
void DisplayProtocol::Search() {
    if (!forms_.TfmBVFS0101) return;
    CommitBrowse();
    // EXIT keeps the loan current before the search, even after a search
    // that found nothing had put what was typed into SelectedLoan.
    const QString before = vars_.SelectedLoan.Value();
    shapes_.MainWindowRun([this] { BrevantaOpen({&dm_.taLOANS}); }, forms_.TfmBVFS0101, {});
    // With 1001 current, a failed search for 9999 followed by EXIT puts 1001 back, and the steps
    // below read that loan again.
    if (vars_.EntryCancelled == 1) vars_.SelectedLoan = before;
    // Ending one transaction and starting another makes the loans and the grid read the current
    // committed state.
    CommitBrowse();
    ResumeBrowse();
    BrevantaOpen({&dm_.taLOANS, &data_.quBrevanta});
    // The exact re-read decides the current loan (blank when there is none);
    // the grid moves to its row, or stays where it was.
    SetCurrentLoan(vars_.SelectedLoan.Value().trimmed());
    // A blank number is not looked up, so the grid keeps its row while no loan is current.
    if (!vars_.SelectedLoan.IsEmpty())
        data_.quBrevanta.Locate(QStringLiteral("LOAN"), {vars_.SelectedLoan.Value()},
                                db::LocateOption::CaseInsensitive);
}

} // namespace brevanta
