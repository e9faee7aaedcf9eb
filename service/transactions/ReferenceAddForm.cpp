/*
 * Lets the user enter one new row of a reference table, driven wholly by that table's description.
 * CreateBoxes builds the widgets from table_.boxes, and FormCreate fills in their starting values.
 * OK runs table_.checks in order, keeping converted dates and numbers in read_, then CallProcedure
 * fills the stored procedure's parameters by name and runs it. The outcome reaches the calling
 * command through two shared variables, RetryEntry and EntryCancelled.
 */
#include "service/transactions/ReferenceAddForm.h"

#include "platform/db/StoredProc.h"
#include "platform/forms/Button.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"
#include "shared/MainVariables.h"
#include "service/transactions/ReferenceLayout.h"
#include "shared/LoanData.h"

#include <QDate>
#include <QLineEdit>
#include <stdexcept>

using reference::Box;
using reference::BoxKind;
using reference::Check;
using reference::CheckKind;

namespace {

// Picks the exception class at run time from the check's description. The conversion is passed as
// a callable so that it runs inside ConvertOrRaise, which needs the class as a template argument.
// Date is handled after the switch, so there is a return on every path.
template <class Convert>
auto Read(reference::Raises raises, const QString& message, Convert&& convert) {
    switch (raises) {
    case reference::Raises::Rate: return ConvertOrRaise<EInvalidRate>(message, convert);
    case reference::Raises::Term: return ConvertOrRaise<EInvalidTerm>(message, convert);
    case reference::Raises::Amount: return ConvertOrRaise<EInvalidAmount>(message, convert);
    case reference::Raises::Date: break;
    }
    return ConvertOrRaise<EInvalidDate>(message, convert);
}

} // namespace

TfmReferenceAddForm::TfmReferenceAddForm(const reference::FormContext& context,
                                         const reference::ReferenceTable& table, const QString& name,
                                         ListingFactory listing, QWidget* parent)
    : TfmReferenceForm(context, table, name, std::move(listing), parent) {
    // Rows are added here and nowhere else: the navigator has nothing to do.
    DBNavigator1->SetVisibleButtons({});
    DBNavigator1->setEnabled(false);
    // The boxes must exist before OnCreate fires, because FormCreate looks them up by name to fill
    // them.
    CreateBoxes();
    OnCreate = [this] { FormCreate(); };
}

TfmReferenceAddForm::~TfmReferenceAddForm() = default;

void TfmReferenceAddForm::CreateBoxes() {
    reference::BoxRows rows(Entries());
    for (const Box& box : table_.boxes) {
        std::vector<QWidget*> widgets;
        switch (box.kind) {
        case BoxKind::Choice: {
            auto* combo = new forms::ComboBox(Entries(), box.addBoxes.front(), forms::ComboStyle::DropDown, box.items);
            // A combo box has a line edit only when text can be typed into it, hence the test
            // before limiting the length.
            if (combo->lineEdit()) combo->lineEdit()->setMaxLength(box.widths.front());
            widgets.push_back(combo);
            break;
        }
        case BoxKind::Picker: {
            auto* code = new forms::Edit(Entries(), box.addBoxes.front());
            auto* list = new forms::ComboBox(Entries(), box.addList);
            db::Table* lookup = context_.dm.TableByName(box.lookupTable);
            // An unknown lookup table is a mistake in the table's description, not in the user's
            // entry, so it stops the form from being built.
            if (!lookup) throw std::logic_error("no code table " + box.lookupTable.toStdString());
            new forms::CodePicker(code, list, *lookup, box.lookupCode, box.lookupDescription);
            widgets = {code, list};
            break;
        }
        default:
            // Zip and phone boxes have several parts, each with its own edit, so widths needs an
            // entry for each name in addBoxes.
            for (int i = 0; i < box.addBoxes.size(); ++i) {
                auto* edit = new forms::Edit(Entries(), box.addBoxes[i], box.widths[size_t(i)]);
                edit->SetPasswordChar(box.kind == BoxKind::Password);
                widgets.push_back(edit);
            }
            break;
        }
        // From here the widths are only for layout. A picker whose code field has size 4 gets 5
        // for the code and 30 for the description list; without the field the code gets 3.
        std::vector<int> widths = box.widths;
        if (box.kind == BoxKind::Choice) widths = {4};  // room for the drop-down button
        if (box.kind == BoxKind::Picker) {
            const db::Field* code = context_.dm.TableByName(box.lookupTable)->FindField(box.lookupCode);
            widths = {code ? code->Size() + 1 : 3, 30};
        }
        rows.Add(box.label, widgets, widths, box.hint);
    }
    FitRows(rows);
}

