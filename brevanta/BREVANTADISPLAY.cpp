/*
 * Builds and runs the loan grid window: a static table describes the menu, a second one the
 * buttons, and both lead by command name to the same click methods. The constructor copies the
 * menu table, drops the handlers of commands the protocol cannot offer, then builds menu, grid and
 * buttons, and only then lets FormCreate open the query. Most click methods look up their name in
 * DisplayProtocol and run what they find. The grid, the sort and the current loan all rest on one
 * query, quBrevanta, which is closed and reopened inside a fresh browse transaction whenever its
 * order changes.
 */
#include "brevanta/BREVANTADISPLAY.h"
#include "platform/forms/ScreenFit.h"

#include <QEvent>
#include <cmath>

#include "brevanta/BrevantaData.h"
#include "brevanta/MdDbGrid.h"
#include "platform/db/Query.h"
#include "platform/forms/AlignLayout.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Panel.h"
#include "platform/help/HelpViewer.h"
#include "platform/text/Strings.h"
#include "shared/ABOUTBOXFORM.h"
#include "shared/LoanData.h"
#include "shared/MainVariables.h"

#include <QFont>

namespace brevanta {

using shared::Gate;

namespace {

// The size is in pixels, not points, so the text keeps its height against the fixed pixel widths
// of columns and buttons whatever the screen's resolution.
QFont BrevantaFont(bool bold = false, bool fixedPitch = false) {
    QFont font(fixedPitch ? QStringLiteral("Courier New") : QStringLiteral("Times New Roman"));
    font.setPixelSize(9);
    font.setBold(bold);
    font.setFixedPitch(fixedPitch);
    return font;
}

// A hidden column also gets a plain title font, because visibility is passed on as the bold flag.
forms::GridColumn BrevantaColumn(const char* field, const char* title, int width, bool visible = true,
                                 bool fixedPitch = false) {
    forms::GridColumn column;
    column.fieldName = QLatin1String(field);
    column.title = QLatin1String(title);
    column.width = width;
    column.visible = visible;
    column.font = BrevantaFont(false, fixedPitch);
    column.titleFont = BrevantaFont(visible);
    column.titleAlignment = Qt::AlignHCenter;
    return column;
}

// Built once, on the first call. The columns hold QFont values, which need the GUI application
// object, so the list is a local static and not a global set up before main.
const std::vector<forms::GridColumn>& BrevantaColumns() {
    static const std::vector<forms::GridColumn> columns = {
        BrevantaColumn("LOAN", "LOAN", 90),
        BrevantaColumn("CUSTOMERNAME", "BORROWER ", 160),
        BrevantaColumn("BORROWERADDRESS", "ADDRESS", 229),
        BrevantaColumn("LASTNAME", "LASTNAME", 0, false),
        BrevantaColumn("FIRSTNAME", "FIRSTNAME", 0, false),
        BrevantaColumn("MIDDLEINITL", "MIDDLEINITL", 0, false),
        BrevantaColumn("SOCIALSECURITY", "SSN/TAX ID", 80),
        BrevantaColumn("NOTEDATE", "NOTE DATE", 60),
        BrevantaColumn("NOTEAMOUNT$", "NOTE AMOUNT", 85),
        BrevantaColumn("NOTERATE", "NOTE RATE", 60),
        BrevantaColumn("PAYMENTAMOUNT$", "PAYMENT", 75),
        BrevantaColumn("CURRENTPRINCIPALBALANCE$", "PRINCIPAL BALANCE", 95),
        BrevantaColumn("CURRENTINTERESTACCRUED$", "ACCRUED INTEREST", 90),
        BrevantaColumn("CURRENTPAYMENTDUE$", "PAYMENT DUE", 80),
        BrevantaColumn("CURRENTDUEDATE", "DUE DATE", 60),
        BrevantaColumn("CURRENTDAYSLATE", "DAYS LATE", 55),
        BrevantaColumn("PAYOFFAMOUNT", "PAYOFF", 90),
        BrevantaColumn("MATURITYDATE", "MATURITY", 65, true, true),
        BrevantaColumn("MATURITYTERM", "MATURITYTERM", 0, false),
    };
    return columns;
}

// One row of the menu table. Depth 0 is a heading and depth 1 a command under the nearest heading
// above it, so the order of rows is the structure of the menu.
struct BrevantaMenuItem {
    int depth;
    const char* caption;
    // The key that ties everything together: the buttons, RunCommand, CommandEnabled and the
    // protocol's Available all find a command by this text. Renaming one here means renaming it in
    // each of those places.
    const char* name;
    int helpContext;
    // A pointer to a member function, so the table can be constant and needs no window. Null marks
    // a heading.
    void (TfmBREVANTA::*handler)();
    const char* shortCut;
};

// To add a command, put its row under the right heading and give it a click method; it stays
// disabled until the protocol reports its name as available.
const BrevantaMenuItem kBrevantaMenu[] = {
    {0, "&File", "File1", 0, nullptr, nullptr},
    {1, "Print &Display", "PrintDisplay1", 0, &TfmBREVANTA::PrintDisplay1Click, "Ctrl+D"},
    {1, "&Printer Setup", "PrinterSetup", 10300, &TfmBREVANTA::PrinterSetupClick, "Ctrl+P"},
    {1, "&Refresh Display", "RefreshDisplay", 10600, &TfmBREVANTA::RefreshDisplayClick, "Ctrl+R"},
    {1, "&Search ", "Search", 0, &TfmBREVANTA::SearchClick, "Ctrl+S"},
    {1, "E&xit System", "ExitSystem", 10900, &TfmBREVANTA::ExitSystemClick, "Ctrl+E"},
    {0, "&System Functions", "SystemFunctions", 20000, nullptr, nullptr},
    {1, "Add New Loan", "AddNewLoan", 20100, &TfmBREVANTA::AddNewLoanClick, "Ctrl+F1"},
    {1, "Modify Existing Loan", "ModifyExistingLoan", 20200, &TfmBREVANTA::ModifyExistingLoanClick, "Ctrl+F2"},
    {1, "Post Payment", "PostPayment", 20300, &TfmBREVANTA::PostPaymentClick, "Ctrl+F3"},
    {1, "View Borrower Information", "ViewBorrowerInformation", 20400, &TfmBREVANTA::ViewBorrowerInformationClick,
     "Ctrl+F4"},
    {1, "Display/Update Notes/Comments", "DisplayUpdateNotesComments", 20500,
     &TfmBREVANTA::DisplayUpdateNotesCommentsClick, "Ctrl+F5"},
    {1, "Amortization Schedule", "AmortizationSchedule", 20600, &TfmBREVANTA::AmortizationScheduleClick, "Ctrl+F6"},
    {1, "Payment Coupons", "PaymentCoupons", 20700, &TfmBREVANTA::PaymentCouponsClick, "Ctrl+F7"},
    {1, "Customer Statement", "CustomerStatement", 20800, &TfmBREVANTA::CustomerStatementClick, "Ctrl+F8"},
    {1, "Ledger Card", "LedgerCard", 20900, &TfmBREVANTA::LedgerCardClick, "Ctrl+F9"},
    {1, "Payoff Worksheet", "PayoffWorksheet", 21000, &TfmBREVANTA::PayoffWorksheetClick, "Ctrl+F10"},
    {1, "Post Payoff", "PostPayoff", 21100, &TfmBREVANTA::PostPayoffClick, "Ctrl+F11"},
    {1, "Modify Loan Balances", "ModifyLoanBalances", 21200, &TfmBREVANTA::ModifyLoanBalancesClick, nullptr},
    {1, "Post Transaction History", "PostTransactionHistory", 21300, &TfmBREVANTA::PostTransactionHistoryClick,
     nullptr},
    {1, "Print Multiple Customer Statements", "PrintMultipleCustomerStatements", 0,
     &TfmBREVANTA::PrintMultipleCustomerStatementsClick, nullptr},
    {0, "Processing &Operations", "ProcessingOperations", 30000, nullptr, nullptr},
    {1, "Daily Processing", "DailyProcessing", 30100, &TfmBREVANTA::DailyProcessingClick, nullptr},
    {1, "Month End Processing", "MonthEndProcessing", 30200, &TfmBREVANTA::MonthEndProcessingClick, nullptr},
    {1, "Year End Processing", "YearEndProcessing", 30300, &TfmBREVANTA::YearEndProcessingClick, nullptr},
    {1, "Loan History Processing", "LoanHistoryProcessing", 30400, &TfmBREVANTA::LoanHistoryProcessingClick, nullptr},
    {0, "&Help", "Help1", 0, nullptr, nullptr},
    {1, "Help &Topics", "HelpTopics", 0, &TfmBREVANTA::HelpTopicsClick, nullptr},
    {1, "&About", "About", 90000, &TfmBREVANTA::AboutClick, nullptr},
};

// The bottom panel's buttons, in their order: caption and the command they run.
const std::pair<const char*, const char*> kBrevantaButtons[] = {
    {"Add New Loan", "AddNewLoan"},
    {"Modify Existing Loan", "ModifyExistingLoan"},
    {"Post Payment", "PostPayment"},
    {"View Borrower Info", "ViewBorrowerInformation"},
    {"Display/Update Notes", "DisplayUpdateNotesComments"},
    {"Amortization Schedule", "AmortizationSchedule"},
    {"Payment Coupons", "PaymentCoupons"},
    {"Customer Statement", "CustomerStatement"},
    {"Ledger Card", "LedgerCard"},
    {"Payoff Worksheet", "PayoffWorksheet"},
    {"Post Payoff", "PostPayoff"},
};

} // namespace

// The span looks into a static vector, so it stays valid for the rest of the run.
std::span<const forms::GridColumn> BrevantaGridColumns() { return BrevantaColumns(); }

// Turns the table into the shared menu form once and keeps it. Constness protects it: the window
// prunes handlers in its own copy, so this tree keeps them all.
std::span<const shared::MenuEntry> MenuTree() {
    static const std::vector<shared::MenuEntry> tree = [] {
        std::vector<shared::MenuEntry> entries;
        // The handler decides the gate. "File1" has none and becomes a Submenu with an empty
        // handler, while "PostPayment" has one and is open to AllLevels, so no security level is
        // asked for on any command here.
        for (const BrevantaMenuItem& item : kBrevantaMenu)
            entries.push_back({item.depth, item.caption, item.name, item.handler ? Gate::AllLevels : Gate::Submenu,
                               item.helpContext,
                               item.handler ? shared::Command(item.handler) : shared::CommandHandler{},
                               item.shortCut});
        return entries;
    }();
    return tree;
}

// The tests run in order and a later match overrides an earlier one, so status "D" wins over any
// lateness. With 10 grace days, 0 days late gives green, 5 stays yellow, 10 is still yellow and 11
// turns red. For "D", a payoff of 0.10 is sky blue and 0.11 is silver.
QColor BrevantaRowColour(const QVariant& daysLate, int graceDays, const QString& statusCode, double payoffAmount) {
    QColor colour(255, 239, 0);
    const int late = daysLate.isNull() ? 0 : daysLate.toInt();
    if (late < 1) colour = QColor(192, 220, 192);
    if (late > graceDays) colour = QColor(255, 0, 0);
    if (statusCode == QLatin1String("D")) colour = QColor(166, 202, 240);
    if (statusCode == QLatin1String("D") && payoffAmount > 0.10) colour = QColor(192, 192, 192);
    return colour;
}

// Members are initialised in the order the class declares them, and protocol_ takes shapes_ and
// forms_, so those two must stay declared before it. The forms argument is moved from here; use
// forms_ in the body.
TfmBREVANTA::TfmBREVANTA(forms::Application& app, TdmLOANS& dm, TdmLOANSAdditions& data, MainVariables& vars,
                         help::HelpViewer& help, shell::Launcher& launcher, BrevantaForms forms, QWidget* parent)
    : forms::MainWindow(app, parent, QStringLiteral("fmBREVANTA")),
      dm_(dm),
      data_(data),
      vars_(vars),
      help_(help),
      forms_(std::move(forms)),
      shapes_(dm.dbLOANS, vars, app),
      protocol_(app, dm, data, vars, shapes_, forms_, launcher, this) {
    // The caption is the application title with the word swapped: "X System" reads "X Display".
    // The replacement works on a copy, so the title itself is unchanged.
    SetCaption(QString(app.Title).replace(QStringLiteral("System"), QStringLiteral("Display")));
    // Its own size where the screen holds it, else the available area: the
    // grid then scrolls sideways and the buttons shrink to their captions.
    forms::FitToScreen(this, {1532, 847});
    CentreOnScreen = true;

    // A command whose forms are not given is shown disabled.
    menu_.assign(MenuTree().begin(), MenuTree().end());
    // Every command is asked about, even those that open no form, such as PrinterSetup and
    // ExitSystem. This must come before the menu and buttons are built, since both take their
    // enabled state from menu_.
    for (shared::MenuEntry& entry : menu_)
        if (entry.handler && !protocol_.Available(QLatin1String(entry.name))) entry.handler = {};
    // No speed buttons are passed. The security code is read through a function, so a later change
    // of user is seen when the function is called and not frozen at construction.
    commands_ = std::make_unique<shared::CommandMenu>(*this, menu_, std::span<const shared::SpeedButtonEntry>{},
                                                      [this] { return vars_.CurrentSecurityCode.Value(); });
    commands_->BuildMenu();

    paButtons = new forms::Panel(Client(), QStringLiteral("paButtons"), forms::Align::Bottom, 39);
    paGrid = new forms::Panel(Client(), QStringLiteral("paGrid"), forms::Align::Client);
    dbBrevantaGrid = new TMdDbGrid(paGrid, QStringLiteral("dbBrevantaGrid"), TMdDbGrid::kBrevantaRowAllowance);
    forms::SetAlign(dbBrevantaGrid, forms::Align::Client);
    dbBrevantaGrid->setFont(BrevantaFont());
    dbBrevantaGrid->SetTitleFont(BrevantaFont(true));
    // Cell painting is left to the OnDrawColumnCell handler set below; that handler therefore has
    // to draw the text as well as choose the colour.
    dbBrevantaGrid->DefaultDrawing = false;
    dbBrevantaGrid->Color = Qt::white;
    dbBrevantaGrid->SetRowLines(true);
    for (const forms::GridColumn& column : BrevantaColumns()) dbBrevantaGrid->AddColumn(column);
    dbBrevantaGrid->OnDrawColumnCell = [this](const QRect& rect, int dataColumn, const forms::GridColumn& column,
                                              const forms::GridDrawState& state) {
        dbBrevantaGridDrawColumnCell(rect, dataColumn, column, state);
    };
    dbBrevantaGrid->OnTitleClick = [this](const forms::GridColumn& column) { dbBrevantaGridTitleClick(column); };
    dbBrevantaGrid->OnCellClick = [this] { dbBrevantaGridCellClick(); };
    dbBrevantaGrid->OnDblClick = [this] { dbBrevantaGridDblClick(); };
    // Needs paButtons and the pruned menu_, both ready by now.
    BuildButtons();
    DBNavigator1 = new forms::DBNavigator(paButtons, QStringLiteral("DBNavigator1"), &data_.dsBrevanta);
    DBNavigator1->setVisible(false);

    // Set after the widgets exist, because FormCreate asks the grid how many rows it shows and
    // then attaches the data source to it.
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](forms::CloseAction&) { FormClose(); };
    DoCreate();
}

