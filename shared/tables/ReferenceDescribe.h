#pragma once
// Builders the table descriptions are written with (ReferenceTables*.cpp).
#include "shared/tables/ReferenceTable.h"

namespace reference::describe {

inline Box Key(Box b) { b.key = true; return b; }
inline Box Hint(Box b, QString hint) { b.hint = std::move(hint); return b; }
inline Box StartText(Box b, QString text) { b.start = Start::Text; b.startText = std::move(text); return b; }
inline Box StartToday(Box b) { b.start = Start::Today; return b; }
// The maintenance form's box name (and its maximum length).
inline Box EditAs(Box b, QString name, int width = 0) { b.editBox = std::move(name); b.editWidth = width; return b; }
// The maintenance form's label, in place of the label and its hint.
inline Box EditLabel(Box b, QString label) { b.editLabel = std::move(label); return b; }

inline Check Duplicate(QString field, QString message) {
    return {.kind = CheckKind::Duplicate, .field = std::move(field), .message = std::move(message)};
}
inline Check NotBlank(QString field, QString message) {
    return {.kind = CheckKind::NotBlank, .field = std::move(field), .message = std::move(message)};
}
// A code left empty is first set to FILL; without one it is looked up as it is.
inline Check Code(QString field, QString message, QString fill = {}, QStringList empty = {QString()}) {
    return {.kind = CheckKind::Code, .field = std::move(field), .message = std::move(message),
            .emptyForms = fill.isNull() ? QStringList() : std::move(empty), .fill = std::move(fill)};
}
inline Check DateRead(QString field, QString message, DateInto into, QString fill = {},
                      QStringList empty = {}) {
    return {.kind = CheckKind::Date, .field = std::move(field), .message = std::move(message),
            .emptyForms = std::move(empty), .fill = std::move(fill), .into = into};
}
inline Check NumberRead(QString field, QString message, Raises raises, QString fill = {},
                        QStringList empty = {}) {
    return {.kind = CheckKind::Number, .field = std::move(field), .message = std::move(message),
            .emptyForms = std::move(empty), .fill = std::move(fill), .raises = raises};
}
inline Check IntegerRead(QString field, QString message, QString fill, QStringList empty) {
    return {.kind = CheckKind::Integer, .field = std::move(field), .message = std::move(message),
            .emptyForms = std::move(empty), .fill = std::move(fill), .raises = Raises::Term};
}
inline Check OneOf(QString field, QString message, QStringList allowed, QString fill) {
    return {.kind = CheckKind::OneOf, .field = std::move(field), .message = std::move(message),
            .emptyForms = {QString()}, .fill = std::move(fill), .allowed = std::move(allowed)};
}

inline ListingItem Caption(int line, double left, QString caption) {
    return {.line = line, .left = left, .caption = std::move(caption)};
}
inline ListingItem Column(int line, double left, QString field, double width = 0, QString mask = {}) {
    return {.line = line, .left = left, .width = width, .field = std::move(field), .mask = std::move(mask)};
}

// Where the listings put their three columns, in design pixels.
constexpr double kLeft = 0;
constexpr double kMiddle = 250;
constexpr double kRight = 520;

// The boxes and checks most members share.
std::vector<Box> NameBoxes();             // first name, middle initial, last name
Box AddressLine(int n, bool editAsLn);    // deAddressLine1 (maintenance deAddressLn1 when editAsLn)
Box City();
Box State();                              // the state picker: two blanks, no choice
Check StateCheck();                       // "Invalid State Code"
QString Blanks(int n);

} // namespace reference::describe
