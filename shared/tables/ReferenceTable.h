#pragma once
// The twelve reference tables of the Tables menu as data. One description per
// table says what its add form shows and checks, what its record-add
// procedure receives, what its maintenance form binds and what its listing
// prints; the generic forms (ReferenceAddForm, ReferenceEditForm,
// ReferenceListing) do the rest, so the named forms of each table are thin.
#include "platform/db/Db.h"
#include "shared/LoginVariables.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class TdmLOANS;
namespace forms { class Application; }

namespace reference {

// What every reference form is handed: the program's application, data
// module and shared variables (any program's set: the login's flags and the
// two range dates the date checks keep).
struct FormContext {
    template <class Variables>
    FormContext(forms::Application& app, TdmLOANS& dm, Variables& vars)
        : app(app), dm(dm), vars(vars), RangeBeginDate(vars.RangeBeginDate), RangeEndDate(vars.RangeEndDate) {}

    forms::Application& app;
    TdmLOANS& dm;
    LoginVariables& vars;
    QDate& RangeBeginDate;
    QDate& RangeEndDate;
};

enum class BoxKind {
    Entry,     // one edit box
    Password,  // an edit box that never shows what is typed
    Picker,    // read-only code box beside a list of the code table's descriptions
    Choice,    // drop-down of fixed items that also accepts typing
    Zip,       // ZIP code and extension boxes: "12345 6789"
    Phone,     // area code, prefix and number boxes: "(123)456-7890"
};

enum class Start {
    Empty,
    Text,    // startText
    Today,   // "mm/dd/yyyy"
};

// One column as the two entry forms show it.
struct Box {
    BoxKind kind = BoxKind::Entry;
    QString field;          // the column; also the record-add procedure's parameter
    QString label;
    QString hint;           // the second label beside the boxes: "(mm/dd/yyyy)"
    QStringList addBoxes;   // add form box names (Zip: code, extension; Phone: area, prefix, number)
    std::vector<int> widths;  // their maximum lengths (0: none)
    QString addList;        // Picker: the add form's description list
    Start start = Start::Empty;
    QString startText;
    // Picker: the code table, its code column and its description column.
    QString lookupTable, lookupCode, lookupDescription;
    QStringList items;      // Choice
    // Maintenance form: box name (empty: not shown), list name (Picker),
    // maximum length (0: the field's size), label when it differs.
    QString editBox;
    QString editList;
    int editWidth = 0;
    QString editLabel;
    bool key = false;       // read-only on the maintenance form
};

enum class CheckKind {
    Duplicate,  // the typed key is already a row of the maintained table (letter case ignored)
    NotBlank,   // the box holds nothing but blanks
    Code,       // the code is not a row of the picker's code table (letter case ignored)
    Date,       // read as a date, kept in RangeBeginDate or RangeEndDate
    Number,     // read as a floating-point number
    Integer,    // read as an integer
    OneOf,      // anything but one of `allowed`
};

enum class Raises { Date, Rate, Term, Amount };  // the validation exception of a conversion
enum class DateInto { Begin, End };               // RangeBeginDate or RangeEndDate

// One check of the add form's OK, in order. A box that holds one of
// `emptyForms` when its check comes is first set to `fill`, visibly.
struct Check {
    CheckKind kind = CheckKind::Duplicate;
    QString field;
    QString message;
    QStringList emptyForms;  // none: the box is never filled
    QString fill;
    Raises raises = Raises::Date;
    DateInto into = DateInto::Begin;
    bool notBeforeBegin = false;  // Date: an end date before RangeBeginDate is refused
    QStringList allowed;          // OneOf
};

// One text of a listing band: a caption or a column, on a line of its block.
struct ListingItem {
    int line = 0;
    double left = 0;      // design pixels from the left margin
    double width = 0;     // design pixels; 0: as wide as the text
    QString field;        // empty: a caption
    QString caption;
    QString mask;         // empty: the field's display format
};

struct Listing {
    QString title;                     // also the listing form's caption
    std::vector<ListingItem> header;   // the column captions
    std::vector<ListingItem> detail;   // one block per row
};

struct ReferenceTable {
    QString table;                 // "APPRAISERS"
    QString caption;               // both entry forms
    QString printCaption;          // "Print All Appraisers"
    QStringList opens;             // the tables both commands open
    db::Table TdmLOANS::*maintained = nullptr;
    db::DataSource TdmLOANS::*source = nullptr;
    db::StoredProc TdmLOANS::*procedure = nullptr;
    std::vector<Box> boxes;        // in tab order
    std::vector<Check> checks;     // in order
    // Parameters no box shows.
    std::vector<std::pair<QString, QVariant>> fixedParameters;
    // The maintenance form's OK writes nothing while the key is blank.
    bool okSkipsBlankKey = false;
    Listing listing;

    const Box* FindBox(const QString& field) const;
    const Box& KeyBox() const;  // the first key box
};

// The members, in the order of the Tables menu.
const ReferenceTable& Accounts();
const ReferenceTable& Appraisers();
const ReferenceTable& Branchs();
const ReferenceTable& Brokers();
const ReferenceTable& Companys();
const ReferenceTable& Countys();
const ReferenceTable& Employees();
const ReferenceTable& InterestRates();
const ReferenceTable& Investors();
const ReferenceTable& LoanReps();
const ReferenceTable& LoanTypes();
const ReferenceTable& Transactions();
std::vector<const ReferenceTable*> AllTables();

// Opens every table a command of this member opens; one already open is read again.
void OpenTables(TdmLOANS& dm, const ReferenceTable& table);

// Builders for the descriptions.
Box Entry(QString box, QString field, QString label, int width);
Box Picker(QString box, QString list, QString field, QString label, QString table, QString code,
           QString description, QString start);
Box Choice(QString box, QString field, QString label, QStringList items, QString start);
Box Zip(QString box, QString extension, QString field, int zipWidth = 5);
Box Phone(QString area, QString prefix, QString number, QString field, QString label, QString editBox);

} // namespace reference
