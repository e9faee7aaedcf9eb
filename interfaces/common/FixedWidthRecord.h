#pragma once
// Fixed-width records of the interface files (NACHA, Metro 2). A record is a
// table of fields: positions, blank or zero fill, the value placed left or
// right, cut at the field's width; a field may hold a fixed value. The table
// is checked against the record's length when it is made (the fields must
// follow one another from position 1 to the last without gap or overlap),
// and every line ends with CR LF. Records are printable ASCII, as the banks
// and bureaus read them: a letter with a diacritic becomes its base letter,
// any other character a blank, so every field keeps its width.
//
//   const RecordLayout batchControl(94, {Fixed(1, 1, "8"), Fixed(2, 4, "200"), Number(5, 10), ...});
//   file.write(batchControl.Line({QString::number(count), ...}));
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace interfaces {

enum class Fill { Blanks, Zeros };
enum class Place { Left, Right };

struct RecordField {
    int first = 0;  // positions from 1, both included
    int last = 0;
    Fill fill = Fill::Blanks;
    Place place = Place::Left;
    std::optional<QString> fixed;  // the field's own content; no value is passed for it
    int Width() const { return last - first + 1; }
};

// Text: blank-filled, left-placed. Number: zero-filled, right-placed.
RecordField Text(int first, int last);
RecordField Number(int first, int last);
// Text placed so that its last character stands at the field's end.
RecordField RightText(int first, int last);
// A fixed value (text); Blanks: a field of blanks only.
RecordField Fixed(int first, int last, const QString& value);
RecordField Blanks(int first, int last);

// TEXT in printable ASCII, one character for one: "José Muñoz" gives
// "Jose Munoz"; a character without an ASCII base letter gives a blank.
QString PrintableAscii(const QString& text);

// VALUE cut at WIDTH characters (its first ones) and filled to it.
QString PlaceValue(const QString& value, int width, Fill fill, Place place);

inline constexpr const char* kLineEnd = "\r\n";

class RecordLayout {
public:
    // Throws std::logic_error naming the first field that does not fit.
    RecordLayout(int length, std::vector<RecordField> fields);

    int Length() const { return length_; }
    // How many values Record takes: one per field without a fixed value.
    int ValueCount() const;
    // The record of VALUES, in field order, in printable ASCII. Throws
    // std::logic_error when their count is not ValueCount().
    QString Record(const QStringList& values) const;
    // The record as a line of the file: one byte a character and CR LF.
    QByteArray Line(const QStringList& values) const;

private:
    int length_;
    std::vector<RecordField> fields_;
};

} // namespace interfaces
