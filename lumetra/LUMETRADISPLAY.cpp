/*
 * Builds the main window from two tables, one for the menu and one for the buttons, and keeps its
 * grid of investor balances current. Menu items and buttons meet in one CommandMenu, where a
 * button finds its command by the menu item's name. A click in the grid stores the row's investor
 * in the shared variables, which InvestorSelected later tests. The window and its commands share
 * the data module's tables and one database transaction, so RefreshSequence ends that transaction,
 * reopens what a command may have changed and starts a new one. FormCreate must run after the grid
 * is built, since it attaches the data.
 */
#include "lumetra/LUMETRADISPLAY.h"

#include "brevanta/MdDbGrid.h"
#include "platform/db/Database.h"
#include "platform/db/OpenFresh.h"
#include "platform/db/Table.h"
#include "platform/forms/AlignLayout.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Panel.h"
#include "platform/help/HelpViewer.h"
#include "platform/text/Strings.h"
#include "shared/ABOUTBOXFORM.h"
#include "shared/LoanData.h"

#include <QFont>
#include <cmath>

namespace lumetra {

using shared::Gate;

namespace {

QFont LumetraFont(bool bold = false) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(9);
    font.setBold(bold);
    return font;
}

// The title is separate from the field name, so MONTHNUMBER can be headed MONTH while the data is
// still found by its field. Columns passed with visible false stay in the list but are not shown.
forms::GridColumn LumetraColumn(const char* field, const char* title, bool visible = true) {
    forms::GridColumn column;
    column.fieldName = QLatin1String(field);
    column.title = QLatin1String(title);
    column.visible = visible;
    column.font = LumetraFont();
    column.titleFont = LumetraFont();
    return column;
}

// Built on the first call and kept until the program ends, so the reference returned here, and the
// span LumetraGridColumns makes from it, stay valid.
const std::vector<forms::GridColumn>& LumetraColumns() {
    static const std::vector<forms::GridColumn> columns = {
        LumetraColumn("INVESTORID", "INVESTORID"),
        LumetraColumn("INVESTORNAME", "INVESTORNAME"),
        LumetraColumn("MONTHNUMBER", "MONTH"),
        LumetraColumn("BEGINNINGCAPITAL", "BEGINNINGCAPITAL"),
        LumetraColumn("INVESTMENTS", "INVESTMENTS"),
        LumetraColumn("WITHDRAWALS", "WITHDRAWALS"),
        LumetraColumn("ENDINGCAPITAL", "ENDINGCAPITAL"),
        LumetraColumn("PRINCIPALRECEIVED", "PRINCIPALRECEIVED"),
        LumetraColumn("INTERESTRECEIVED", "INTERESTRECEIVED"),
        LumetraColumn("OTHERRECEIVED", "OTHERRECEIVED"),
        LumetraColumn("SERVICEFEES", "SERVICEFEES"),
        LumetraColumn("DISTRIBUTIONPAYMENTS", "DISTRIBUTIONS"),
        LumetraColumn("YEARNUMBER", "YEARNUMBER", false),
        LumetraColumn("BEGINMONTH", "BEGINMONTH", false),
        LumetraColumn("ENDMONTH", "ENDMONTH", false),
    };
    return columns;
}

// One row of the menu table. In kLumetraMenu the rows at depth 0 are headings with a null handler,
// and the rows at depth 1 below them carry a handler. The name must match the one used in
// kLumetraButtons, because a button runs its command by that name.
struct LumetraMenuItem {
    int depth;
    const char* caption;
    const char* name;
    int helpContext;
    void (TfmLUMETRADISPLAY::*handler)();
    const char* shortCut;
};

// The captions as the product stores them.
const LumetraMenuItem kLumetraMenu[] = {
    {0, "&File", "File1", 0, nullptr, nullptr},
    {1, "&Printer Setup", "PrinterSetup", 10300, &TfmLUMETRADISPLAY::PrinterSetupClick, "Ctrl+P"},
    {1, "&Refresh Display", "RefreshDisplay", 10600, &TfmLUMETRADISPLAY::RefreshDisplayClick, "Ctrl+R"},
    {1, "&Search ", "Search", 0, &TfmLUMETRADISPLAY::SearchClick, "Ctrl+S"},
    {1, "E&xit System", "ExitSystem", 10900, &TfmLUMETRADISPLAY::ExitSystemClick, "Ctrl+X"},
    {0, "&System Functions", "SystemFunctions", 20000, nullptr, nullptr},
    {1, "Investor Information", "InvestorInformation", 20100, &TfmLUMETRADISPLAY::InvestorInformationClick,
     "Ctrl+F1"},
    {1, "Investor Account Transactions", "InvestorAccountTransactions", 20200,
     &TfmLUMETRADISPLAY::InvestorAccountTransactionsClick, "Ctrl+F2"},
    {1, "Investor Account Balances", "InvestorAccountBalances", 20300,
     &TfmLUMETRADISPLAY::InvestorAccountBalancesClick, "Ctrl+F3"},
    {1, "Investor Loans", "InvestorLoans", 20400, &TfmLUMETRADISPLAY::InvestorLoansClick, "Ctrl+F4"},
    {1, "View Investor Information", "ViewInvestorInformation", 20500,
     &TfmLUMETRADISPLAY::ViewInvestorInformationClick, "Ctrl+F5"},
    {1, "Investor Summary Report", "InvestorSummaryReport", 20600, &TfmLUMETRADISPLAY::InvestorSummaryReportClick,
     "Ctrl+F6"},
    {1, "Distribution Summary Report", "DistributionSummaryReport", 20700,
     &TfmLUMETRADISPLAY::DistributionSummaryReportClick, "Ctrl+F7"},
    {1, "Distribution Statements", "DistributionStatements", 20800, &TfmLUMETRADISPLAY::DistributionStatementsClick,
     "Ctrl+F8"},
    {1, "Distribution Checks", "DistributionChecks", 20900, &TfmLUMETRADISPLAY::DistributionChecksClick, "Ctrl+F9"},
    {1, "Distribution Check Register", "DistributionCheckRegister", 21000,
     &TfmLUMETRADISPLAY::DistributionCheckRegisterClick, "Ctrl+F10"},
    {0, "Processing &Operations", "ProcessingOperations", 30000, nullptr, nullptr},
    {1, "Investor Distributions Processing", "InvestorDistributions", 30100,
     &TfmLUMETRADISPLAY::InvestorDistributionsClick, nullptr},
    {1, "Investor History Processing", "InvestorHistoryProcessing", 30200,
     &TfmLUMETRADISPLAY::InvestorHistoryProcessingClick, nullptr},
    {0, "&Help", "Help1", 0, nullptr, nullptr},
    {1, "Help &Topics", "HelpTopics", 0, &TfmLUMETRADISPLAY::HelpTopicsClick, "Ctrl+H"},
    {1, "&About", "About", 90000, &TfmLUMETRADISPLAY::AboutClick, "Ctrl+A"},
};

// The bottom panel's buttons, in their order: caption and the command they run.
const std::pair<const char*, const char*> kLumetraButtons[] = {
    {"Investor Information", "InvestorInformation"},
    {"Investor Transactions", "InvestorAccountTransactions"},
    {"Investor Balances", "InvestorAccountBalances"},
    {"Investor Loans", "InvestorLoans"},
    {"View Investor Info", "ViewInvestorInformation"},
    {"Investor Summary", "InvestorSummaryReport"},
    {"Distribuiton Summary", "DistributionSummaryReport"},
    {"Distribution Statements", "DistributionStatements"},
    {"Distribution Checks", "DistributionChecks"},
    {"Check Register", "DistributionCheckRegister"},
};

// A money amount as a currency value: whole ten-thousandths.
qint64 LumetraCurrency(double amount) { return std::llround(amount * 10000.0); }

} // namespace