void TfmReferenceAddForm::FormCreate() {
    context_.vars.RetryEntry = 0;
    // The entry counts as cancelled until OK is pressed, so closing the window by other means adds
    // nothing.
    context_.vars.EntryCancelled = 1;
    for (const Box& box : table_.boxes) {
        switch (box.start) {
        case reference::Start::Empty: SetBoxText(box, {}); break;
        case reference::Start::Text: SetBoxText(box, box.startText); break;
        case reference::Start::Today: SetBoxText(box, text::DateToStr(QDate::currentDate())); break;
        }
    }
}

QString TfmReferenceAddForm::BoxText(const QString& field) const {
    const Box* box = table_.FindBox(field);
    if (!box) throw std::logic_error("no box for " + field.toStdString());
    auto text = [this](const QString& name) { return forms::Find<QLineEdit>(*this, name)->text(); };
    // Composed boxes include their punctuation: parts 555, 010 and 0000 give "(555)010-0000". Left
    // blank, a phone box gives "()-" and a zip box a single space, so a plain isEmpty test would
    // not see them as empty; a check can list such texts in emptyForms.
    switch (box->kind) {
    case BoxKind::Choice: return forms::Find<forms::ComboBox>(*this, box->addBoxes.front())->Text();
    case BoxKind::Zip: return text(box->addBoxes[0]) + QLatin1Char(' ') + text(box->addBoxes[1]);
    case BoxKind::Phone:
        return QLatin1Char('(') + text(box->addBoxes[0]) + QLatin1Char(')') + text(box->addBoxes[1]) +
               QLatin1Char('-') + text(box->addBoxes[2]);
    default: return text(box->addBoxes.front());
    }
}

void TfmReferenceAddForm::SetBoxText(const Box& box, const QString& text) {
    if (box.kind == BoxKind::Choice) {
        forms::Find<forms::ComboBox>(*this, box.addBoxes.front())->SetText(text);
        return;
    }
    // Composed boxes start empty; only single boxes are ever filled in.
    for (int i = 0; i < box.addBoxes.size(); ++i)
        forms::Find<QLineEdit>(*this, box.addBoxes[i])->setText(i == 0 ? text : QString());
}

void TfmReferenceAddForm::Refuse(const QString& message) {
    forms::ShowMessageBox(this, message, QStringLiteral("Invalid"));
    // Only the retry is requested; EntryCancelled stays 0 from BitBtn1Click, so a refusal is not
    // taken for a cancel.
    context_.vars.RetryEntry = 1;
}

