#pragma once
// TfmMENU: the main window of service. It is built from service's menu and
// speed button tables (MenuTable.h) by the shared command menu; every command,
// from its menu item or a speed button, runs through RunCommand: the security
// gate first, then its handler, inside the application's error guard.
#include "platform/forms/MainWindow.h"
#include "shared/CommandMenu.h"
#include "shared/CommandShapes.h"
#include "shared/MainVariables.h"
#include "service/MenuTable.h"
#include "platform/shell/Launcher.h"
#include "service/reports/EmailRequest.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TdmLOANS;
namespace forms { class Image; class MenuItem; class Panel; class SpeedButton; class StatusBar; }
namespace help { class HelpViewer; }

namespace service {
// Panel 0 of the status bar at a moment: "Status:  " then the short date and
// the long time.
QString StatusPanelText(const QDateTime& when);
QString UserPanelText(const QString& employeeID);
QString VersionPanelText();
}

class TfmMENU : public forms::MainWindow {
    Q_OBJECT
public:
    TfmMENU(forms::Application& app, TdmLOANS& dm, MainVariables& vars, help::HelpViewer& help,
            QWidget* parent = nullptr);
    ~TfmMENU() override;

    // Runs the command of menu item NAME as choosing it does: the gate, then
    // its handler (none while its form is not built). False when refused.
    bool RunCommand(const QString& name);
    forms::MenuItem* MenuItem(const QString& name) const;
    forms::SpeedButton* SpeedButton(int number) const;  // 1 to 8
    QString StatusPanel(int panel) const;               // 0 to 2
    shared::CommandShapes& Shapes() { return shapes_; }

    // Commands of the File and Help menus.
    void Printersetup1Click();
    void Exitsystem1Click();
    void About1Click();
    void Contents1Click();
    // Commands of the Processing menu (MenuProcessing.cpp).
    void Daily1Click();
    void Monthend1Click();
    void Yearend1Click();
    void Loanhistory1Click();  // the loan history replay
    // The Tables menu (MenuTables.cpp).
    void AddNewAccounts1Click();
    void ModifyExistingAccounts1Click();
    void AddNewAppraisers1Click();
    void ModifyExistingAppraisers1Click();
    void AddNewBranches1Click();
    void ModifyExistingBranches1Click();
    void AddNewBrokers1Click();
    void ModifyExistingBrokers1Click();
    void AddNewCompanies1Click();
    void ModifyExistingCompanies1Click();
    void AddNewCounties1Click();
    void ModifyExistingCounties1Click();
    void AddNewEmployees1Click();
    void ModifyExistingEmployees1Click();
    void AddNewInterestRates1Click();
    void ModifyExistingInterestRates1Click();
    void AddNewInvestors1Click();
    void ModifyExistingInvestors1Click();
    void AddNewLoanReps1Click();
    void ModifyExistingLoanReps1Click();
    void AddNewLoanTypes1Click();
    void ModifyExistingLoanTypes1Click();
    void AddNewTransactions1Click();
    void ModifyExistingTransactions1Click();

    // Customer Payments (MenuPayments.cpp), also the speed button "Post Payment".
    void CustomerPayments1Click();
    // The other posting commands (MenuPayments.cpp).
    void InterestOnlyPayments1Click();
    void LateChargeAssessment1Click();
    void WaiveLateCharges1Click();
    void LateChargePayments1Click();
    void AddOnReductionTransactions1Click();
    void ReverseTransactions1Click();
    void ReturnedChecks1Click();
    void DueDateChanges1Click();
    void AccountStatusChangeClick();
    void TransactionHistory1Click();
    void LoanPayoffs2Click();  // also the speed button "Post Payoff"

    // Commands of the Interfaces menu (MenuLaunches.cpp): each starts its
    // program of the suite and does not wait for it.
    void ACHClick();
    void TavrinClick();
    void CreditReportClick();
    void CustomerPaymentsClick();
    void CustomProgramsClick();
    void ExcelSpreadsheetClick();
    void GeneralLedgerClick();
    void LoanOriginationClick();
    void PortfolioManagementClick();
    void ReportWriter1Click();
    // The launcher those commands use; until one is set, the programs of the
    // installation's program folder (shell::ProcessLauncher).
    void SetLauncher(shell::Launcher& launcher);
    // Opens topic CONTEXT of the help file; what fails is told in a message box.
    void ShowHelpContext(int context);