// The data source lives in data_, which the window only refers to, while the grid and navigator
// are child widgets destroyed later by the base class. Both are detached here, while they are
// still whole.
TfmBREVANTA::~TfmBREVANTA() {
    dbBrevantaGrid->SetDataSource(nullptr);
    DBNavigator1->SetDataSource(nullptr);
}

namespace {

// The bottom panel's buttons: 130 pixels each, 6 apart, from the left; where
// the panel is narrower than that row, each gives up width in proportion to
// what it has beyond its caption, so all of them stay on the panel.
class ButtonRow : public QObject {
public:
    // The panel is the parent and so deletes this object. The button list is copied, so a button
    // added afterwards would not be placed.
    ButtonRow(QWidget* panel, const std::vector<forms::Button*>& buttons) : QObject(panel), panel_(panel), buttons_(buttons) {
        panel->installEventFilter(this);
    }

    // Returns false so that the panel still handles its own resize.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) Place();
        return false;
    }

    // Share is the part of each button's spare width that is given up, from 0 to 1. For eleven
    // buttons the full row needs 1430 + 60 + 8 = 1498 pixels. On a panel of 1300 the room is 1232;
    // if the captions need 1034 in all, share is 198 / 396 = 0.5, and a button needing 90 becomes
    // 130 - 20 = 110 wide.
    void Place() {
        constexpr int kWidth = 130, kGap = 6, kLeft = 4;
        const int n = int(buttons_.size());
        std::vector<int> least;
        int full = 0, fewest = 0;
        for (forms::Button* button : buttons_) {
            // The least width is the caption plus 10 pixels, capped at 130 so that a long caption
            // never makes a button wider than the normal one.
            least.push_back(std::min(kWidth, button->fontMetrics().horizontalAdvance(button->text()) + 10));
            full += kWidth;
            fewest += least.back();
        }
        const int room = panel_->width() - 2 * kLeft - kGap * (n - 1);
        // The division is reached only when fewest < room < full, so the divisor is above zero. At
        // 1 the buttons stop shrinking.
        const double share = full <= room ? 0.0 : fewest >= room ? 1.0 : double(full - room) / double(full - fewest);
        int x = kLeft;
        for (int i = 0; i < n; ++i) {
            // The cut is rounded up, so the rounded widths cannot add up to more than the room.
            const int width = kWidth - int(std::ceil(share * (kWidth - least[size_t(i)])));
            buttons_[size_t(i)]->setGeometry(x, 7, width, 25);
            x += width + kGap;
        }
    }

private:
    QWidget* panel_;
    std::vector<forms::Button*> buttons_;
};

} // namespace