// Both amounts are rounded to whole ten-thousandths before they are subtracted, so floating-point
// noise cannot colour a row. For 100.00004 against 100 both become 1000000, the difference is 0
// and the row is sky blue; for 100.0001 the difference is 1 and the row is lime.
QColor LumetraRowColour(double investments, double withdrawals) {
    const qint64 d = LumetraCurrency(investments) - LumetraCurrency(withdrawals);
    if (d > 0) return QColor(0, 255, 0);
    if (d < 0) return QColor(255, 0, 0);
    return QColor(166, 202, 240);
}

std::span<const forms::GridColumn> LumetraGridColumns() { return LumetraColumns(); }

// Converts the table once, on the first call, and returns a span over the static result, which
// stays valid. The handler decides the kind of entry: a row without one becomes a submenu with an
// empty command, a row with one becomes a command open to all levels.
std::span<const shared::MenuEntry> MenuTree() {
    static const std::vector<shared::MenuEntry> tree = [] {
        std::vector<shared::MenuEntry> entries;
        for (const LumetraMenuItem& item : kLumetraMenu)
            entries.push_back({item.depth, item.caption, item.name, item.handler ? Gate::AllLevels : Gate::Submenu,
                               item.helpContext,
                               item.handler ? shared::Command(item.handler) : shared::CommandHandler{},
                               item.shortCut});
        return entries;
    }();
    return tree;
}

