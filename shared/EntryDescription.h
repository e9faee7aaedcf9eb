#pragma once
// One description of an entry box, for every record form of the suite that
// comes as an add variant (plain boxes with start values, code pickers over
// the code tables) and an edit variant (the same entries bound to the row):
// the reference tables and the loan record. A description names the column,
// the label, the boxes of each variant with their limits, and what a code or
// a drop-down offers. The add variant's checks are an open list of check
// functions run in order (EntryCheck).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QWidget;
class TdmLOANS;
struct SelectionVariables;
namespace db { class DataSource; class Query; class Table; }

namespace entry {

enum class EntryKind {
    Text,      // an edit box
    Password,  // an edit box that never shows what is typed
    Code,      // a code box beside a list of the code table's descriptions
    Choice,    // fixed items, typed or picked
    Zip,       // add variant: ZIP code and extension boxes, read as "12345 6789"
    Phone,     // add variant: area code, prefix and number boxes, read as "(123)456-7890"
    Heading,   // a caption over the entries that follow, no box
};

enum EntryVariant : unsigned { AddVariant = 1, EditVariant = 2, BothVariants = AddVariant | EditVariant };

enum class Start {
    Empty,
    Text,   // startText
    Today,  // "mm/dd/yyyy"
};

struct EntryDescription {
    EntryKind kind = EntryKind::Text;
    QString column;  // the column the edit variant binds (and the add form's parameter)
    QString label;   // empty: the boxes sit beside the entry before
    QString hint;    // the label after the boxes: "(mm/dd/yyyy)"
    unsigned variants = BothVariants;
    bool key = false;  // read-only on the edit variant

    // The add variant: its box names (Zip: code, extension; Phone: area,
    // prefix, number), their maximum lengths (0: none), the code's list,
    // and the start value.
    QStringList addBoxes;
    std::vector<int> addLengths;
    QString addList;
    Start start = Start::Empty;
    QString startText;

    // Code entries: the data module's code table, its code column and the
    // column the list shows; the lookup field the edit variant's list is
    // bound to (none: a code picker that writes the code into the box);
    // whether the add variant's list opens on the start code.
    QString codeTable, codeColumn, descriptionColumn;
    QString lookupField;
    bool presetList = true;
    // Choice entries.
    QStringList items;

    // The edit variant: its box name, list name, maximum length (0: the
    // field's size), label where it differs, and whether it is read-only.
    QString editBox;
    QString editList;
    int editMaxLength = 0;
    QString editLabel;
    std::optional<QString> editHint;  // the hint there, where it differs
    bool editReadOnly = false;

    bool On(EntryVariant variant) const { return (variants & variant) != 0; }
    QString LabelOn(EntryVariant variant) const {
        return variant == EditVariant && !editLabel.isEmpty() ? editLabel : label;
    }
    QString HintOn(EntryVariant variant) const {
        return variant == EditVariant && editHint ? *editHint : hint;
    }
    // The first box of the variant: the one a form finds the entry by.
    QString BoxOn(EntryVariant variant) const {
        return variant == EditVariant ? editBox : addBoxes.value(0);
    }
};

// Where the boxes of one entry of a form's variant stand: the boxes made
// for it, side by side (a code box and its list; the parts of a ZIP code).
std::vector<QWidget*> MakeEntryBoxes(const EntryDescription& entry, EntryVariant variant, QWidget* panel,
                                     TdmLOANS& dm, db::DataSource* source);

// The add variant's boxes of ENTRY on FORM: what they hold (a composed ZIP
// code or telephone number, the code of a code box, the text of a drop-down),
// and TEXT put into them (a composed entry's first box; the others emptied).
QString AddBoxText(const QWidget& form, const EntryDescription& entry);
void SetAddBoxText(QWidget& form, const EntryDescription& entry, const QString& text);
// Puts the start value into the add variant's boxes of ENTRY.
void StartAddBoxes(QWidget& form, const EntryDescription& entry, const QDate& today);

// What a check is handed.
struct CheckInput {
    TdmLOANS& dm;
    const EntryDescription& entry;  // the entry checked
    const QString& value;           // what its boxes hold
    db::Table* records;             // the table the form adds to
    int& retryEntry;                // 1 while a conversion may fail
    QDate& rangeBegin;              // the shared variables' range dates
    QDate& rangeEnd;
    std::map<QString, QVariant>& read;  // values read, by column, for the record-add call
    // The program's loan selection variables (SelectedTaxID), where it has them.
    SelectionVariables* selection = nullptr;
    // A query of the form, by component name (quCoborrowerNumber).
    std::function<db::Query&(const QString&)> query;
    QDate today;  // the form's current date
};

// What a check is, for whoever reads a form's list of checks; a check of a
// kind of its own is Other.
enum class CheckKind {
    Duplicate,  // the typed key is already a row of the table added to (letter case ignored)
    NotBlank,   // the box holds nothing but blanks
    Code,       // the code is not a row of the entry's code table (letter case ignored)
    Date,       // read as a date, kept in a range date
    Number,     // read as a floating-point number
    Integer,    // read as an integer
    OneOf,      // anything but one of a list
    Exists,     // the key is a row of another table (letter case ignored); its stored value is read
    Worked,     // a value worked out from what was read before, never refused
    Other,
};

// One check of an add form's OK, in order: PASSES false refuses the entry
// with MESSAGE; a conversion error raises the check's validation exception.
// A box that holds one of EMPTYFORMS when its check comes is first set to
// FILL, visibly.
struct EntryCheck {
    CheckKind kind = CheckKind::Other;
    QString column;
    QString message;
    QStringList emptyForms;  // none: the box is never filled
    QString fill;
    std::function<bool(CheckInput&)> passes;
};

// The checks the forms are written with.
enum class Raises { Date, Rate, Term, Amount, Number, Phase, Year, Month };  // the validation exception of a conversion
enum class DateInto { Begin, End, Neither };                    // which range date keeps a date read

// The range a number read must lie in; outside it the entry is refused.
struct Bounds {
    std::optional<double> least;  // none: no lower bound
    bool leastAllowed = true;     // false: the value must lie above LEAST
    std::optional<double> most;   // none: no upper bound

