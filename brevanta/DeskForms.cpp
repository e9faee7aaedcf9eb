/*
 * Fills the table of factories and print steps from which the desk's commands get their forms. No
 * form is made while the table is filled: a closure is stored per field, and the form comes into
 * being when that closure is called. The closures refer to the application, the data module and
 * the variables without owning them, so those must outlive the table. The owner is held as a
 * function and asked at the moment a form is made.
 */
#include "brevanta/DeskForms.h"

#include "brevanta/BVFS0001.h"
#include "brevanta/BVFS0101.h"
#include "brevanta/BVPO0101.h"
#include "brevanta/BVPO0201.h"
#include "brevanta/BVPO0301.h"
#include "brevanta/BVPO0401.h"
#include "brevanta/BVSF0101.h"
#include "brevanta/BVSF0201.h"
#include "brevanta/BVSF0301.h"
#include "brevanta/BVSF0401.h"
#include "brevanta/BVSF0601.h"
#include "brevanta/BVSF0701.h"
#include "brevanta/BVSF0800.h"
#include "brevanta/BVSF1101.h"
#include "brevanta/BVSF1201.h"
#include "brevanta/BVSF1301.h"
#include "brevanta/BVSF1401.h"
#include "brevanta/SELECTGRID.h"
#include "brevanta/BVSF0501.h"
#include "brevanta/BVSF0900.h"
#include "brevanta/BVSF0901.h"
#include "brevanta/BVSF1000.h"
#include "brevanta/BVSF1001.h"
#include "service/reports/BVEMAIL.h"
#include "service/transactions/RVRECEIPTS.h"

#include <memory>

namespace brevanta {

namespace {

// A factory of form F made with the parts it takes and the owner last.
template <class F, class... Parts>
shared::FormFactory DeskForm(const std::function<QWidget*()>& owner, Parts&... parts) {
    // The parts are captured by reference and the owner function by copy, so the factory stays
    // usable after this call returns as long as the objects behind the parts live.
    return [owner, &parts...]() -> std::unique_ptr<forms::Form> {
        // Asked anew at each creation, because the main window does not exist yet when the table
        // is filled. The test comes first since calling an empty std::function throws.
        return forms::CreateForm<F>(parts..., owner ? owner() : nullptr);
    };
}

// The notes, the ledger card and its printout: each showing of the card
// reads the located loan's journal for SelectedLoan.
void AddNotesAndLedgerCard(BrevantaForms& f, const DeskParts& p) {
    forms::Application& app = p.app;
    TdmLOANS& dm = p.dm;
    MainVariables& vars = p.vars;
    f.TfmBVSF0501 = DeskForm<TfmBVSF0501>(p.owner, app, dm, vars);
    f.TfmBVSF0900 = DeskForm<TfmBVSF0900>(p.owner, app, dm, vars);
    // The cast is unchecked: this step may only be given a form that the TfmBVSF0900 factory made.
    f.prepareLedgerCard = [](forms::Form& card) { static_cast<TfmBVSF0900&>(card).ShowLoan(); };
    f.previewLedgerCards = [owner = p.owner, &app, &dm, &vars] {
        // The form is a temporary of this statement, so it lives until Preview returns and is
        // freed right after.
        forms::CreateForm<TrfBVSF0901>(app, dm, vars, owner ? owner() : nullptr)->Preview();
    };
}

// The selector, the fee dialog and, with a launcher, the hand-off of a type
// "2" request (a single request never waits, so its wait box never shows).
void AddPayoffWorksheet(BrevantaForms& f, const DeskParts& p) {
    forms::Application& app = p.app;
    TdmLOANS& dm = p.dm;
    MainVariables& vars = p.vars;
    f.TfmBVSF1000 = DeskForm<TfmBVSF1000>(p.owner, app, dm, vars);
    f.TfmBVSF1001 = DeskForm<TfmBVSF1001>(p.owner, app, dm, vars);
    // Without a launcher the field is left as it was, normally empty, which disables its command.
    if (!p.launcher) return;
    // The wait box is made once, while the table is filled, and shared by the hand-off forms this
    // factory makes. The closure keeps it alive.
    f.TfmBVEMAIL2 = [owner = p.owner, &app, &dm, &vars, launcher = p.launcher,
                     wait = std::make_shared<email::WaitBox>(app)]() -> std::unique_ptr<forms::Form> {
        return forms::CreateForm<::TfmBVEMAIL2>(app, dm, vars, *launcher, *wait, owner ? owner() : nullptr);
    };
}

} // namespace

void AddDeskForms(BrevantaForms& f, const DeskParts& p) {
    forms::Application& app = p.app;
    TdmLOANS& dm = p.dm;
    MainVariables& vars = p.vars;
    f.TfmBVFS0101 = DeskForm<TfmBVFS0101>(p.owner, app, dm, vars);
    // The printout takes the additions instead of the data module and variables. Parts must stand
    // in the order of the form's constructor, as DeskForm passes them on unchanged.
    f.TrfBVFS0001 = DeskForm<TrfBVFS0001>(p.owner, app, p.data);
    f.TfmSELECTGRID = DeskForm<TfmSELECTGRID>(p.owner, app, dm, vars);
    f.TfmBVSF1401 = DeskForm<TfmBVSF1401>(p.owner, app, dm, vars);
    f.TfmBVPO0101 = DeskForm<TfmBVPO0101>(p.owner, app, dm, vars);
    f.TfmBVPO0201 = DeskForm<TfmBVPO0201>(p.owner, app, dm, vars);
    f.TfmBVPO0301 = DeskForm<TfmBVPO0301>(p.owner, app, dm, vars);
    f.TfmBVPO0401 = DeskForm<TfmBVPO0401>(p.owner, app, dm, vars);
    f.TvfBVSF0601 = DeskForm<TvfBVSF0601>(p.owner, app, dm, vars);
    f.TfmBVSF0701 = DeskForm<TfmBVSF0701>(p.owner, app, dm, vars);
    f.TfmBVSF0800 = DeskForm<TfmBVSF0800>(p.owner, app, dm, vars);
    // The loan record and the postings, with what the commands print after them.
    f.TfmBVSF0101 = DeskForm<TfmBVSF0101>(p.owner, app, dm, vars);
    f.TfmBVSF0201 = DeskForm<TfmBVSF0201>(p.owner, app, dm, vars);
    f.TfmBVSF1201 = DeskForm<TfmBVSF1201>(p.owner, app, dm, vars);
    f.TvfBVSF0401 = DeskForm<TvfBVSF0401>(p.owner, app, dm, vars);
    f.TfmBVSF0301 = DeskForm<TfmBVSF0301>(p.owner, app, dm, vars);
    f.TfmBVSF1101 = DeskForm<TfmBVSF1101>(p.owner, app, dm, vars);
    f.TfmBVSF1301 = DeskForm<TfmBVSF1301>(p.owner, app, dm, vars);
    // A copy for the closures below. They must not refer to p itself, which can be a temporary
    // that ends with the call, as it is in CreateBrevanta.
    const std::function<QWidget*()> owner = p.owner;
    f.printBorrowerView = [&app, &dm, &vars, owner] {
        forms::CreateForm<TvfBVSF0401>(app, dm, vars, owner ? owner() : nullptr)->Print();
    };
    f.printReceipt = [&app, &dm, &vars, owner] { PrintCustomerReceipt(app, dm, vars, owner ? owner() : nullptr); };
    AddNotesAndLedgerCard(f, p);
    AddPayoffWorksheet(f, p);
}

} // namespace brevanta
