#pragma once
// The entries of a loan's master record, written once for the two forms that
// show them: the add form TfmSETUPADD (plain boxes with defaults, code
// pickers over the code tables) and the editor TfmSETUP (the same boxes bound
// to the LOANS row, lists bound to its lookup fields). Each row names its
// component, label, column and limits; a row may belong to one form only
// (the add form's split ZIP code and telephone boxes, the editor's first
// payment boxes). EntryGrid lays labelled rows out in columns for these forms
// and the balances editor.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QGridLayout;
class TdmLOANS;
namespace db { class DataSource; class Table; }
namespace forms { class DBNavigator; }

namespace loanrecord {

enum class EntryKind {
    Text,     // a free-entry box
    Code,     // a read-only code box beside a list of the code table's descriptions
    Choice,   // fixed items, typed or picked
    Heading,  // a caption over the rows that follow
};

enum EntryForm : unsigned { AddForm = 1, EditForm = 2, BothForms = AddForm | EditForm };

struct LoanEntry {
    QString component;
    QString label;   // empty: the box sits beside the one before it
    QString column;  // the LOANS column the editor binds
    EntryKind kind = EntryKind::Text;
    int maxLength = 0;  // add form; 0: no limit
    QString initial;    // add form's default
    QString hint;       // "(mm/dd/yyyy)", "(months)", ...
    unsigned forms = BothForms;
    QString editLabel;       // the editor's label where it differs
    int editMaxLength = 0;   // the editor's limit where below the field's size
    bool editReadOnly = false;
    // Code rows.
    QString list;         // the drop-down's component
    QString codeTable;    // the data module's code table
    QString keyColumn;    // its code column
    QString listColumn;   // the column the list shows
    QString lookupField;  // the LOANS lookup field the editor's list is bound to
    bool presetList = true;  // the add form's list opens on the default code
    // Choice rows.
    QStringList items;

    QString LabelOn(EntryForm form) const;
    int MaxLengthOn(EntryForm form) const;
};

// The size of the add form and the editor: within a 1024x768 screen, title
// bar included; their entries scroll inside.
constexpr int kFormWidth = 1000;
constexpr int kFormHeight = 700;

// Every row in the order of the forms.
const std::vector<LoanEntry>& LoanEntries();

// The tables the loan forms read, in the order the commands open them.
void OpenLoanTables(TdmLOANS& dm);

// Labelled rows laid out top to bottom, then column by column. A box for a
// limited number of characters is as wide as that many digits.
class EntryGrid {
public:
    EntryGrid(QWidget* panel, int columns);
    // A row: its label (named NAME, left out when empty), its boxes side by
    // side, and a hint after them.
    void AddRow(const QString& name, const QString& label, const std::vector<QWidget*>& boxes,
                const QString& hint = {});
    // Boxes beside the last row's.
    void AddBeside(QWidget* box);
    // Places the rows; call once, after the last.
    void Finish();

private:
    struct Row {
        QWidget* label = nullptr;
        std::vector<QWidget*> boxes;
        QWidget* hint = nullptr;
    };
    QWidget* panel_;
    int columns_;
    std::vector<Row> rows_;
};

// Builds the entries of FORM on PANEL: for the add form plain boxes and code
// pickers, for the editor boxes and lists bound to SOURCE (dsLOANS).
void BuildLoanEntries(EntryForm form, QWidget* panel, TdmLOANS& dm, db::DataSource* source);

// Where the loan editors start: LOANS shows the loan SELECTEDLOAN alone (a
// bound field = value filter), on its row, in edit. A loan that is not there
// leaves a new empty row being inserted.
void EditSelectedLoan(db::Table& loans, forms::DBNavigator& navigator, const QString& selectedLoan);
// Posts the row (putting it into edit first when it browses), then puts it
// into edit again.
void PostAndEditAgain(db::Table& loans);
// Drops the pending changes and puts the row into edit again.
void CancelAndEditAgain(forms::DBNavigator& navigator);
// Where the loan editors end, once the command has committed or rolled back:
// a change still pending in the row (the editor closed with its close box)
// was never confirmed, so it is dropped rather than posted by switching the
// filter off; then LOANS shows every loan again.
void LeaveSelectedLoan(db::Table& loans);

} // namespace loanrecord