TfmLUMETRADISPLAY::TfmLUMETRADISPLAY(forms::Application& app, TdmLOANS& dm, LumetraVariables& vars,
                                     help::HelpViewer& help, QWidget* parent)
    : forms::MainWindow(app, parent, QStringLiteral("fmLUMETRADISPLAY")),
      dm_(dm),
      vars_(vars),
      help_(help),
      shapes_(dm.dbLOANS, vars, app) {
    SetCaption(app.Title);
    resize(1024, 700);
    CentreOnScreen = true;

    // Lumetra tests no security level.
    commands_ = std::make_unique<shared::CommandMenu>(*this, MenuTree(), std::span<const shared::SpeedButtonEntry>{},
                                                      [this] { return vars_.CurrentSecurityCode.Value(); });
    commands_->BuildMenu();
    ShowMenuHelpOnF1([this](int context) { help_.ShowContext(App().HelpFile, context); });

    // The button panel takes 39 pixels at the bottom and the grid panel fills what is left.
    paButtons = new forms::Panel(Client(), QStringLiteral("paButtons"), forms::Align::Bottom, 39);
    paGrid = new forms::Panel(Client(), QStringLiteral("paGrid"), forms::Align::Client);
    dbLumetraGrid = new TMdDbGrid(paGrid, QStringLiteral("dbLumetraGrid"), TMdDbGrid::kLumetraRowAllowance);
    forms::SetAlign(dbLumetraGrid, forms::Align::Client);
    dbLumetraGrid->setFont(LumetraFont());
    dbLumetraGrid->SetTitleFont(LumetraFont());
    dbLumetraGrid->SetRowLines(true);
    dbLumetraGrid->Color = LumetraRowColour(0, 0);
    // The grid leaves the painting of cells to OnDrawColumnCell, where the row's colour is chosen
    // before the cell is drawn.
    dbLumetraGrid->DefaultDrawing = false;
    for (const forms::GridColumn& column : LumetraColumns()) dbLumetraGrid->AddColumn(column);
    dbLumetraGrid->OnDrawColumnCell = [this](const QRect& rect, int dataColumn, const forms::GridColumn& column,
                                             const forms::GridDrawState& state) {
        dbLumetraGridDrawColumnCell(rect, dataColumn, column, state);
    };
    dbLumetraGrid->OnCellClick = [this] { dbLumetraGridCellClick(); };
    dbLumetraGrid->OnDblClick = [this] { dbLumetraGridDblClick(); };
    BuildButtons();

    OnCreate = [this] { FormCreate(); };
    OnClose = [this](forms::CloseAction&) { FormClose(); };
    // Comes last because FormCreate, hooked to OnCreate above, works on the finished grid.
    DoCreate();
}

// Detaches the grid from the data module's source while the window is still whole. The child
// widgets themselves are deleted later, in the base class destructor.
TfmLUMETRADISPLAY::~TfmLUMETRADISPLAY() { dbLumetraGrid->SetDataSource(nullptr); }

