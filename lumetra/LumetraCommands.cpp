// The commands of Lumetra's main window, each on a shape of
// shared/CommandShapes.h: the four record commands (a chooser, then the add
// shape or the edit-once shape, both needing a selected investor except the
// new investor), the investor view, the four report dialogs, the
// distribution checks, the two runs and the search. The record and
// processing commands end with the refresh sequence, also after a refusal
// or an error.
#include "lumetra/LUMETRADISPLAY.h"

#include "lumetra/LUFS0101.h"
#include "lumetra/LUPO0111.h"
#include "lumetra/LUPO0211.h"
#include "lumetra/LUSF0100.h"
#include "lumetra/LUSF0111.h"
#include "lumetra/LUSF0121.h"
#include "lumetra/LUSF0211.h"
#include "lumetra/LUSF0221.h"
#include "lumetra/LUSF0311.h"
#include "lumetra/LUSF0321.h"
#include "lumetra/LUSF0411.h"
#include "lumetra/LUSF0421.h"
#include "lumetra/LUSF0511.h"
#include "lumetra/LUSF0611.h"
#include "lumetra/LUSF0711.h"
#include "lumetra/LUSF0811.h"
#include "lumetra/LUSF0911.h"
#include "lumetra/LUSF0912.h"
#include "lumetra/LUSF1011.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/forms/Application.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"

