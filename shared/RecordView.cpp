#include "shared/RecordView.h"

#include "platform/db/Table.h"
#include "shared/LoanData.h"
#include "shared/RecordSheet.h"

#include <stdexcept>

namespace {

db::Table& LookupTable(TdmLOANS& dm, const QString& name) {
    db::Table* table = dm.TableByName(name);
    if (!table) throw std::logic_error("the data module has no table " + name.toStdString());
    return *table;
}

} // namespace

TvfRecordView::TvfRecordView(const reports::ReportFamily& family, const QString& suffix, forms::Application& app,
                             TdmLOANS& dm, SelectionVariables& vars, std::vector<ViewLookup> lookups,
                             QWidget* parent)
    : TrfFamilyReport(family, suffix, app, dm.dbLOANS, parent), dm_(dm), vars_(vars), lookups_(std::move(lookups)) {
    setObjectName("vf" + family.name + suffix);
    SetCaption(family.title);
    qbColumnHeader.enabled = false;
    qbSummary.enabled = false;
    for (const ViewLookup& l : lookups_)
        MainQuery().AddLookupField(l.field, db::FieldType::String, l.size, l.key, &LookupTable(dm, l.table),
                                   l.tableKey, l.result);
    OnCreate = [this] { FormCreate(); };
}

TvfRecordView::~TvfRecordView() = default;

void TvfRecordView::FormCreate() {
    for (const ViewLookup& l : lookups_)
        if (db::Table& table = LookupTable(dm_, l.table); !table.Active()) table.Open();
    db::Query& query = MainQuery();
    query.Close();
    sheet::BindSelection(query, vars_);
    query.Open();
}
