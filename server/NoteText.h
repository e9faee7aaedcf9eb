#pragma once
// The text of a note on a loan: up to 840 characters (a line break is CR LF,
// two of them) kept as twelve 70-character slices cut at fixed positions,
// COMMENT01 to COMMENT12 of COMMENTS, whatever the words or line breaks; and
// the note's numbered lines in COMMENTSDETAIL, which the notes reports print.
// The editor, the stored procedure COMMENT, the data module's events of
// taCOMMENTS and the notes reports all go through these.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db { class Database; }

namespace server {

inline constexpr int kNoteSliceWidth = 70;
inline constexpr int kNoteSlices = 12;
inline constexpr int kNoteLength = kNoteSliceWidth * kNoteSlices;  // 840

// Twelve slices: characters 1-70, 71-140, ... 771-840; a slice past the end
// of the text is empty, text past 840 characters is not kept.
QStringList NoteSlices(const QString& text);

// The slices joined back in order. A stored slice has lost its trailing
// blanks (fixed-width columns) or reads padded to its width; each is taken
// as 70 characters, so the text after it stands where it was cut, and the
// blanks after the last character are dropped.
QString JoinedNote(const QStringList& slices);

// COMMENTSDETAIL of the note (LOAN, COMMENTDATE) written afresh from its
// slices: one row per slice up to the last that holds more than blanks,
// COMMENTNUMBER the slice's number (COMMENT01 is line 1). No slices: the
// note's lines are removed.
void WriteNoteLines(db::Database& database, const QVariant& loan, const QVariant& commentDate,
                    const QStringList& slices = {});

} // namespace server