// Call once, after menu_ is pruned: enabled state is read here and not refreshed later.
void TfmBREVANTA::BuildButtons() {
    for (const auto& [caption, item] : kBrevantaButtons) {
        auto* button = new forms::Button(paButtons, QStringLiteral("bt") + QLatin1String(item), QLatin1String(caption));
        button->setFont(BrevantaFont());
        const QString name = QLatin1String(item);
        button->setEnabled(CommandEnabled(name));
        // The name is captured by value, as the loop variable is gone when the click comes.
        button->OnClick = [this, name] { RunCommand(name); };
        Buttons.push_back(button);
    }
    (new ButtonRow(paButtons, Buttons))->Place();
}

bool TfmBREVANTA::RunCommand(const QString& name) { return commands_->RunCommand(name); }

// False for an unknown name as well as for a heading or a pruned command, so a misspelt button
// name shows up as a disabled button.
bool TfmBREVANTA::CommandEnabled(const QString& name) const {
    const shared::MenuEntry* entry = shared::FindMenuEntry(menu_, name);
    return entry && bool(entry->handler);
}

// Resets the shared variables, then opens the query twice: first to take the starting loan from
// its first row, then again with the grid attached.
void TfmBREVANTA::FormCreate() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    vars_.PrintAfterSave = 0;
    // Six blanks, not an empty string.
    vars_.CurrentBranchCode = QString(6, QLatin1Char(' '));
    vars_.SelectedLoan = QString();
    vars_.SelectedTaxID = QString();
    vars_.SelectedLastName = QString();
    const QDate today = App().Clock.Today();
    vars_.RangeBeginDate = today;
    vars_.RangeEndDate = today;
    vars_.AuxiliaryDate = today;

    // Any browse transaction still running is ended before a new one starts, so the reads below
    // belong to the new one.
    protocol_.CommitBrowse();
    protocol_.ResumeBrowse();
    if (!dm_.taLOANS.Active()) dm_.taLOANS.Open();
    // Only the rows the grid has room for and a page more are read now.
    data_.quBrevanta.SetRowsShown(dbBrevantaGrid->RowsShown());
    // The grid has no data source yet, so this read serves only the selection below.
    data_.quBrevanta.Open();
    // With no loans the three Selected values keep the null strings set above.
    if (!data_.quBrevanta.IsEmpty()) {
        auto value = [this](const char* field, int width) {
            // Trailing blanks go first, then the text is cut to its width: "D100001   " gives
            // "D100001", and a last name of 25 letters keeps 20.
            return text::TrimRight(data_.quBrevanta.FieldByName(QLatin1String(field)).AsString()).left(width);
        };
        vars_.SelectedLoan = value("LOAN", 10);
        vars_.SelectedTaxID = value("SOCIALSECURITY", 12);
        vars_.SelectedLastName = value("LASTNAME", 20);
    }

    // The same order as in Resort: commit, close the query, start a new browse transaction,
    // reopen.
    protocol_.CommitBrowse();
    data_.quBrevanta.Close();
    protocol_.ResumeBrowse();
    if (!dm_.taLOANS.Active()) dm_.taLOANS.Open();
    data_.quBrevanta.Open();
    // Attached only once the query is open, so the grid does not follow the close and reopen
    // above.
    dbBrevantaGrid->SetDataSource(&data_.dsBrevanta);
    dbBrevantaGrid->viewport()->update();
}