// Lays the buttons out in one row, each 98 wide with a gap of 3, hence the step of 101. The tenth
// starts at 4 + 9 * 101 = 913 and ends at 1011, just inside the window's initial width of 1024, so
// a further button or a wider one would not fit.
void TfmLUMETRADISPLAY::BuildButtons() {
    int x = 4;
    for (const auto& [caption, item] : kLumetraButtons) {
        auto* button =
            new forms::Button(paButtons, QStringLiteral("bt") + QLatin1String(item), QLatin1String(caption));
        button->setFont(LumetraFont());
        button->setGeometry(x, 7, 98, 25);
        x += 101;
        // The click comes long after the loop has ended, so the handler captures its own copy of
        // the name.
        const QString name = QLatin1String(item);
        button->OnClick = [this, name] { RunCommand(name); };
        Buttons.push_back(button);
    }
}

bool TfmLUMETRADISPLAY::RunCommand(const QString& name) { return commands_->RunCommand(name); }

// Resets the shared variables before any data is read. The selections become blanks rather than
// empty strings, which InvestorSelected treats as no choice because it trims them. The current
// year has to be set before OpenGrid, which filters on CurrentYearNumber.
void TfmLUMETRADISPLAY::FormCreate() {
    const QDate today = App().Clock.Today();
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    vars_.SelectedLoan = QString(10, QLatin1Char(' '));
    vars_.SelectedTaxID = QString(12, QLatin1Char(' '));
    vars_.SelectedLastName = QString(20, QLatin1Char(' '));
    vars_.RangeBeginDate = today;
    vars_.RangeEndDate = today;
    vars_.InvestorAction = QStringLiteral(" ");
    vars_.SetCurrentYear(today);

    // Idle does nothing while a transaction is open, so one that is already running is committed
    // first to let the window begin its own.
    if (dm_.dbLOANS.InTransaction()) dm_.dbLOANS.Commit();
    Idle();
    if (!dm_.taINVESTORS.Active()) dm_.taINVESTORS.Open();
    OpenGrid();
    dbLumetraGrid->SetDataSource(&dm_.dsINVESTORBALANCES);
}

// The check makes a second call harmless, which matters because both OnClose and ExitSystemClick
// lead here.
void TfmLUMETRADISPLAY::FormClose() {
    if (dm_.dbLOANS.Connected()) dm_.dbLOANS.Close();
}

void TfmLUMETRADISPLAY::Idle() {
    if (!dm_.dbLOANS.InTransaction()) dm_.dbLOANS.StartTransaction(db::TransactionMode::Read);
}

// Opens the table only if it is closed; a table already open just gets the filter and moves to its
// first row. A caller that needs the rows read again must close it first, as RefreshSequence does.
void TfmLUMETRADISPLAY::OpenGrid() {
    db::Table& balances = dm_.taINVESTORBALANCES;
    balances.SetFilter(QStringLiteral("YEARNUMBER"), vars_.CurrentYearNumber);
    if (!balances.Active()) balances.Open();
    balances.First();
}

// The order matters: the commit comes before Idle, which would otherwise keep the old transaction,
// and Idle comes before the tables are opened, so that they are read in the new one. An error in
// any step leaves the remaining steps undone and goes to the caller.
void TfmLUMETRADISPLAY::RefreshSequence(LumetraRefresh kind) {
    db::Database& database = dm_.dbLOANS;
    if (database.InTransaction()) database.Commit();
    // What a form left pending in a table was never confirmed: it is
    // dropped, not posted by the filter changes below.
    dm_.taINVESTORBALANCES.Cancel();
    // Without this, OpenGrid would find the table active and would not open it again.
    dm_.taINVESTORBALANCES.Close();
    Idle();
    // Removes the investor filter that BindToInvestor may have put on a form's table, and makes
    // sure the table is open.
    auto unfiltered = [](db::Table& table) {
        table.Cancel();
        table.ClearFilter();
        if (!table.Active()) table.Open();
    };
    switch (kind) {
    case LumetraRefresh::InvestorInformation: unfiltered(dm_.taINVESTORS); break;
    case LumetraRefresh::AccountTransactions: unfiltered(dm_.taINVESTORACTIVITY); break;
    case LumetraRefresh::InvestorLoans: unfiltered(dm_.taINVESTORLOANS); break;
    case LumetraRefresh::Display:
        // Unlike the record commands, this case leaves any filter on INVESTORS as it is.
        if (!dm_.taINVESTORS.Active()) dm_.taINVESTORS.Open();
        break;
    case LumetraRefresh::AccountBalances: break;
    }
    OpenGrid();
    dbLumetraGrid->viewport()->update();
}