namespace lumetra {

// A record command: its chooser, its add and modify forms with the tables
// each opens, and what the refresh opens again at its end.
struct TfmLUMETRADISPLAY::RecordCommand {
    // Makes the form that asks for "A" or "M"; its answer comes back through vars_.InvestorAction,
    // not through the form.
    shared::FormFactory chooser;
    shared::FormFactory add;
    // Opened for the add form and also passed on as its reread list. The pointers refer to tables
    // of the data module and own nothing.
    std::vector<db::Table*> addTables;
    // False for a new investor, who cannot be selected before being added. The modify side has no
    // such switch, as it requires a selection in each command.
    bool addNeedsInvestor;
    shared::FormFactory modify;
    std::vector<db::Table*> modifyTables;
    LumetraRefresh refresh;
};

namespace {

template <class Form>
shared::FormFactory LumetraForm(forms::Application& app, TdmLOANS& dm, LumetraVariables& vars, QWidget* parent) {
    // Nothing is created until the factory is called. app, dm and vars are captured by reference,
    // so they must still exist then; parent is a pointer copied into the factory.
    return [&app, &dm, &vars, parent] { return forms::CreateForm<Form>(app, dm, vars, parent); };
}

template <class Chooser>
shared::FormFactory LumetraChooser(forms::Application& app, LumetraVariables& vars, QWidget* parent) {
    // Choosers get no data module: they are made from the application and the variables that carry
    // their answer.
    return [&app, &vars, parent] { return forms::CreateForm<Chooser>(app, vars, parent); };
}

// The reference forms take the program's variables through their context.
template <class Form>
shared::FormFactory LumetraReferenceForm(forms::Application& app, TdmLOANS& dm, LumetraVariables& vars,
                                         QWidget* parent) {
    // The context is built when the factory is called, not when the command is put together.
    return [&app, &dm, &vars, parent] {
        return forms::CreateForm<Form>(reference::FormContext(app, dm, vars), parent);
    };
}

} // namespace

// Runs one record command: the chooser first, then the add or modify form by its answer, with the
// refresh handed to ThenRefresh. The lambda holds command by reference and the callers pass a
// temporary, so the work must be finished before Run returns.
void TfmLUMETRADISPLAY::Run(const RecordCommand& command) {
    ThenRefresh(
        [&] {
            // The blank wipes the answer of an earlier command. If "A" were left from last time, a
            // chooser closed without a choice would seem to ask for the add form; " " matches
            // neither "A" nor "M".
            shapes_.ChooseThenEdit({.create = command.chooser,
                                    .beforeShowing = [this] { vars_.InvestorAction = QStringLiteral(" "); },
                                    .choice = [this] { return vars_.InvestorAction.Value(); }},
                                   QStringLiteral("A"),
                                   {.openTables = Opens(command.addTables),
                                    .create = command.add,
                                    .required = command.addNeedsInvestor ? InvestorSelected() : shared::Requirement{},
                                    .reread = {command.addTables.begin(), command.addTables.end()}},
                                   QStringLiteral("M"),
                                   {.openTables = Opens(command.modifyTables),
                                    .create = command.modify,
                                    .required = InvestorSelected(),
                                    .reread = {command.modifyTables.begin(), command.modifyTables.end()}});
        },
        command.refresh);
}

void TfmLUMETRADISPLAY::InvestorInformationClick() {
    // Both forms are reference forms, so they are made through LumetraReferenceForm with a
    // context, unlike those of the other three record commands. Only here may the add form open
    // without a selected investor.
    Run({.chooser = LumetraChooser<TfmLUSF0100>(App(), vars_, this),
         .add = LumetraReferenceForm<TfmLUSF0111>(App(), dm_, vars_, this),
         .addTables = {&dm_.taINVESTORS, &dm_.taSTATES, &dm_.taCOMPANYS},
         .addNeedsInvestor = false,
         .modify = LumetraReferenceForm<TfmLUSF0121>(App(), dm_, vars_, this),
         .modifyTables = {&dm_.taINVESTORS, &dm_.taCOMPANYS, &dm_.taSTATES},
         .refresh = LumetraRefresh::InvestorInformation});
}

void TfmLUMETRADISPLAY::InvestorAccountTransactionsClick() {
    // One list serves both the add and the modify form, so a table added here is opened and reread
    // for both.
    const std::vector<db::Table*> tables = {&dm_.taINVESTORS, &dm_.taINVESTORACTIVITY, &dm_.taACTIVITY, &dm_.taLOANS};
    Run({.chooser = LumetraChooser<TfmLUSF0200>(App(), vars_, this),
         .add = LumetraForm<TfmLUSF0211>(App(), dm_, vars_, this),
         .addTables = tables,
         .addNeedsInvestor = true,
         .modify = LumetraForm<TfmLUSF0221>(App(), dm_, vars_, this),
         .modifyTables = tables,
         .refresh = LumetraRefresh::AccountTransactions});
}

void TfmLUMETRADISPLAY::InvestorAccountBalancesClick() {
    // The two lists differ: adding also opens ACTIVITY and LOANS, while modifying opens just the
    // investors and their balances. A table needed by both forms must be entered twice.
    Run({.chooser = LumetraChooser<TfmLUSF0300>(App(), vars_, this),
         .add = LumetraForm<TfmLUSF0311>(App(), dm_, vars_, this),
         .addTables = {&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taACTIVITY, &dm_.taLOANS},
         .addNeedsInvestor = true,
         .modify = LumetraForm<TfmLUSF0321>(App(), dm_, vars_, this),
         .modifyTables = {&dm_.taINVESTORS, &dm_.taINVESTORBALANCES},
         .refresh = LumetraRefresh::AccountBalances});
}

void TfmLUMETRADISPLAY::InvestorLoansClick() {
    // As with the account transactions, one list covers adding and modifying.
    const std::vector<db::Table*> tables = {&dm_.taINVESTORS, &dm_.taINVESTORLOANS, &dm_.taLOANS};
    Run({.chooser = LumetraChooser<TfmLUSF0400>(App(), vars_, this),
         .add = LumetraForm<TfmLUSF0411>(App(), dm_, vars_, this),
         .addTables = tables,
         .addNeedsInvestor = true,
         .modify = LumetraForm<TfmLUSF0421>(App(), dm_, vars_, this),
         .modifyTables = tables,
         .refresh = LumetraRefresh::InvestorLoans});
}

void TfmLUMETRADISPLAY::ViewInvestorInformationClick() {
    // There is no dialog before this report, so the second argument creates and previews it
    // directly. The sheet shows the investor in SelectedLoan, hence the requirement.
    shapes_.DirectRun(Opens({&dm_.taINVESTORS, &dm_.taLOANS, &dm_.taINVESTORLOANS, &dm_.taCOMPANYS}),
                      [this] { forms::CreateForm<TrfLUSF0511>(App(), dm_, vars_, this)->Preview(); },
                      InvestorSelected());
}

// clang-format off
void TfmLUMETRADISPLAY::InvestorSummaryReportClick() {
    // The four report dialogs open the same four tables and pass no requirement, so none of them
    // asks here for a selected investor.
    shapes_.DialogRun(Opens({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taINVESTORACTIVITY, &dm_.taINVESTORLOANS}),
                      LumetraForm<TfmLUSF0611>(App(), dm_, vars_, this));
}

void TfmLUMETRADISPLAY::DistributionSummaryReportClick() {
    shapes_.DialogRun(Opens({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taINVESTORACTIVITY, &dm_.taINVESTORLOANS}),
                      LumetraForm<TfmLUSF0711>(App(), dm_, vars_, this));
}

void TfmLUMETRADISPLAY::DistributionStatementsClick() {
    shapes_.DialogRun(Opens({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taINVESTORACTIVITY, &dm_.taINVESTORLOANS}),
                      LumetraForm<TfmLUSF0811>(App(), dm_, vars_, this));
}

void TfmLUMETRADISPLAY::DistributionCheckRegisterClick() {
    shapes_.DialogRun(Opens({&dm_.taINVESTORS, &dm_.taINVESTORBALANCES, &dm_.taINVESTORACTIVITY, &dm_.taINVESTORLOANS}),
                      LumetraForm<TfmLUSF1011>(App(), dm_, vars_, this));
}
// clang-format on

void TfmLUMETRADISPLAY::DistributionChecksClick() {
    // The last argument is the follow-up to the dialog. It has to come after it, because the
    // dialog sets RangeEndDate and numbers the checks, and the print below reads that date when
    // its queries open.
    shapes_.MainWindowRun(Opens({&dm_.taINVESTORS, &dm_.taLOANS, &dm_.taINVESTORBALANCES, &dm_.taINVESTORACTIVITY,
                                 &dm_.taINVESTORLOANS}),
                          LumetraForm<TfmLUSF0911>(App(), dm_, vars_, this), [this] {
                              // The check numbers ICHECKS gave are kept before a check
                              // prints: a command cancelled later must not take them back.
                              if (dm_.dbLOANS.InTransaction()) dm_.dbLOANS.Commit();
                              // Follows the commit, just as SearchClick calls it once the window's
                              // transaction has ended.
                              Idle();
                              // Creating the form is the whole print, so the result is not kept
                              // and nothing is shown.
                              forms::CreateForm<TfmLUSF0912>(App(), dm_, vars_, this);
                          });
    // Stands outside the follow-up, so it does not depend on that having run; an exception thrown
    // by the run above skips it.
    Idle();
}

void TfmLUMETRADISPLAY::InvestorDistributionsClick() {
    ThenRefresh(
        [this] {
            // No requirement is given, so this run can start without a selected investor, unlike
            // the history processing below.
            shapes_.EditOnce({.openTables = Opens({&dm_.taINVESTORACTIVITY}),
                              .create = LumetraForm<TfmLUPO0111>(App(), dm_, vars_, this)});
        },
        LumetraRefresh::Display);
}

void TfmLUMETRADISPLAY::InvestorHistoryProcessingClick() {
    ThenRefresh(
        [this] {
            // Seven tables are opened for this run, and it needs a selected investor. Both
            // processing runs end with the Display refresh, not with one of the record commands'
            // own.
            shapes_.EditOnce({.openTables = Opens({&dm_.taINVESTORACTIVITY, &dm_.taINVESTORBALANCES,
                                                   &dm_.taINVESTORLOANS, &dm_.taINVESTORS, &dm_.taDAILY,
                                                   &dm_.taMONTHLY, &dm_.taLOANS}),
                              .create = LumetraForm<TfmLUPO0211>(App(), dm_, vars_, this),
                              .required = InvestorSelected()});
        },
        LumetraRefresh::Display);
}

void TfmLUMETRADISPLAY::SearchClick() {
    // The follow-up is left empty; what comes after the search is done by the rest of this method,
    // whatever the search found.
    shapes_.MainWindowRun(Opens({&dm_.taINVESTORS}),
                          [this] { return forms::CreateForm<TfmLUFS0101>(App(), dm_, vars_, this); }, {});
    // The search ended the window's transaction.
    Idle();
    // Found or not, the investor in SelectedLoan (as the search stored it)
    // and, when it has rows this year, the grid on its first.
    vars_.SelectedLoan = text::TrimRight(vars_.SelectedLoan);
    const QString investor = vars_.SelectedLoan;
    // After the trim a value of blanks alone counts as no investor: "   " becomes "" and the
    // method ends with the tables where they were.
    if (investor.isEmpty()) return;
    const db::LocateOptions anyCase(db::LocateOption::CaseInsensitive);
    if (!dm_.taINVESTORS.Active()) dm_.taINVESTORS.Open();
    // Case is ignored, so "ab12" finds "AB12", but the whole ID must match because partial keys
    // are not asked for. When no row is found, the tax ID and last name keep their earlier values.
    if (dm_.taINVESTORS.Locate(QStringLiteral("INVESTORID"), {investor}, anyCase)) {
        // Trailing blanks are cut here as for SelectedLoan, so the three selection values are kept
        // in the same form.
        vars_.SelectedTaxID = text::TrimRight(dm_.taINVESTORS.FieldByName(QStringLiteral("TAXID")).AsString());
        vars_.SelectedLastName = text::TrimRight(dm_.taINVESTORS.FieldByName(QStringLiteral("LASTNAME")).AsString());
    }
    // The result is not checked, since an investor may have no balance rows. This table is not
    // opened here, so it must be open by now.
    dm_.taINVESTORBALANCES.Locate(QStringLiteral("INVESTORID"), {investor}, anyCase);
}

} // namespace lumetra
