/*
 * Turns a reference table's description into a working add form: the constructor prepares the
 * queries and boxes, and FormCreate sets the start values. OK runs the checks in sequence, and the
 * stored procedure is called only when all of them pass. The outcome goes back through the shared
 * RetryEntry and EntryCancelled variables. read_ is handed to the checks and later searched for
 * procedure parameters, so it must be emptied before the checks of each OK and kept until the
 * procedure's parameters are set.
 */
#include "shared/tables/ReferenceAddForm.h"

#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"
#include "platform/forms/Application.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/LabelledRows.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"

#include <stdexcept>

using entry::EntryKind;
using reference::Box;
using reference::Check;

TfmReferenceAddForm::TfmReferenceAddForm(const reference::FormContext& context,
                                         const reference::ReferenceTable& table, const QString& name,
                                         ListingFactory listing, QWidget* parent)
    : TfmReferenceForm(context, table, name, std::move(listing), parent) {
    // Rows are added here and nowhere else: the navigator has nothing to do.
    DBNavigator1->SetVisibleButtons({});
    DBNavigator1->setEnabled(false);
    for (const auto& [component, sql] : table.queries) {
        auto query = std::make_unique<db::Query>(context.dm.dbLOANS);
        query->SetSQL(sql);
        // Keyed by component name, the name a check asks FormQuery for. Only the SQL is set here;
        // nothing is opened in the constructor.
        queries_[component] = std::move(query);
    }
    CreateBoxes();
    OnCreate = [this] { FormCreate(); };
}

TfmReferenceAddForm::~TfmReferenceAddForm() = default;

void TfmReferenceAddForm::CreateBoxes() {
    forms::LabelledRows rows(Entries());
    for (const Box& box : table_.boxes) {
        // Boxes that are off in the add variant get no widgets. FormCreate, Passes and
        // ParameterValue apply the same test, so none of them reads a box that was never made.
        if (!box.On(entry::AddVariant)) continue;
        const std::vector<QWidget*> widgets = entry::MakeEntryBoxes(box, entry::AddVariant, Entries(), context_.dm, nullptr);
        std::vector<int> widths = box.addLengths;
        if (box.kind == EntryKind::Choice) widths = {4};  // room for the drop-down button
        if (box.kind == EntryKind::Code) {
            const db::Field* code = context_.dm.TableByName(box.codeTable)->FindField(box.codeColumn);
            // The code box gets one character more than its column: a column of size 2 gives 3.
            // The same 3 is used when the field isn't found. The 30 is for the second widget.
            widths = {code ? code->Size() + 1 : 3, 30};
        }
        // The row is named after the first add box, so a description that is on in the add variant
        // must list at least one name in addBoxes.
        rows.Add("lb" + box.addBoxes.front(), box.label, widgets, box.hint, widths);
    }
    FitRows(rows);
}

void TfmReferenceAddForm::FormCreate() {
    context_.vars.RetryEntry = 0;
    // Starts as cancelled, so a form closed without OK counts as a cancel; BitBtn1Click sets it to
    // 0.
    context_.vars.EntryCancelled = 1;
    for (const Box& box : table_.boxes)
        if (box.On(entry::AddVariant)) entry::StartAddBoxes(*this, box, App().Clock.Today());
}

QString TfmReferenceAddForm::BoxText(const QString& field) const {
    const Box* box = table_.FindBox(field);
    // An unknown column is an error in the description, not in what the user typed, so it throws
    // instead of refusing the entry.
    if (!box) throw std::logic_error("no box for " + field.toStdString());
    return entry::AddBoxText(*this, *box);
}

db::Query& TfmReferenceAddForm::FormQuery(const QString& name) const {
    const auto found = queries_.find(name);
    if (found == queries_.end()) throw std::logic_error("no query " + name.toStdString());
    return *found->second;
}

