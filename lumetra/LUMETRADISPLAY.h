#pragma once
// TfmLUMETRADISPLAY: Lumetra's main window, the current year's investor
// balances in one coloured grid above ten buttons, with the commands on the
// investors' records, reports, checks and runs. Every command is written on
// the shared command shapes; the window holds one transaction while it waits
// for the user (started as Read, so it holds nothing on the server), which
// the refresh sequence ends and begins again.
#include "lumetra/LumetraVariables.h"
#include "platform/forms/MainWindow.h"
#include "shared/CommandMenu.h"
#include "shared/CommandShapes.h"

#include <QColor>
#include <memory>
#include <span>
#include <vector>

class TdmLOANS;
class TMdDbGrid;
namespace db { class Table; }
namespace forms { class Button; class Panel; struct GridColumn; struct GridDrawState; }
namespace help { class HelpViewer; }

namespace lumetra {

// The colour of a grid row: lime when INVESTMENTS exceed WITHDRAWALS, red
// when they fall short, sky blue when they are equal, compared as currency
// (four decimals).
QColor LumetraRowColour(double investments, double withdrawals);

// The window's menu table, every command with its handler.
std::span<const shared::MenuEntry> MenuTree();

// The grid's columns as the window shows them.
std::span<const forms::GridColumn> LumetraGridColumns();

// What the refresh sequence opens again after a command, besides the grid.
enum class LumetraRefresh {
    Display,               // INVESTORS (Refresh Display and the two runs)
    InvestorInformation,   // INVESTORS, unfiltered
    AccountTransactions,   // INVESTORACTIVITY, unfiltered
    AccountBalances,       // nothing more
    InvestorLoans,         // INVESTORLOANS, unfiltered
};

class TfmLUMETRADISPLAY : public forms::MainWindow {
    Q_OBJECT
public:
    TfmLUMETRADISPLAY(forms::Application& app, TdmLOANS& dm, LumetraVariables& vars, help::HelpViewer& help,
                      QWidget* parent = nullptr);
    ~TfmLUMETRADISPLAY() override;

    // Runs menu item NAME's command as choosing it does.
    bool RunCommand(const QString& name);

    forms::Panel* paGrid = nullptr;
    forms::Panel* paButtons = nullptr;
    TMdDbGrid* dbLumetraGrid = nullptr;
    std::vector<forms::Button*> Buttons;  // the ten, in their order

    void FormCreate();
    void FormClose();

    void dbLumetraGridCellClick();
    void dbLumetraGridDblClick();
    void dbLumetraGridDrawColumnCell(const QRect& rect, int dataColumn, const forms::GridColumn& column,
                                     const forms::GridDrawState& state);

    void PrinterSetupClick();
    void RefreshDisplayClick();
    void SearchClick();
    void ExitSystemClick();
    void InvestorInformationClick();
    void InvestorAccountTransactionsClick();
    void InvestorAccountBalancesClick();
    void InvestorLoansClick();
    void ViewInvestorInformationClick();
    void InvestorSummaryReportClick();
    void DistributionSummaryReportClick();
    void DistributionStatementsClick();
    void DistributionChecksClick();
    void DistributionCheckRegisterClick();
    void InvestorDistributionsClick();
    void InvestorHistoryProcessingClick();
    void HelpTopicsClick();
    void AboutClick();

    // The end of every record and processing command, and Refresh Display:
    // the transaction committed, the tables of KIND shown whole again, the
    // grid read afresh in a new transaction, on the first row of the year.
    void RefreshSequence(LumetraRefresh kind);

private:
    struct RecordCommand;
    void BuildButtons();
    void Run(const RecordCommand& command);
    // The window's waiting transaction, begun unless one is open.
    void Idle();
    // Runs COMMAND, then the refresh sequence, also after an error.
    void ThenRefresh(const std::function<void()>& command, LumetraRefresh kind);
    shared::Step Opens(std::vector<db::Table*> tables);
    shared::Requirement InvestorSelected();
    void OpenGrid();

    TdmLOANS& dm_;
    LumetraVariables& vars_;
    help::HelpViewer& help_;
    shared::CommandShapes shapes_;
    std::unique_ptr<shared::CommandMenu> commands_;
};

} // namespace lumetra