// Refreshes on both paths, so a failed command does not leave the window without its transaction
// and grid. If the refresh fails as well, its error is swallowed and the plain throw passes on the
// command's error. After a successful command, an error in the refresh does reach the caller.
void TfmLUMETRADISPLAY::ThenRefresh(const std::function<void()>& command, LumetraRefresh kind) {
    try {
        command();
    } catch (...) {
        try {
            RefreshSequence(kind);
        } catch (...) {
            // The command's own error is the one to report.
        }
        throw;
    }
    RefreshSequence(kind);
}

// Only builds the step; no table is touched until the step runs. It holds plain pointers, so the
// tables must outlive it, and it opens them in the order given.
shared::Step TfmLUMETRADISPLAY::Opens(std::vector<db::Table*> tables) {
    return [tables = std::move(tables)] {
        // A table left open by an earlier command is read again.
        for (db::Table* table : tables) db::OpenFresh(*table);
    };
}

// The test reads SelectedLoan when it is called, not when the requirement is built, so a later
// click in the grid counts. The ten blanks set by FormCreate trim to nothing and fail it.
shared::Requirement TfmLUMETRADISPLAY::InvestorSelected() {
    return {.met = [this] { return !vars_.SelectedLoan.Value().trimmed().isEmpty(); },
            .message = QStringLiteral("Please Select an Investor")};
}

// With the table closed or empty the earlier selection stays. Otherwise trailing blanks are
// dropped and at most ten characters kept, so "AB12" padded with blanks is stored as "AB12".
void TfmLUMETRADISPLAY::dbLumetraGridCellClick() {
    db::Table& balances = dm_.taINVESTORBALANCES;
    if (!balances.Active() || balances.IsEmpty()) return;
    vars_.SelectedLoan = text::TrimRight(balances.FieldByName(QStringLiteral("INVESTORID")).AsString()).left(10);
}

void TfmLUMETRADISPLAY::dbLumetraGridDblClick() { dbLumetraGridCellClick(); }

void TfmLUMETRADISPLAY::dbLumetraGridDrawColumnCell(const QRect& rect, int dataColumn,
                                                    const forms::GridColumn& column,
                                                    const forms::GridDrawState& state) {
    // One colour for the whole row, the selected row and the first column too.
    dbLumetraGrid->Canvas().BrushColor =
        LumetraRowColour(dbLumetraGrid->DrawingValue(QStringLiteral("INVESTMENTS")).toDouble(),
                         dbLumetraGrid->DrawingValue(QStringLiteral("WITHDRAWALS")).toDouble());
    dbLumetraGrid->Canvas().FontColor = Qt::black;
    dbLumetraGrid->Color = LumetraRowColour(0, 0);
    // Called after the brush and font colours are set, so that the cell is painted with them.
    dbLumetraGrid->DefaultDrawColumnCell(rect, dataColumn, column, state);
}

void TfmLUMETRADISPLAY::PrinterSetupClick() { ShowPrinterSetup(); }

void TfmLUMETRADISPLAY::RefreshDisplayClick() { RefreshSequence(LumetraRefresh::Display); }

void TfmLUMETRADISPLAY::ExitSystemClick() { FormClose(); }

// A failure to show the help is read from ErrorText after the call and shown to the user; an empty
// text means there is nothing to report.
void TfmLUMETRADISPLAY::HelpTopicsClick() {
    help_.ShowContext(App().HelpFile, 0);
    if (!help_.ErrorText().isEmpty())
        forms::ShowMessageBox(this, help_.ErrorText(), App().Title, forms::Buttons::Ok);
}

void TfmLUMETRADISPLAY::AboutClick() {
    auto about = forms::CreateForm<TAboutBox>(App(), this, QStringLiteral("Version 1.5.0.0"));
    about->ShowModal();
}

} // namespace lumetra