// Reached from both OnClose and the Exit System command; the check makes a second call do nothing.
void TfmBREVANTA::FormClose() {
    if (dm_.dbLOANS.Connected()) dm_.dbLOANS.Close();
}

void TfmBREVANTA::dbBrevantaGridDrawColumnCell(const QRect& rect, int dataColumn, const forms::GridColumn& column,
                                               const forms::GridDrawState& state) {
    // LOANSTATUSCODE and GRACEDAYS are not grid columns, so the query has to keep selecting them
    // or the colours go wrong. Null grace days read as 0, which makes a loan red from its first
    // late day.
    const QString status = dbBrevantaGrid->DrawingValue(QStringLiteral("LOANSTATUSCODE")).toString().left(1);
    if (column.visible)
        dbBrevantaGrid->Canvas().BrushColor =
            BrevantaRowColour(dbBrevantaGrid->DrawingValue(QStringLiteral("CURRENTDAYSLATE")),
                              dbBrevantaGrid->DrawingValue(QStringLiteral("GRACEDAYS")).toInt(), status,
                              dbBrevantaGrid->DrawingValue(QStringLiteral("PAYOFFAMOUNT")).toDouble());
    // Only the canvas brush carries the row colour; the grid's own background stays white.
    dbBrevantaGrid->Color = Qt::white;
    dbBrevantaGrid->Canvas().FontColor = Qt::black;
    dbBrevantaGrid->DefaultDrawColumnCell(rect, dataColumn, column, state);
}

