/*
 * Provides what the table descriptions are made with and how the forms use them: builders that
 * return filled-in boxes, lookups by column or key, and the opening of a table's data. The more
 * specific builders start from Entry and then override its fields, so a change to Entry's defaults
 * reaches them all.
 */
#include "shared/tables/ReferenceTable.h"

#include "shared/tables/ReferenceDescribe.h"
#include "shared/LoanData.h"
#include "platform/db/OpenFresh.h"

#include <stdexcept>

namespace reference {

// The match is exact, including case, and the first box wins. Null means no box shows the column,
// which callers must test for. The pointer is into boxes and lasts only while that vector is
// unchanged.
const Box* ReferenceTable::FindBox(const QString& field) const {
    for (const Box& box : boxes)
        if (box.column == field) return &box;
    return nullptr;
}

const Box& ReferenceTable::KeyBox() const {
    for (const Box& box : boxes)
        if (box.key) return box;
    throw std::logic_error("reference table " + table.toStdString() + " has no key box");
}

std::vector<const ReferenceTable*> AllTables() {
    return {&Accounts(),  &Appraisers(),    &Branchs(),   &Brokers(),  &Companys(),  &Countys(),
            &Employees(), &InterestRates(), &Investors(), &LoanReps(), &LoanTypes(), &Transactions()};
}

void OpenTables(TdmLOANS& dm, const ReferenceTable& table) {
    for (const QString& name : table.opens) {
        db::Table* t = dm.TableByName(name);
        // A name the data module doesn't know stops the loop by throwing; tables earlier in the
        // list have been opened by then.
        if (!t) throw std::logic_error("the data module has no table " + name.toStdString());
        // A table left open by an earlier command is read again, so the forms
        // see the rows that command added.
        db::OpenFresh(*t);
    }
}

Box Entry(QString box, QString field, QString label, int width) {
    Box b;
    b.column = std::move(field);
    b.label = std::move(label);
    // Copied here and moved on the next line; the order matters, because a moved-from name would
    // leave the maintenance form without its box.
    b.editBox = box;
    b.addBoxes = {std::move(box)};
    b.addLengths = {width};
    return b;
}

Box Picker(QString box, QString list, QString field, QString label, QString table, QString code,
           QString description, QString start) {
    // Width 0 sets no length of its own: the add form sizes a code box from its column, and the
    // maintenance form falls back to 4.
    Box b = Entry(std::move(box), std::move(field), std::move(label), 0);
    b.kind = entry::EntryKind::Code;
    b.addList = list;
    b.editList = std::move(list);
    b.codeTable = std::move(table);
    b.codeColumn = std::move(code);
    b.descriptionColumn = std::move(description);
    // Tested before start is moved away. Blanks are not an empty string, so the two blanks from
    // State() select Start::Text.
    b.start = start.isEmpty() ? entry::Start::Empty : entry::Start::Text;
    b.startText = std::move(start);
    return b;
}

Box Choice(QString box, QString field, QString label, QStringList items, QString start) {
    Box b = Entry(std::move(box), std::move(field), std::move(label), 1);
    b.kind = entry::EntryKind::Choice;
    b.items = std::move(items);
    b.start = entry::Start::Text;
    b.startText = std::move(start);
    return b;
}

Box Zip(QString box, QString extension, QString field, int zipWidth) {
    Box b = Entry(box, std::move(field), QStringLiteral("Zip Code"), zipWidth);
    b.kind = entry::EntryKind::Zip;
    // addLengths runs parallel to addBoxes, so each box added needs its length in the same
    // position: by default 5 and 4. The maintenance form shows the whole code in one box.
    b.addBoxes << std::move(extension);
    b.addLengths.push_back(4);
    b.editMaxLength = 10;
    return b;
}

Box Phone(QString area, QString prefix, QString number, QString field, QString label, QString editBox) {
    Box b = Entry(std::move(area), std::move(field), std::move(label), 3);
    b.kind = entry::EntryKind::Phone;
    b.addBoxes << std::move(prefix) << std::move(number);
    // Replaces the single length Entry set, giving one for each of the three add boxes. The
    // editBox line below likewise replaces the area box's name, which Entry had used for the
    // maintenance form too.
    b.addLengths = {3, 3, 4};
    b.editBox = std::move(editBox);
    b.editMaxLength = 13;
    return b;
}

namespace describe {

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

std::vector<Box> NameBoxes() {
    return {Entry("deFirstName", "FIRSTNAME", "First Name", 15),
            Entry("deMiddleInitl", "MIDDLEINITL", "Middle Initial", 2),
            Entry("deLastName", "LASTNAME", "Last Name", 20)};
}

Box AddressLine(int n, bool editAsLn) {
    Box b = Entry(QString("deAddressLine%1").arg(n), QString("ADDRESSLINE%1").arg(n),
                  QString("Address Line %1").arg(n), 35);
    // Only the maintenance box is renamed; the add form keeps deAddressLine1 for n = 1.
    return editAsLn ? EditAs(b, QString("deAddressLn%1").arg(n)) : b;
}

Box City() { return Entry("deCity", "CITY", "City", 20); }

Box State() {
    return Picker("deState", "dcStateName", "STATE", "State", "STATES", "STATE", "STATENAME", Blanks(2));
}

// Passes the same two blanks State() starts with, so the two must be changed together.
Check StateCheck() { return Code("STATE", "Invalid State Code", Blanks(2)); }

} // namespace describe

} // namespace reference