    // The General Ledger and Directories reports (MenuGeneralLedger.cpp).
    void GLJournalEntries1Click();
    void GLTransactionCodeListing1Click();
    void GLTransactionSummaryByBranchClick();
    void GLTransactionSummaryAllBranchesClick();
    void ByBranchClick();
    void AllBranchesClick();
    void MonthEndSummaryByBranchClick();
    void MonthEndSummaryAllBranchesClick();
    void AppraisersDirectory1Click();
    void BorrowersDirectory1Click();
    void BranchesDirectory1Click();
    void BrokersDirectory1Click();
    void CompaniesDirectory1Click();
    void EmployeesDirectory1Click();
    void InvestorsDirectory1Click();
    void LoanRepsDirectory1Click();
    // The Operations reports (MenuOperations.cpp).
    void DailyTransactionsBatchReportByBranchClick();
    void DailyTransactionsBatchReportAllBranchesClick();
    void DailyTransactionsByEmployeeByBranchClick();
    void DailyTransactionsByEmployeeAllBranchesClick();
    void LoanTrialBalanceByBranchClick();
    void LoanTrialBalanceAllBranchesClick();
    void BranchOperationsSummaryByBranchClick();
    void BranchOperationsSummaryAllBranchesClick();
    void NewLoanRegisterByBranchClick();
    void NewLoanRegisterAllBranchesClick();
    void NewLoanFeesReportByBranchClick();
    void NewLoanFeesReportAllBranchesClick();
    void AccountStatusReportForOneAccountStatusCodeClick();
    void AccountStatusReportForAllAccountStatusCodesClick();
    void ACHPaymentsDueReportClick();
    void PostedTransactionsReportByBranchClick();
    void PostedTransactionsReportAllBranchesClick();
    void WaivedLateChargesReportByBranchClick();
    void WaivedLateChargesReportAllBranchesClick();
    void CreditRatingTrialBalanceByCustomerByBranchClick();
    void CreditRatingTrialBalanceByCustomerAllBranchesClick();
    void CreditRatingTrialBalanceByCoborrowerByBranchClick();
    void CreditRatingTrialBalanceByCoborrowerAllBranchesClick();
    void ProcessingLogReportClick();
    void BorrowerDatabaseListingClick();
    void CoborrowerDatabaseListing1Click();
    void InvestorDatabaseListing1Click();
    void PropertyDatabaseListing1Click();
    void PaymentScheduleDatabaseListing1Click();
    // The collection letters (MenuCollection.cpp): dialog, print, e-mail hand-off.
    void DelinquentPayment10DayNotice1Click();
    void DelinquentPaymentCollectionLetter1Click();
    void DelinquentPaymentDemandLetter1Click();
    void ReturnedCheckNotificationLetter1Click();
    // The collection reports (MenuCollection.cpp): a date dialog then the
    // report, or the report at once.
    void LateChargeSummaryReportByBranchClick();
    void LateChargeSummaryReportAllBranchesClick();
    void CurrentAccountsReportByBranchClick();
    void CurrentAccountsReportAllBranchesClick();
    void DelinquentAccountsReportByBranchClick();
    void DelinquentAccountsReportAllBranchesClick();
    void AgingReportByCustomerNameByBranchClick();
    void AgingReportByCustomerNameAllBranchesClick();
    void AgingReportByBranch1Click();
    // The ledger cards and the notes reports: the view shape, the member by
    // the kind the dialog recorded.
    void LedgerCards1Click();
    void LoanNotesComments2Click();
    void FollowupReport1Click();
    void PaymentsReceivedReportByBranchClick();
    void PaymentsReceivedReportAllBranchesClick();
    void CurrentPaymentsDueReportByBranchClick();
    void CurrentPaymentsDueReportAllBranchesClick();
    void ProformaPaymentsDueReportByBranchClick();
    void ProFormaPaymentsDueReportAllBranchesClick();
    void ReturnedChecksReportByBranchClick();
    void ReturnedChecksReportAllBranchesClick();
    // The Customer Billing menu (MenuBilling.cpp); the statements also the
    // speed button "Statements".
    void CustomerStatements1Click();
    void WelcomeLetterClick();
    void PaymentCoupons1Click();
    void MailingLabels1Click();
    // The Loan Payoffs reports and the payoff worksheet, also the speed button
    // "Payoff Worksheet"; the Call Loans balloon reports and letters, bound
    // by caption (MenuPayoffs.cpp).
    void LoanPayoffWorksheet1Click();
    void MatureLoansSummaryReportByBranchClick();
    void MatureLoansSummaryReportAllBranchesClick();
    void PaidOffLoanSummaryReportByBranchClick();
    void PaidOffLoanSummaryReportAllBranchesClick();
    void MaturityReportForAllLoansByBranchClick();
    void MaturityReportForAllLoansAllBranchesClick();
    void MaturityReportForNewLoansByBranchClick();
    void MaturityReportForNewLoansAllBranchesClick();
    void N30DayBalloonPaymentSummary1Click();
    void N90DayBalloonPaymentSummary1Click();
    void N90DayBalloonPaymentNotification1Click();
    void N90DaySolicitationLetter1Click();
    void N120DayBalloonPaymentSummary1Click();
    void N120DayBalloonPaymentNotification1Click();
    void N120DaySolicitationLetter1Click();
    // Where the e-mail hand-off waits between its tests of the request file;
    // until one is set, the wait box with "Cancel" (email::WaitBox).
    void SetRequestWait(email::RequestWait& wait);