// The order goes into the statement, so callers pass only fixed texts: the default order or a
// result of BrevantaOrderOf. It is changed while the query is closed and takes effect on
// reopening.
void TfmBREVANTA::Resort(const char* orderBy) {
    protocol_.CommitBrowse();
    data_.quBrevanta.Close();
    data_.SetBrevantaOrder(orderBy);
    protocol_.ResumeBrowse();
    if (!dm_.taLOANS.Active()) dm_.taLOANS.Open();
    data_.quBrevanta.Open();
    dbBrevantaGrid->viewport()->update();
}

void TfmBREVANTA::dbBrevantaGridTitleClick(const forms::GridColumn& column) {
    // Only a column of the fixed table sorts; the statement takes nothing else.
    if (const char* orderBy = BrevantaOrderOf(column.fieldName)) Resort(orderBy);
}

// Guards against a click while the query is closed or has no rows, when there is no LOAN to read.
void TfmBREVANTA::dbBrevantaGridCellClick() {
    if (!data_.quBrevanta.Active() || data_.quBrevanta.IsEmpty()) return;
    protocol_.SetCurrentLoan(data_.quBrevanta.FieldByName(QStringLiteral("LOAN")).AsString());
}

void TfmBREVANTA::dbBrevantaGridDblClick() { dbBrevantaGridCellClick(); }

