/*
 * Turns the description of an entry into its boxes on a form and into checks of what was typed.
 * MakeEntryBoxes creates the widgets under the names the description gives, and the add form's
 * helpers find them again by those names to fill and read them. The check factories build
 * EntryCheck values whose PASSES function runs later on a CheckInput: it returns false for a
 * refused value and raises for text it cannot convert. Checks that convert or work out a value
 * leave it in READ under their column, and dates may also set the range's begin or end. A check
 * that uses such a value must therefore run after the one that supplies it.
 */
#include "shared/EntryDescription.h"

#include "platform/db/Table.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBComboBox.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/SelectionVariables.h"
#include "platform/db/Query.h"
#include "shared/ValidationExceptions.h"

#include <QLineEdit>
#include <stdexcept>

namespace entry {

namespace {

// An unknown name is a mistake in the description, not in the user's entry, so it raises
// logic_error instead of one of the entry exceptions.
db::Table& CodeTable(TdmLOANS& dm, const QString& name) {
    db::Table* table = dm.TableByName(name);
    if (!table) throw std::logic_error("the data module has no table " + name.toStdString());
    return *table;
}

// Unlike most edit boxes, these get no data source: their text is read back by name through
// AddBoxText.
std::vector<QWidget*> AddBoxes(const EntryDescription& e, QWidget* panel, TdmLOANS& dm) {
    switch (e.kind) {
    case EntryKind::Heading: return {};
    case EntryKind::Code: {
        auto* box = new forms::Edit(panel, e.addBoxes.value(0));
        auto* list = new forms::ComboBox(panel, e.addList, forms::ComboStyle::DropDownList);
        new forms::CodePicker(box, list, CodeTable(dm, e.codeTable), e.codeColumn, e.descriptionColumn);
        return {box, list};
    }
    case EntryKind::Choice: {
        auto* choice = new forms::ComboBox(panel, e.addBoxes.value(0), forms::ComboStyle::DropDown, e.items);
        const int length = e.addLengths.empty() ? 0 : e.addLengths.front();
        // lineEdit() is null for a combo box that cannot be typed in, and a length of 0 means no
        // limit is set.
        if (length > 0 && choice->lineEdit()) choice->lineEdit()->setMaxLength(length);
        return {choice};
    }
    default: {
        std::vector<QWidget*> boxes;
        for (int i = 0; i < e.addBoxes.size(); ++i) {
            // ADDLENGTHS may be shorter than ADDBOXES; a box past its end gets 0. With three boxes
            // and the lengths 3 and 3, the third box is made with 0.
            auto* edit = new forms::Edit(panel, e.addBoxes[i], size_t(i) < e.addLengths.size() ? e.addLengths[size_t(i)] : 0);
            edit->SetPasswordChar(e.kind == EntryKind::Password);
            boxes.push_back(edit);
        }
        return boxes;
    }
    }
}

std::vector<QWidget*> EditBoxes(const EntryDescription& e, QWidget* panel, TdmLOANS& dm, db::DataSource* source) {
    // A key code is shown read-only without its list: choosing a description
    // would change the row's key.
    const EntryKind kind = e.kind == EntryKind::Code && e.key ? EntryKind::Text : e.kind;
    // A key code arrives here as Text and takes the default branch, where KEY makes its box
    // read-only.
    switch (kind) {
    case EntryKind::Heading: return {};
    case EntryKind::Code: {
        auto* box = new forms::DBEdit(panel, e.editBox, source, e.column);
        if (e.editReadOnly) box->SetReadOnly(true);
        // There are two ways to tie the list to the code. With LOOKUPFIELD the list is bound to
        // the row through SOURCE and no CodePicker is made; without it a CodePicker joins the list
        // and the code box over the code table.
        if (!e.lookupField.isEmpty()) {
            auto* list = new forms::DBLookupComboBox(panel, e.editList);
            list->SetDataSource(source);
            list->SetDataField(e.lookupField);
            return {box, list};
        }
        auto* list = new forms::ComboBox(panel, e.editList);
        new forms::CodePicker(box, list, CodeTable(dm, e.codeTable), e.codeColumn, e.descriptionColumn);
        return {box, list};
    }
    case EntryKind::Choice: return {new forms::DBComboBox(panel, e.editBox, e.items, source, e.column)};
    case EntryKind::Password:
        // Never bound to the stored value: the form decides what typing there does.
        return {new forms::Edit(panel, e.editBox, e.addLengths.empty() ? 0 : e.addLengths.front())};
    default: {
        // One box holds the whole column, also for zip codes and phone numbers, which the add form
        // splits over several boxes.
        auto* box = new forms::DBEdit(panel, e.editBox, source, e.column);
        if (e.editMaxLength > 0) box->SetMaxLength(e.editMaxLength);
        box->SetReadOnly(e.key || e.editReadOnly);
        return {box};
    }
    }
}

QString LineText(const QWidget& form, const QString& name) { return forms::Find<QLineEdit>(form, name)->text(); }

// ConvertOrRaise takes the exception as a template argument, so the run-time choice has to be
// spelled out as a switch. The return type is deduced, which requires every branch to give the
// same type; they do because all pass the same CONVERT.
template <class Convert>
auto Read(Raises raises, const QString& message, Convert&& convert) {
    switch (raises) {
    case Raises::Rate: return ConvertOrRaise<EInvalidRate>(message, convert);
    case Raises::Term: return ConvertOrRaise<EInvalidTerm>(message, convert);
    case Raises::Amount: return ConvertOrRaise<EInvalidAmount>(message, convert);
    case Raises::Number: return ConvertOrRaise<EInvalidNumber>(message, convert);
    case Raises::Phase: return ConvertOrRaise<EInvalidPhase>(message, convert);
    case Raises::Year: return ConvertOrRaise<EInvalidYear>(message, convert);
    case Raises::Month: return ConvertOrRaise<EInvalidMonth>(message, convert);
    case Raises::Date: break;
    }
    return ConvertOrRaise<EInvalidDate>(message, convert);
}

// A conversion error leaves RetryEntry at 1: the command shows the form again.
template <class Convert>
auto ReadForRetry(CheckInput& in, Raises raises, const QString& message, Convert&& convert) {
    // The order does the work: when Read raises, the reset below is skipped. Text that converts
    // but is then out of bounds leaves 0 here and is refused by the check returning false.
    in.retryEntry = 1;
    auto value = Read(raises, message, std::forward<Convert>(convert));
    in.retryEntry = 0;
    return value;
}

} // namespace

// SOURCE matters to the edit variant alone; the add variant ignores it.
std::vector<QWidget*> MakeEntryBoxes(const EntryDescription& entry, EntryVariant variant, QWidget* panel,
                                     TdmLOANS& dm, db::DataSource* source) {
    return variant == AddVariant ? AddBoxes(entry, panel, dm) : EditBoxes(entry, panel, dm, source);
}

// A zip entry must name at least two boxes and a phone entry three, in the order their parts are
// joined, because those names are indexed directly.
QString AddBoxText(const QWidget& form, const EntryDescription& entry) {
    const QStringList& names = entry.addBoxes;
    switch (entry.kind) {
    case EntryKind::Choice: return forms::Find<forms::ComboBox>(form, names.value(0))->Text();
    case EntryKind::Zip: return names::ZipCodeText(LineText(form, names[0]), LineText(form, names[1]));
    case EntryKind::Phone:
        return names::PhoneText(LineText(form, names[0]), LineText(form, names[1]), LineText(form, names[2]));
    // For a code this is the code box, not the description shown in its list.
    default: return LineText(form, names.value(0));
    }
}

// Writes every box of the entry, so an empty TEXT clears it as a whole; StartAddBoxes relies on
// this for Start::Empty.
void SetAddBoxText(QWidget& form, const EntryDescription& entry, const QString& text) {
    if (entry.kind == EntryKind::Heading) return;
    if (entry.kind == EntryKind::Choice) {
        forms::Find<forms::ComboBox>(form, entry.addBoxes.value(0))->SetText(text);
        return;
    }
    // Composed boxes start empty; only single boxes are ever filled in.
    for (int i = 0; i < entry.addBoxes.size(); ++i)
        forms::Find<QLineEdit>(form, entry.addBoxes[i])->setText(i == 0 ? text : QString());
}

void StartAddBoxes(QWidget& form, const EntryDescription& entry, const QDate& today) {
    // The text goes in before the list is cleared below. Putting a code in makes the picker show
    // its description, which would undo an index of -1 set earlier.
    switch (entry.start) {
    case Start::Empty: SetAddBoxText(form, entry, {}); break;
    case Start::Text: SetAddBoxText(form, entry, entry.startText); break;
    case Start::Today: SetAddBoxText(form, entry, text::DateToStr(today)); break;
    }
    // A code box's picker shows the description of the code put in, unless
    // its list is to open on nothing.
    if (entry.kind == EntryKind::Code && !entry.presetList)
        forms::Find<forms::ComboBox>(form, entry.addList)->setCurrentIndex(-1);
}

// Passes when no row of RECORDS holds the value, ignoring case: with AB1 on file, ab1 is refused.
// The column searched is the one of the entry being checked, not the COLUMN argument, which is
// stored in the check.
EntryCheck Duplicate(QString column, QString message) {
    return {.kind = CheckKind::Duplicate, .column = std::move(column), .message = std::move(message),
            .passes = [](CheckInput& in) {
                return !in.records->Locate(in.entry.column, {in.value}, db::LocateOption::CaseInsensitive);
            }};
}

// Trimming is for the test alone: three blanks are refused, while a value with blanks around it
// passes and keeps them.
EntryCheck NotBlank(QString column, QString message) {
    return {.kind = CheckKind::NotBlank, .column = std::move(column), .message = std::move(message),
            .passes = [](CheckInput& in) { return !text::Trim(in.value).isEmpty(); }};
}

// EMPTY counts only together with a FILL; a null FILL leaves the check without empty forms. The
// code is looked up in the table the entry names, ignoring case, and the typed spelling is not
// changed here.
EntryCheck Code(QString column, QString message, QString fill, QStringList empty) {
    // EMPTYFORMS has to come before FILL: the braces are evaluated in order, and once FILL is
    // moved from, its null test would no longer mean anything.
    return {.kind = CheckKind::Code, .column = std::move(column), .message = std::move(message),
            .emptyForms = fill.isNull() ? QStringList() : std::move(empty), .fill = std::move(fill),
            .passes = [](CheckInput& in) {
                return CodeTable(in.dm, in.entry.codeTable)
                    .Locate(in.entry.codeColumn, {in.value}, db::LocateOption::CaseInsensitive);
            }};
}

// MESSAGE serves both failures: it is raised for text that is no date, and it is the check's own
// message when NOTBEFOREBEGIN refuses the date.
EntryCheck DateRead(QString column, QString message, DateInto into, QString fill, QStringList empty,
                    bool notBeforeBegin) {
    // COLUMN and MESSAGE are copied, not moved, because the lambda further on in the same braces
    // captures them too.
    return {.kind = CheckKind::Date, .column = column, .message = message, .emptyForms = std::move(empty),
            .fill = std::move(fill), .passes = [column, message, into, notBeforeBegin](CheckInput& in) {
                const QDate date = ReadForRetry(in, Raises::Date, message, [&] { return text::StrToDate(in.value); });
                // The conditional selects the variable itself, so the date is assigned to either
                // RANGEBEGIN or RANGEEND.
                if (into != DateInto::Neither) (into == DateInto::Begin ? in.rangeBegin : in.rangeEnd) = date;
                in.read[column] = date;
                // The begin date itself passes: with a begin of 5 March, 4 March is refused and 5
                // March is not. The begin must have been read by an earlier check.
                return !(notBeforeBegin && date < in.rangeBegin);
            }};
}

// Differs from DateRead in having two messages: UNREADABLE is raised for text that is no date,
// REFUSAL belongs to a date before the begin.
EntryCheck DateNotBeforeBegin(QString column, QString unreadable, QString refusal, DateInto into) {
    return {.kind = CheckKind::Date, .column = column, .message = std::move(refusal),
            .passes = [column, unreadable, into](CheckInput& in) {
                const QDate date = ReadForRetry(in, Raises::Date, unreadable, [&] { return text::StrToDate(in.value); });
                if (into != DateInto::Neither) (into == DateInto::Begin ? in.rangeBegin : in.rangeEnd) = date;
                // Stored before the comparison, so READ holds the date even when it is refused.
                in.read[column] = date;
                return !(date < in.rangeBegin);
            }};
}

// The empty forms are dealt with inside PASSES instead of being set on the check, so WHENEMPTY can
// go into READ as a date without passing through text.
EntryCheck OptionalDate(QString column, QString message, QDate whenEmpty, QStringList emptyForms) {
    return {.kind = CheckKind::Date, .column = column, .message = message,
            .passes = [column, message, whenEmpty, emptyForms](CheckInput& in) {
                // A form counts as empty only on an exact match, as the value is not trimmed
                // first. RETRYENTRY is left alone in that case, since nothing is converted.
                in.read[column] = in.value.isEmpty() || emptyForms.contains(in.value)
                                      ? whenEmpty
                                      : ReadForRetry(in, Raises::Date, message,
                                                     [&] { return text::StrToDate(in.value); });
                return true;
            }};
}

// A bound that is not set does not limit. The upper bound is always inclusive, the lower one only
// with LEASTALLOWED: Above(0) refuses 0 and accepts 0.01, and a most of 100 accepts 100 and
// refuses 100.5.
bool Bounds::Holds(double value) const {
    if (least && (leastAllowed ? value < *least : value <= *least)) return false;
    return !(most && value > *most);
}

Bounds AtLeast(double least) { return {.least = least}; }
Bounds Above(double least) { return {.least = least, .leastAllowed = false}; }
Bounds Between(double least, double most) { return {.least = least, .most = most}; }

// The same MESSAGE covers text that is no number, which raises the exception RAISES selects, and a
// number outside BOUNDS, which returns false. The number is in READ in the second case as well.
EntryCheck NumberIn(QString column, QString message, Raises raises, Bounds bounds) {
    return {.kind = CheckKind::Number, .column = column, .message = message,
            .passes = [column, message, raises, bounds](CheckInput& in) {
                const double value = ReadForRetry(in, raises, message, [&] { return text::StrToFloat(in.value); });
                in.read[column] = value;
                return bounds.Holds(value);
            }};
}

EntryCheck IntegerIn(QString column, QString message, Raises raises, Bounds bounds, QString unreadable) {
    // UNREADABLE is for text that is no whole number and MESSAGE for one out of bounds; without
    // the first, MESSAGE does for both.
    if (unreadable.isEmpty()) unreadable = message;
    return {.kind = CheckKind::Integer, .column = column, .message = message,
            .passes = [column, unreadable, raises, bounds](CheckInput& in) {
                const int value = ReadForRetry(in, raises, unreadable, [&] { return text::StrToInt(in.value); });
                in.read[column] = value;
                // An int becomes a double without loss, so the comparison is exact at the edges.
                return bounds.Holds(value);
            }};
}

// Has no bounds: a negative number passes like any other, and the check can fail only by raising.
EntryCheck NumberRead(QString column, QString message, Raises raises, QString fill, QStringList empty) {
    return {.kind = CheckKind::Number, .column = column, .message = message, .emptyForms = std::move(empty),
            .fill = std::move(fill), .passes = [column, message, raises](CheckInput& in) {
                in.read[column] = ReadForRetry(in, raises, message, [&] { return text::StrToFloat(in.value); });
                return true;
            }};
}

// Unreadable text raises EInvalidTerm whatever the column, as there is no RAISES to choose with.
EntryCheck IntegerRead(QString column, QString message, QString fill, QStringList empty) {
    return {.kind = CheckKind::Integer, .column = column, .message = message, .emptyForms = std::move(empty),
            .fill = std::move(fill), .passes = [column, message](CheckInput& in) {
                in.read[column] = ReadForRetry(in, Raises::Term, message, [&] { return text::StrToInt(in.value); });
                return true;
            }};
}

EntryCheck CodeOrBlank(QString column, QString message, QString fill) {
    EntryCheck check = Code(std::move(column), std::move(message), std::move(fill));
    // The table check is moved into the new function before that function replaces it. A blank
    // value passes without the table being searched; anything else must be found there.
    check.passes = [code = std::move(check.passes)](CheckInput& in) { return text::IsBlank(in.value) || code(in); };
    return check;
}

EntryCheck ExistsIn(QString column, QString message, QString table, QString keyColumn) {
    return {.kind = CheckKind::Exists, .column = column, .message = std::move(message),
            .passes = [column, table, keyColumn](CheckInput& in) {
                db::Table& rows = CodeTable(in.dm, table);
                // Leaves before READ is written, so a code that is not found puts nothing there
                // for later checks.
                if (!rows.Locate(keyColumn, {in.value}, db::LocateOption::CaseInsensitive)) return false;
                // Takes the key as the table spells it, from the row Locate moved to: with AB1 on
                // file, typing ab1 stores AB1.
                in.read[column] = rows.FieldByName(keyColumn).AsString();
                return true;
            }};
}

// For values that are worked out, not typed. It never refuses, hence no message; WORK runs when
// the check does, so it can use what earlier checks left in READ.
EntryCheck Worked(QString column, std::function<QVariant(CheckInput&)> work) {
    return {.kind = CheckKind::Worked, .column = column, .passes = [column, work = std::move(work)](CheckInput& in) {
                in.read[column] = work(in);
                return true;
            }};
}

EntryCheck NextNumber(QString column, QString query, QString keyColumn) {
    return Worked(std::move(column), [query, keyColumn](CheckInput& in) {
        db::Query& q = in.query(query);
        // Closed first so that Open runs the query anew with the parameter set below.
        q.Close();
        // The key must already be in READ, so the check that reads KEYCOLUMN has to run before
        // this one.
        q.Params(0).SetValue(in.read.at(keyColumn));
        q.Open();
        const db::Field& highest = q.Fields(0);
        // A null result gives 1, and a highest number of 7 gives 8. The number is worked out
        // before Close because HIGHEST refers to a field of the open query.
        const int next = highest.IsNull() ? 1 : highest.AsInteger() + 1;
        q.Close();
        return next;
    });
}

// The comparison is exact, unlike the code checks: with Y and N allowed, y is refused.
EntryCheck OneOf(QString column, QString message, QStringList allowed, QString fill) {
    return {.kind = CheckKind::OneOf, .column = std::move(column), .message = std::move(message),
            .emptyForms = {QString()}, .fill = std::move(fill),
            .passes = [allowed = std::move(allowed)](CheckInput& in) { return allowed.contains(in.value); }};
}

} // namespace entry