    // Commands of the loan record (MenuLoans.cpp).
    void AddNewBorrowerInformation1Click();
    void ModifyExistingBorrowerInformation1Click();
    void LoanInformation1Click();
    // Coborrowers, vehicles and payment schedules (MenuLoans.cpp).
    void AddNewCoborrowerInformation1Click();
    void ModifyExistingCoborrowerInformation1Click();
    void AddNewPropertyInformation1Click();
    void ModifyExistingPropertyInformation1Click();
    void AddPaymentScheduleInformation1Click();
    void ModifyExistingPaymentScheduleInformation1Click();

    // The investors' records and runs (MenuInvestors.cpp).
    void AddNewInvestorInformation1Click();
    void ModifyExistingInvestorInformation1Click();
    void AddNewInvestorAccountActivity1Click();
    void ModifyExistingInvestorAccountActivity1Click();
    void AddNewInvestorAccountBalances1Click();
    void ModifyExistingInvestorAccountBalances1Click();
    void InvestorDistributions1Click();
    void InvestorHistoryClick();
    // The notes of a loan (MenuNotes.cpp); the first also the speed button "Notes/Comments".
    void AddNewNotesCommentsClick();
    void ModifyExistingNotesCommentsClick();
    // The View menu's inquiry views (MenuViews.cpp) and the ledger card, also
    // the speed button "Ledger Card" (its cycle in VIEW045.cpp).
    void BorrowerInformationClick();
    void CoborrowerInformationClick();
    void PropertyInformationClick();
    void PaymentScheduleInformationClick();
    void InvestorInformation2Click();
    void LoanNotesComments1Click();
    void ViewLedgerCardClick();
    // The View menu's payment calculator and amortization schedule (MenuAmortization.cpp).
    void PaymentCalculator1Click();
    void AmortizationSchedule1Click();
    // The Reports menu's Interest Rates (MenuInterestRates.cpp), Insurance
    // (MenuInsurance.cpp) and Investors (MenuInvestorReports.cpp) commands.
    void InterestRateEditReportByBranchClick();
    void InterestRateEditReportAllBranchesClick();
    void InterestRateChangeSummaryReportByBranchClick();
    void InterestRateChangeSummaryReportAllBranchesClick();
    void InterestRateChangeNotificationLetterClick();
    void PrimeRateAnalysisReportByBranchClick();
    void PrimeRateAnalysisReportAllBranchesClick();
    void Form1098onIRSPreprintedFormsClick();
    void Form1098InterestExpense1Click();
    void Form1098SummaryReport1Click();
    void ReserveInterestReportByBranchClick();
    void ReserveInterestReportAllBranchesClick();
    void PropertyInsuranceLetter1Click();
    void PropertyInsuranceFollowupReport1Click();
    void CreditLifeInsuranceLetter1Click();
    void CreditLifeInsuranceFollowupReport1Click();
    void InvestorSummaryReport1Click();
    void InvestorFundingPercentagesReport1Click();
    void DistributionSummaryReport1Click();
    void DistributionStatements1Click();
    void DistributionChecks1Click();
    void DistributionCheckRegister1Click();
    void MailingLabels2Click();
    void Form1099onIRSPreprintedFormsClick();
    void Form1099InterestPayments1Click();
    void Form1099SummaryReport1Click();

    void FormCreate();
    void FormShow();
    void FormClose();
    // Panel 0: the date and time of the last refresh; there is no running clock.
    void RefreshStatus();

    forms::Panel* paTop = nullptr;
    forms::Panel* paMiddle = nullptr;
    forms::Image* imSplash = nullptr;
    forms::Panel* paBottom = nullptr;
    forms::StatusBar* stMenu = nullptr;

private:
    void CloseConnection();

    forms::Application& app_;
    TdmLOANS& dm_;
    MainVariables& vars_;
    help::HelpViewer& help_;
    shared::CommandShapes shapes_;
    shared::CommandMenu commands_;

    // MenuLaunches.cpp
    void StartProgram(const QString& file);
    // The launcher set, else the programs of the installation's program folder.
    shell::Launcher& ProgramLauncher();
    shell::Launcher* launcher_ = nullptr;
    std::unique_ptr<shell::Launcher> ownLauncher_;

    // MenuCollection.cpp
    email::RequestWait& HandOffWait();
    email::RequestWait* requestWait_ = nullptr;
    std::unique_ptr<email::RequestWait> ownRequestWait_;
};
