#pragma once
// TfmKAVUMENU: Ornavel's main window. Its menu is a table (KavuMenuTable.h)
// built by the shared command menu, whose gates run before any handler: the
// data-entry commands and the calculator refuse level "1", the two
// broker/dealer commands admit level "4" only, the Documents commands,
// Printer Setup, Exit System and About are open to all. Every command is
// written with a shape of shared/CommandShapes.h.
#include "platform/forms/MainWindow.h"
#include "shared/CommandMenu.h"
#include "shared/CommandShapes.h"
#include "shared/MainVariables.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class TdmLOANS;
namespace forms { class Image; class MenuItem; class Panel; class StatusBar; }

namespace ornavel {

// Ornavel's shared variables: the suite's set, with the insurance expiry the
// collateral add forms compute. The forms leave it in RangeEndDate, which
// Ornavel knows by this name.
struct KavuVariables : MainVariables {
    KavuVariables() = default;
    KavuVariables(const KavuVariables&) = delete;
    KavuVariables& operator=(const KavuVariables&) = delete;
    QDate& InsuranceExpireDate = RangeEndDate;
};

// The status bar's panels: the time of the last refresh, the user, the version.
QString StatusPanelText(const QDateTime& when);
QString UserPanelText(const QString& employeeID);
inline constexpr const char* kVersion = "1.0.0.0";

class TfmKAVUMENU : public forms::MainWindow {
    Q_OBJECT
public:
    TfmKAVUMENU(forms::Application& app, TdmLOANS& dm, KavuVariables& vars, QWidget* parent = nullptr);
    ~TfmKAVUMENU() override;

    // Runs the command of menu item NAME as choosing it does: the gate, then
    // its handler. False when refused.
    bool RunCommand(const QString& name);
    forms::MenuItem* MenuItem(const QString& name) const;
    QString StatusPanel(int panel) const;  // 0 to 2
    shared::CommandShapes& Shapes() { return shapes_; }

    // File.
    void PaymentCalculatorClick();
    void PrinterSetupClick();
    void ExitSystemClick();
    // Data Entry.
    void AddNewLoanInformationClick();
    void ModifyExistingLoanInformationClick();
    void AddNewCoborrowerInformationClick();
    void ModifyExistingCoborrowerInformationClick();
    void AddNewPropertyInformationClick();
    void ModifyExistingPropertyInformationClick();
    void AddNewVehicleInformationClick();
    void ModifyExistingVehicleInformationClick();
    void AddNewBrokerDealerInformationClick();
    void ModifyExistingBrokerDealerInformationClick();
    // Documents.
    void PrintLoanDocumentsClick();
    void PrintCheckToBorrowerClick();
    void PrintCheckToBrokerDealerClick();
    // Help.
    void AboutClick();

    void FormCreate();
    void FormShow();
    void FormClose();
    // Panel 0: the date and time of the last refresh.
    void RefreshStatus();

    forms::Panel* paMiddle = nullptr;
    forms::Image* imSplash = nullptr;
    forms::StatusBar* stMenu = nullptr;

private:
    void CloseConnection();
    // The loan documents of SelectedLoan, after a save or from the Documents menu.
    void PrintLoanDocuments();

    forms::Application& app_;
    TdmLOANS& dm_;
    KavuVariables& vars_;
    shared::CommandShapes shapes_;
    shared::CommandMenu commands_;
};

} // namespace ornavel
