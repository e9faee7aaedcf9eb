#pragma once
// Builders the table descriptions are written with (ReferenceTables*.cpp).
#include "shared/tables/ReferenceTable.h"

namespace reference::describe {

inline Box Key(Box b) { b.key = true; return b; }
inline Box Hint(Box b, QString hint) { b.hint = std::move(hint); return b; }
inline Box StartText(Box b, QString text) { b.start = entry::Start::Text; b.startText = std::move(text); return b; }
inline Box StartToday(Box b) { b.start = entry::Start::Today; return b; }
// The maintenance form's box name (and its maximum length).
inline Box EditAs(Box b, QString name, int width = 0) { b.editBox = std::move(name); b.editMaxLength = width; return b; }
// The maintenance form's label, in place of the label and its hint.
inline Box EditLabel(Box b, QString label) {
    b.editLabel = std::move(label);
    b.editHint = QString();
    return b;
}

// The checks, from the entry descriptions' own set.
using entry::DateInto;
using entry::Raises;
using entry::Code;
using entry::DateRead;
using entry::Duplicate;
using entry::IntegerRead;
using entry::NotBlank;
using entry::NumberRead;
using entry::OneOf;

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
