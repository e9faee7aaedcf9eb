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
#include "service/transactions/RVRECEIPTS.h"

namespace brevanta {

namespace {

// A factory of form F made with the parts it takes and the owner last.
template <class F, class... Parts>
shared::FormFactory DeskForm(const std::function<QWidget*()>& owner, Parts&... parts) {
    return [owner, &parts...]() -> std::unique_ptr<forms::Form> {
        return forms::CreateForm<F>(parts..., owner ? owner() : nullptr);
    };
}

} // namespace

void AddDeskForms(BrevantaForms& f, const DeskParts& p) {
    forms::Application& app = p.app;
    TdmLOANS& dm = p.dm;
    MainVariables& vars = p.vars;
    f.TfmBVFS0101 = DeskForm<TfmBVFS0101>(p.owner, app, dm, vars);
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
    const std::function<QWidget*()> owner = p.owner;
    f.printBorrowerView = [&app, &dm, &vars, owner] {
        forms::CreateForm<TvfBVSF0401>(app, dm, vars, owner ? owner() : nullptr)->Print();
    };
    f.printReceipt = [&app, &dm, &vars, owner] { PrintCustomerReceipt(app, dm, vars, owner ? owner() : nullptr); };
}

} // namespace brevanta