void TfmReferenceAddForm::Refuse(const QString& message) { RefuseEntry(this, context_.vars.RetryEntry, message); }

bool TfmReferenceAddForm::Passes(const Check& check) {
    // A value worked out has no box of its own.
    static const Box kNoBox;
    const Box* found = table_.FindBox(check.column);
    // A box that is off in the add variant counts as no box at all; its check then runs with
    // kNoBox and a null value.
    if (found && !found->On(entry::AddVariant)) found = nullptr;
    const Box& box = found ? *found : kNoBox;
    QString value = found ? BoxText(check.column) : QString();
    if (found && check.emptyForms.contains(value)) {
        // The fill goes into the box as well as into value, because ParameterValue reads the box
        // again when the procedure is called.
        entry::SetAddBoxText(*this, box, check.fill);
        value = check.fill;
    }
    entry::CheckInput input{context_.dm,
                            box,
                            value,
                            &(context_.dm.*table_.maintained),
                            context_.vars.RetryEntry,
                            context_.RangeBeginDate,
                            context_.RangeEndDate,
                            read_,
                            context_.selection,
                            [this](const QString& name) -> db::Query& { return FormQuery(name); },
                            App().Clock.Today()};
    // Refused, or unreadable, the form comes back on the box the check read:
    // a code's list, where the code is chosen, else the box typed in.
    const QString named = !box.addList.isEmpty() ? box.addList : box.addBoxes.value(0);
    // The box is named before the check runs, so a check that throws also leaves it named. A pass
    // puts the earlier name back, and a check without a box leaves the name as it was.
    const QString before = RefusedEntry();
    if (!named.isEmpty()) SetRefusedEntry(named);
    if (check.passes(input)) {
        SetRefusedEntry(before);
        return true;
    }
    Refuse(check.message);
    return false;
}

// The first match wins, ignoring case: fixed parameters, then read_, then the boxes. A value a
// check stored under a column's name is therefore passed instead of that column's box text. A
// parameter nothing fills throws, which stops CallProcedure before ExecProc.
QVariant TfmReferenceAddForm::ParameterValue(const QString& name) const {
    for (const auto& [parameter, value] : table_.fixedParameters)
        if (parameter.compare(name, Qt::CaseInsensitive) == 0) return value;
    for (const auto& [field, value] : read_)
        if (field.compare(name, Qt::CaseInsensitive) == 0) return value;
    for (const Box& box : table_.boxes)
        if (box.On(entry::AddVariant) && box.column.compare(name, Qt::CaseInsensitive) == 0) return BoxText(box.column);
    throw std::logic_error("nothing of " + table_.table.toStdString() + " fills parameter " + name.toStdString());
}

void TfmReferenceAddForm::CallProcedure() {
    db::StoredProc& procedure = context_.dm.*table_.procedure;
    for (int i = 0; i < procedure.ParamCount(); ++i) procedure.Params(i).SetValue(ParameterValue(procedure.Params(i).Name()));
    // A database error leaves RetryEntry at 1: the command rolls back and
    // shows the entry again instead of losing it.
    context_.vars.RetryEntry = 1;
    procedure.ExecProc();
    context_.vars.RetryEntry = 0;
}

void TfmReferenceAddForm::BitBtn1Click() {
    // Cleared before the checks, so a refused entry isn't taken for a cancelled one; RetryEntry
    // tells the refusal apart.
    context_.vars.EntryCancelled = 0;
    // Values from an earlier OK must not reach this one's parameters. The first refusal ends the
    // loop, so a check that needs a value read by another must come after it in the description.
    read_.clear();
    for (const Check& check : table_.checks)
        if (!Passes(check)) return;
    CallProcedure();
}

void TfmReferenceAddForm::BitBtn2Click() {
    // Cleared as well, since an earlier refusal may have left it at 1, which would bring the form
    // back after a cancel.
    context_.vars.RetryEntry = 0;
    context_.vars.EntryCancelled = 1;
}