bool TfmReferenceAddForm::Passes(const Check& check) {
    MainVariables& vars = context_.vars;
    const Box& box = *table_.FindBox(check.field);
    QString value = BoxText(check.field);
    // The fill goes into the box as well as into value, because ParameterValue reads the box again
    // later.
    if (check.emptyForms.contains(value)) {
        SetBoxText(box, check.fill);
        value = check.fill;
    }
    switch (check.kind) {
    case CheckKind::Duplicate:
        // Case is ignored, so "ab" is refused when "AB" is already there.
        if ((context_.dm.*table_.maintained).Locate(check.field, {value}, db::LocateOption::CaseInsensitive)) {
            Refuse(check.message);
            return false;
        }
        return true;
    case CheckKind::NotBlank:
        // Trimming is for the test only; the text goes on to the procedure with its spaces.
        if (text::Trim(value).isEmpty()) {
            Refuse(check.message);
            return false;
        }
        return true;
    case CheckKind::Code:
        if (!context_.dm.TableByName(box.lookupTable)
                 ->Locate(box.lookupCode, {value}, db::LocateOption::CaseInsensitive)) {
            Refuse(check.message);
            return false;
        }
        return true;
    case CheckKind::OneOf:
        // This match is exact, including case, unlike the two lookups above.
        if (!check.allowed.contains(value)) {
            Refuse(check.message);
            return false;
        }
        return true;
    case CheckKind::Date: {
        // A conversion error leaves RetryEntry at 1: the command shows the form again.
        vars.RetryEntry = 1;
        const QDate date = Read(check.raises, check.message, [&] { return text::StrToDate(value); });
        vars.RetryEntry = 0;
        (check.into == reference::DateInto::Begin ? vars.RangeBeginDate : vars.RangeEndDate) = date;
        // The converted date is kept under the field's name, so the procedure receives a date and
        // not the typed text.
        read_[check.field] = date;
        // The begin date must be checked earlier in table_.checks, or this compares with a
        // leftover value. Equal dates pass: with a begin of 03/10, an end of 03/10 is accepted and
        // 03/09 refused.
        if (check.notBeforeBegin && date < vars.RangeBeginDate) {
            Refuse(check.message);
            return false;
        }
        return true;
    }
    case CheckKind::Number:
        vars.RetryEntry = 1;
        read_[check.field] = Read(check.raises, check.message, [&] { return text::StrToFloat(value); });
        vars.RetryEntry = 0;
        return true;
    case CheckKind::Integer:
        vars.RetryEntry = 1;
        read_[check.field] = Read(check.raises, check.message, [&] { return text::StrToInt(value); });
        vars.RetryEntry = 0;
        return true;
    }
    return true;
}

// The first match wins, ignoring case: a fixed value, then a converted one from read_, then the
// box's raw text. A number field must have its check to arrive as a number. A parameter that
// nothing fills throws instead of going out unset.
QVariant TfmReferenceAddForm::ParameterValue(const QString& name) const {
    for (const auto& [parameter, value] : table_.fixedParameters)
        if (parameter.compare(name, Qt::CaseInsensitive) == 0) return value;
    for (const auto& [field, value] : read_)
        if (field.compare(name, Qt::CaseInsensitive) == 0) return value;
    for (const Box& box : table_.boxes)
        if (box.field.compare(name, Qt::CaseInsensitive) == 0) return BoxText(box.field);
    throw std::logic_error("nothing of " + table_.table.toStdString() + " fills parameter " + name.toStdString());
}

void TfmReferenceAddForm::CallProcedure() {
    db::StoredProc& procedure = context_.dm.*table_.procedure;
    // Parameters are walked by position but matched by name, so their order in the procedure does
    // not matter.
    for (int i = 0; i < procedure.ParamCount(); ++i) procedure.Params(i).SetValue(ParameterValue(procedure.Params(i).Name()));
    // A database error leaves RetryEntry at 1: the command rolls back and
    // shows the entry again instead of losing it.
    context_.vars.RetryEntry = 1;
    procedure.ExecProc();
    context_.vars.RetryEntry = 0;
}

void TfmReferenceAddForm::BitBtn1Click() {
    context_.vars.EntryCancelled = 0;
    // Values from an earlier, refused attempt must not reach the procedure.
    read_.clear();
    // Stops at the first failed check, so the user sees one message at a time and the procedure
    // runs only when all have passed.
    for (const Check& check : table_.checks)
        if (!Passes(check)) return;
    CallProcedure();
}

void TfmReferenceAddForm::BitBtn2Click() {
    // An earlier refusal may have left this at 1, which would bring the form back after a cancel.
    context_.vars.RetryEntry = 0;
    context_.vars.EntryCancelled = 1;
}
