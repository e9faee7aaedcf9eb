/*
 * Prepares a record view in two stages. The constructor declares the lookup fields on the query;
 * FormCreate, run through OnCreate, later opens the lookup tables, binds the selection and opens
 * the query. Both stages find their tables by name through LookupTable.
 */
#include "shared/RecordView.h"

#include "platform/db/Table.h"
#include "shared/LoanData.h"
#include "shared/RecordSheet.h"

#include <stdexcept>

namespace {

db::Table& LookupTable(TdmLOANS& dm, const QString& name) {
    db::Table* table = dm.TableByName(name);
    // A misspelt table name in a ViewLookup stops here, before a null pointer could be
    // dereferenced or stored in a lookup field.
    if (!table) throw std::logic_error("the data module has no table " + name.toStdString());
    return *table;
}

} // namespace

void AddViewLookups(db::DataSet& query, TdmLOANS& dm, const std::vector<ViewLookup>& lookups) {
    for (const ViewLookup& l : lookups)
        query.AddLookupField(l.field, db::FieldType::String, l.size, l.key, &LookupTable(dm, l.table), l.tableKey,
                             l.result);
}

void OpenViewLookups(TdmLOANS& dm, const std::vector<ViewLookup>& lookups) {
    // Open tables are left alone, so two lookups on one table open it once.
    for (const ViewLookup& l : lookups)
        if (db::Table& table = LookupTable(dm, l.table); !table.Active()) table.Open();
}

TvfRecordView::TvfRecordView(const reports::ReportFamily& family, const QString& suffix, forms::Application& app,
                             TdmLOANS& dm, SelectionVariables& vars, std::vector<ViewLookup> lookups,
                             QWidget* parent)
    : TrfFamilyReport(family, suffix, app, dm.dbLOANS, parent), dm_(dm), vars_(vars), lookups_(std::move(lookups)) {
    setObjectName("vf" + family.name + suffix);
    SetCaption(family.title);
    qbColumnHeader.enabled = false;
    qbSummary.enabled = false;
    // Uses the member because the parameter was moved from in the initializer list.
    AddViewLookups(MainQuery(), dm, lookups_);
    OnCreate = [this] { FormCreate(); };
}

TvfRecordView::~TvfRecordView() = default;

void TvfRecordView::FormCreate() {
    OpenViewLookups(dm_, lookups_);
    db::Query& query = MainQuery();
    // Closed before binding, so the reopened query runs with the new values.
    query.Close();
    sheet::BindSelection(query, vars_);
    query.Open();
}
