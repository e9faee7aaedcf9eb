/*
 * Keeps the menu as one flat constant array and hands it out as a read-only span. A row that
 * starts with 0 is a heading with Gate::Submenu and a null command, and the rows with 1 after it,
 * up to the next 0, are its items. The order therefore carries the structure: moving an item past
 * a heading puts it in another menu. An item pairs its gate with a TfmKAVUMENU member function, so
 * renaming a handler there breaks the build here instead of leaving a dead item.
 */
#include "ornavel/KavuMenuTable.h"

#include "ornavel/KAVUMENU.h"

namespace ornavel {

using shared::Command;
using shared::Gate;
using shared::MenuEntry;

namespace {

// The top-level captions carry trailing blanks, as the product shows them.
const MenuEntry kMenuTree[] = {
    {0, "File   ", "File", Gate::Submenu, 0, nullptr},
    {1, "Payment Calculator", "PaymentCalculator", Gate::RefuseLevel1, 0, Command(&TfmKAVUMENU::PaymentCalculatorClick)},
    {1, "Printer Setup", "PrinterSetup", Gate::AllLevels, 0, Command(&TfmKAVUMENU::PrinterSetupClick)},
    {1, "Exit System", "ExitSystem", Gate::AllLevels, 0, Command(&TfmKAVUMENU::ExitSystemClick)},
    {0, "Data Entry   ", "DataEntry", Gate::Submenu, 0, nullptr},
    {1, "Add New Loan Information", "AddNewLoanInformation", Gate::RefuseLevel1, 0, Command(&TfmKAVUMENU::AddNewLoanInformationClick)},
    {1, "Modify Existing Loan Information", "ModifyExistingLoanInformation", Gate::RefuseLevel1, 0, Command(&TfmKAVUMENU::ModifyExistingLoanInformationClick)},
    {1, "Add New Coborrower Information", "AddNewCoborrowerInformation", Gate::RefuseLevel1, 0, Command(&TfmKAVUMENU::AddNewCoborrowerInformationClick)},
    {1, "Modify Existing Coborrower Information", "ModifyExistingCoborrowerInformation", Gate::RefuseLevel1, 0, Command(&TfmKAVUMENU::ModifyExistingCoborrowerInformationClick)},
    {1, "Add New Property Information", "AddNewPropertyInformation", Gate::RefuseLevel1, 0, Command(&TfmKAVUMENU::AddNewPropertyInformationClick)},
    {1, "Modify Existing Property Information", "ModifyExistingPropertyInformation", Gate::RefuseLevel1, 0, Command(&TfmKAVUMENU::ModifyExistingPropertyInformationClick)},
    {1, "Add New Vehicle Information", "AddNewVehicleInformation", Gate::RefuseLevel1, 0, Command(&TfmKAVUMENU::AddNewVehicleInformationClick)},
    {1, "Modify Existing Vehicle Information", "ModifyExistingVehicleInformation", Gate::RefuseLevel1, 0, Command(&TfmKAVUMENU::ModifyExistingVehicleInformationClick)},
    {1, "Add New Broker/Dealer Information", "AddNewBrokerDealerInformation", Gate::Level4Only, 0, Command(&TfmKAVUMENU::AddNewBrokerDealerInformationClick)},
    {1, "Modify Existing Broker/Dealer Information", "ModifyExistingBrokerDealerInformation", Gate::Level4Only, 0, Command(&TfmKAVUMENU::ModifyExistingBrokerDealerInformationClick)},
    {0, "Documents   ", "Documents", Gate::Submenu, 0, nullptr},
    {1, "Print Loan Documents", "PrintLoanDocuments", Gate::AllLevels, 0, Command(&TfmKAVUMENU::PrintLoanDocumentsClick)},
    {1, "Print Check To Borrower", "PrintCheckToBorrower", Gate::AllLevels, 0, Command(&TfmKAVUMENU::PrintCheckToBorrowerClick)},
    {1, "Print Check To Broker/Dealer", "PrintCheckToBrokerDealer", Gate::AllLevels, 0, Command(&TfmKAVUMENU::PrintCheckToBrokerDealerClick)},
    {0, "Help", "Help", Gate::Submenu, 0, nullptr},
    {1, "About", "About", Gate::AllLevels, 0, Command(&TfmKAVUMENU::AboutClick)},
};

} // namespace

// The span points at the static array and copies nothing, so it stays valid for the whole run and
// a caller may keep it. Its length comes from the array's type: adding or removing a row needs no
// count changed here.
std::span<const MenuEntry> MenuTree() { return kMenuTree; }

} // namespace ornavel