// Find's result is dereferenced unchecked, here and in the methods below, so each name must exist
// in the protocol's table exactly as written.
void TfmBREVANTA::PrintDisplay1Click() { protocol_.Run(*DisplayProtocol::Find(QStringLiteral("PrintDisplay1"))); }
void TfmBREVANTA::PrinterSetupClick() { ShowPrinterSetup(); }
// Also drops an order chosen by a title click, since it always goes back to the default one.
void TfmBREVANTA::RefreshDisplayClick() { Resort(kBrevantaDefaultOrder); }
void TfmBREVANTA::SearchClick() { protocol_.Search(); }
void TfmBREVANTA::ExitSystemClick() { FormClose(); }
void TfmBREVANTA::AddNewLoanClick() { protocol_.Run(*DisplayProtocol::Find(QStringLiteral("AddNewLoan"))); }
void TfmBREVANTA::ModifyExistingLoanClick() {
    protocol_.Run(*DisplayProtocol::Find(QStringLiteral("ModifyExistingLoan")));
}
void TfmBREVANTA::PostPaymentClick() { protocol_.Run(*DisplayProtocol::Find(QStringLiteral("PostPayment"))); }
void TfmBREVANTA::ViewBorrowerInformationClick() {
    protocol_.Run(*DisplayProtocol::Find(QStringLiteral("ViewBorrowerInformation")));
}
void TfmBREVANTA::DisplayUpdateNotesCommentsClick() {
    protocol_.Run(*DisplayProtocol::Find(QStringLiteral("DisplayUpdateNotesComments")));
}
void TfmBREVANTA::AmortizationScheduleClick() {
    protocol_.Run(*DisplayProtocol::Find(QStringLiteral("AmortizationSchedule")));
}
void TfmBREVANTA::PaymentCouponsClick() { protocol_.Run(*DisplayProtocol::Find(QStringLiteral("PaymentCoupons"))); }
void TfmBREVANTA::CustomerStatementClick() {
    protocol_.Run(*DisplayProtocol::Find(QStringLiteral("CustomerStatement")));
}
// This command, like Search, Payoff Worksheet and the multiple statements, has its own protocol
// method and is not looked up by name.
void TfmBREVANTA::LedgerCardClick() { protocol_.LedgerCard(); }
void TfmBREVANTA::PayoffWorksheetClick() { protocol_.PayoffWorksheet(); }
void TfmBREVANTA::PostPayoffClick() { protocol_.Run(*DisplayProtocol::Find(QStringLiteral("PostPayoff"))); }
void TfmBREVANTA::ModifyLoanBalancesClick() {
    protocol_.Run(*DisplayProtocol::Find(QStringLiteral("ModifyLoanBalances")));
}
void TfmBREVANTA::PostTransactionHistoryClick() {
    protocol_.Run(*DisplayProtocol::Find(QStringLiteral("PostTransactionHistory")));
}
void TfmBREVANTA::PrintMultipleCustomerStatementsClick() { protocol_.MultipleStatements(); }
// The processing commands take the same route as the loan commands; nothing about the selected
// loan is checked at this level.
void TfmBREVANTA::DailyProcessingClick() { protocol_.Run(*DisplayProtocol::Find(QStringLiteral("DailyProcessing"))); }
void TfmBREVANTA::MonthEndProcessingClick() {
    protocol_.Run(*DisplayProtocol::Find(QStringLiteral("MonthEndProcessing")));
}
void TfmBREVANTA::YearEndProcessingClick() {
    protocol_.Run(*DisplayProtocol::Find(QStringLiteral("YearEndProcessing")));
}
void TfmBREVANTA::LoanHistoryProcessingClick() {
    protocol_.Run(*DisplayProtocol::Find(QStringLiteral("LoanHistoryProcessing")));
}

void TfmBREVANTA::HelpTopicsClick() {
    // The viewer reports failure through its error text, which is shown in a box; an empty text
    // means nothing more to say.
    help_.ShowContext(App().HelpFile, 0);
    if (!help_.ErrorText().isEmpty())
        forms::ShowMessageBox(this, help_.ErrorText(), App().Title, forms::Buttons::Ok);
}

void TfmBREVANTA::AboutClick() {
    // The version shown is this literal, not read from the build, so it has to be changed here.
    auto about = forms::CreateForm<TAboutBox>(App(), this, QStringLiteral("Version 1.5.0.0"));
    about->ShowModal();
}

} // namespace brevanta
