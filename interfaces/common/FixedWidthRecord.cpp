/*
 * Builds text records in which each field has set positions. RecordLayout checks its field table
 * once, when it is made, so Record can simply append the fields in order and still reach the full
 * length. Record takes fixed fields from the table and the others from the caller, PlaceValue
 * brings each to its width, and Line turns the result into bytes.
 */
#include "interfaces/common/FixedWidthRecord.h"

#include <stdexcept>

namespace interfaces {

RecordField Text(int first, int last) { return {first, last, Fill::Blanks, Place::Left, std::nullopt}; }
RecordField Number(int first, int last) { return {first, last, Fill::Zeros, Place::Right, std::nullopt}; }
RecordField RightText(int first, int last) { return {first, last, Fill::Blanks, Place::Right, std::nullopt}; }
RecordField Fixed(int first, int last, const QString& value)
{
    return {first, last, Fill::Blanks, Place::Left, value};
}
RecordField Blanks(int first, int last) { return Fixed(first, last, QString()); }

QString PrintableAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E) continue;
        // The canonical decomposition puts the base letter first ("é" is "e"
        // and the acute accent); what has no ASCII base is a blank.
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        const QChar base = parts.isEmpty() ? QChar() : parts.front();
        // A decomposition of one character means there was no accent to take off, so it gives a
        // blank. A character stored as a surrogate pair gives two blanks, one for each half, which
        // keeps the length unchanged.
        c = parts.size() > 1 && base.unicode() >= 0x20 && base.unicode() <= 0x7E ? base : QLatin1Char(' ');
    }
    return out;
}

QString PlaceValue(const QString& value, int width, Fill fill, Place place)
{
    // Cutting comes first, so the filling below always ends at exactly WIDTH: "42" at width 6 with
    // zeros on the left gives "000042".
    const QString cut = value.left(width);
    const QChar filler = fill == Fill::Zeros ? QLatin1Char('0') : QLatin1Char(' ');
    return place == Place::Left ? cut.leftJustified(width, filler) : cut.rightJustified(width, filler);
}

RecordLayout::RecordLayout(int length, std::vector<RecordField> fields) : length_(length), fields_(std::move(fields))
{
    // The position the next field must start at. Fields 1-1, 2-4 and 5-10 move it to 2, 5 and 11,
    // which fits a length of 10; a field 6-10 after 2-4 throws because 5 is left out.
    int next = 1;
    for (const RecordField& f : fields_) {
        if (f.first != next || f.last < f.first)
            throw std::logic_error("record field " + std::to_string(f.first) + "-" + std::to_string(f.last) +
                                   " does not follow position " + std::to_string(next - 1));
        // A shorter fixed value is fine, as it is filled like any other; a longer one would be cut
        // without notice.
        if (f.fixed && f.fixed->size() > f.Width())
            throw std::logic_error("record field " + std::to_string(f.first) + "-" + std::to_string(f.last) +
                                   " is narrower than its fixed value");
        next = f.last + 1;
    }
    if (next != length_ + 1)
        throw std::logic_error("record fields end at " + std::to_string(next - 1) + ", not at the record's length " +
                               std::to_string(length_));
}

int RecordLayout::ValueCount() const
{
    int n = 0;
    for (const RecordField& f : fields_)
        if (!f.fixed) ++n;
    return n;
}

QString RecordLayout::Record(const QStringList& values) const
{
    // With the count checked here, the index into VALUES below cannot run past its end.
    if (values.size() != ValueCount())
        throw std::logic_error("record takes " + std::to_string(ValueCount()) + " values, not " +
                               std::to_string(values.size()));
    QString record;
    record.reserve(length_);
    int next = 0;
    for (const RecordField& f : fields_)
        record += PlaceValue(f.fixed ? *f.fixed : values.at(next++), f.Width(), f.fill, f.place);
    // Done after the placing, which is harmless because it swaps characters one for one and leaves
    // every field where it is.
    return PrintableAscii(record);
}

QByteArray RecordLayout::Line(const QStringList& values) const
{
    return Record(values).toLatin1() + kLineEnd;  // ASCII: one byte a character
}

} // namespace interfaces
