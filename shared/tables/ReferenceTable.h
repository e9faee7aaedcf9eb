#pragma once
// The twelve reference tables of the Tables menu as data. One description per
// table says what its add form shows and checks (entry descriptions and
// check functions, shared/EntryDescription.h), what its record-add
// procedure receives, what its maintenance form binds and what its listing
// prints; the generic forms (ReferenceAddForm, ReferenceEditForm,
// ReferenceListing) do the rest, so the named forms of each table are thin.
#include "shared/EntryDescription.h"
#include "shared/LoginVariables.h"
#include "shared/ReportVariables.h"
#include "shared/SelectionVariables.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <type_traits>
#include <utility>
#include <vector>

class TdmLOANS;
namespace db { class DataSource; class StoredProc; class Table; }
namespace forms { class Application; }

namespace reference {

// What every reference form is handed: the program's application, data
// module and shared variables (any program's set: the login's flags and the
// two range dates the date checks keep).
struct FormContext {
    template <class Variables>
    FormContext(forms::Application& app, TdmLOANS& dm, Variables& vars)
        : app(app), dm(dm), vars(vars), RangeBeginDate(vars.RangeBeginDate), RangeEndDate(vars.RangeEndDate) {
        if constexpr (std::is_base_of_v<SelectionVariables, Variables>) selection = &vars;
        if constexpr (std::is_base_of_v<ReportVariables, Variables>) printAfterSave = &vars.PrintAfterSave;
    }

    forms::Application& app;
    TdmLOANS& dm;
    LoginVariables& vars;
    QDate& RangeBeginDate;
    QDate& RangeEndDate;
    // The loan selection variables (SelectedLoan, SelectedTaxID) of a program that has them.
    SelectionVariables* selection = nullptr;
    // The print-after-save flag of a program that has one.
    int* printAfterSave = nullptr;
};

// The entries of the two forms, and the add form's checks.
using Box = entry::EntryDescription;
using Check = entry::EntryCheck;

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
    // Lines under the title on every page: captions, and fields of the row
    // the page begins with.
    std::vector<ListingItem> pageHeader;
    std::vector<ListingItem> header;   // the column captions
    std::vector<ListingItem> detail;   // one block per row
};

struct ReferenceTable {
    QString table;                 // "APPRAISERS"
    QString caption;               // both entry forms
    QString printCaption;          // "Print All Appraisers"
    QString printButton = QStringLiteral("PrintBtn");  // the print button's component name
    QStringList opens;             // the tables both commands open
    db::Table TdmLOANS::*maintained = nullptr;
    db::DataSource TdmLOANS::*source = nullptr;
    db::StoredProc TdmLOANS::*procedure = nullptr;
    std::vector<Box> boxes;        // in tab order
    std::vector<Check> checks;     // in order
    // Parameters no box shows.
    std::vector<std::pair<QString, QVariant>> fixedParameters;
    // Queries of the add form the checks run (component name, statement with
    // one parameter).
    std::vector<std::pair<QString, QString>> queries;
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
