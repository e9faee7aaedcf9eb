#pragma once
// TfmBREVANTA: Brevanta's one main window, the loan grid above a row of
// eleven buttons. Every command follows one protocol (BrevantaProtocol.h)
// over the shared command shapes; a command whose form is not given in
// BrevantaForms is shown disabled.
#include "brevanta/BrevantaProtocol.h"
#include "platform/forms/MainWindow.h"
#include "shared/CommandMenu.h"
#include "shared/CommandShapes.h"

#include <QColor>
#include <QVariant>
#include <memory>
#include <span>
#include <vector>

class TdmLOANS;
class TMdDbGrid;
struct MainVariables;
namespace forms { class Button; class DBNavigator; class Panel; struct GridColumn; struct GridDrawState; }
namespace help { class HelpViewer; }
namespace shell { class Launcher; }

namespace brevanta {

class TdmLOANSAdditions;

// The row colour of a loan: yellow within the grace days, green when not
// late, red past them, sky blue for status "D", silver for "D" with more
// than ten cents still owed. DAYSLATE null counts as 0.
QColor BrevantaRowColour(const QVariant& daysLate, int graceDays, const QString& statusCode, double payoffAmount);

// The window's menu table, every command with its handler.
std::span<const shared::MenuEntry> MenuTree();

// The grid's columns as the window shows them.
std::span<const forms::GridColumn> BrevantaGridColumns();

class TfmBREVANTA : public forms::MainWindow {
    Q_OBJECT
public:
    TfmBREVANTA(forms::Application& app, TdmLOANS& dm, TdmLOANSAdditions& data, MainVariables& vars,
                help::HelpViewer& help, shell::Launcher& launcher, BrevantaForms forms = {},
                QWidget* parent = nullptr);
    ~TfmBREVANTA() override;

    // Runs menu item NAME's command as choosing it does; false when it is disabled.
    bool RunCommand(const QString& name);
    bool CommandEnabled(const QString& name) const;

    TMdDbGrid* dbBrevantaGrid = nullptr;
    forms::Panel* paGrid = nullptr;
    forms::Panel* paButtons = nullptr;
    forms::DBNavigator* DBNavigator1 = nullptr;
    std::vector<forms::Button*> Buttons;  // the eleven, in their order

    void FormCreate();
    void FormClose();

    void dbBrevantaGridDrawColumnCell(const QRect& rect, int dataColumn, const forms::GridColumn& column,
                                      const forms::GridDrawState& state);
    void dbBrevantaGridTitleClick(const forms::GridColumn& column);
    void dbBrevantaGridCellClick();
    void dbBrevantaGridDblClick();

    void PrintDisplay1Click();
    void PrinterSetupClick();
    void RefreshDisplayClick();
    void SearchClick();
    void ExitSystemClick();
    void AddNewLoanClick();
    void ModifyExistingLoanClick();
    void PostPaymentClick();
    void ViewBorrowerInformationClick();
    void DisplayUpdateNotesCommentsClick();
    void AmortizationScheduleClick();
    void PaymentCouponsClick();
    void CustomerStatementClick();
    void LedgerCardClick();
    void PayoffWorksheetClick();
    void PostPayoffClick();
    void ModifyLoanBalancesClick();
    void PostTransactionHistoryClick();
    void PrintMultipleCustomerStatementsClick();
    void DailyProcessingClick();
    void MonthEndProcessingClick();
    void YearEndProcessingClick();
    void LoanHistoryProcessingClick();
    void HelpTopicsClick();
    void AboutClick();

    DisplayProtocol& Protocol() { return protocol_; }

private:
    void BuildButtons();
    // Re-reads the grid's query in ORDERBY inside a new browse transaction.
    void Resort(const char* orderBy);

    TdmLOANS& dm_;
    TdmLOANSAdditions& data_;
    MainVariables& vars_;
    help::HelpViewer& help_;
    BrevantaForms forms_;
    shared::CommandShapes shapes_;
    DisplayProtocol protocol_;
    std::vector<shared::MenuEntry> menu_;
    std::unique_ptr<shared::CommandMenu> commands_;
};

} // namespace brevanta