    bool Holds(double value) const;
};
Bounds AtLeast(double least);
Bounds Above(double least);
Bounds Between(double least, double most);

EntryCheck Duplicate(QString column, QString message);
EntryCheck NotBlank(QString column, QString message);
// A code left empty is first set to FILL; without one it is looked up as it is.
EntryCheck Code(QString column, QString message, QString fill = {}, QStringList empty = {QString()});
// NOTBEFOREBEGIN: a date before the range's begin date is refused.
EntryCheck DateRead(QString column, QString message, DateInto into, QString fill = {}, QStringList empty = {},
                    bool notBeforeBegin = false);
EntryCheck NumberRead(QString column, QString message, Raises raises, QString fill = {}, QStringList empty = {});
EntryCheck IntegerRead(QString column, QString message, QString fill, QStringList empty);
EntryCheck OneOf(QString column, QString message, QStringList allowed, QString fill);

// The checks that read a number within bounds: text that is no number raises
// RAISES with MESSAGE, a value outside BOUNDS is refused with it.
EntryCheck NumberIn(QString column, QString message, Raises raises, Bounds bounds);
// UNREADABLE, when given, is the exception's message in place of MESSAGE.
EntryCheck IntegerIn(QString column, QString message, Raises raises, Bounds bounds, QString unreadable = {});
// A date that may be left out: empty or one of EMPTYFORMS reads as WHENEMPTY.
EntryCheck OptionalDate(QString column, QString message, QDate whenEmpty, QStringList emptyForms);
// A date read into DATEINTO, raising EInvalidDate with UNREADABLE; one before
// the range's begin date is refused with REFUSAL.
EntryCheck DateNotBeforeBegin(QString column, QString unreadable, QString refusal, DateInto into);
// A code that may be left blank (empty or all blanks, first set to FILL);
// any other code must be a row of the entry's code table.
EntryCheck CodeOrBlank(QString column, QString message, QString fill);
// The key typed must be a row of TABLE (the data module's), compared on
// KEYCOLUMN without regard to letter case; the record-add call receives the
// key as it is stored there.
EntryCheck ExistsIn(QString column, QString message, QString table, QString keyColumn);
// A value worked out after the checks before it, kept for the record-add call
// under COLUMN (and wherever WORK puts it besides).
EntryCheck Worked(QString column, std::function<QVariant(CheckInput&)> work);
// The next number within a key: the form's query QUERY (its parameter the
// value read for KEYCOLUMN, its one result the highest number) plus 1, or 1
// when the key has none yet.
EntryCheck NextNumber(QString column, QString query, QString keyColumn);

} // namespace entry
