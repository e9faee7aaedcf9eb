/*
 * Cuts a note into fixed slices, joins them back, and stores them as numbered rows. Both
 * directions use kNoteSliceWidth, so text keeps its position on a round trip.
 */
#include "server/NoteText.h"

#include "server/LoanSchema.h"
#include "server/RowInsert.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Values.h"

namespace server {

QStringList NoteSlices(const QString& text)
{
    QStringList slices;
    // Past the end, mid gives an empty string: 100 characters become slices of 70 and 30 and ten
    // empty ones.
    for (int i = 0; i < kNoteSlices; ++i) slices << text.mid(i * kNoteSliceWidth, kNoteSliceWidth);
    return slices;
}

QString JoinedNote(const QStringList& slices)
{
    QString text;
    for (const QString& slice : slices.mid(0, kNoteSlices))
        text += slice.left(kNoteSliceWidth).leftJustified(kNoteSliceWidth, QLatin1Char(' '));
    // Slices "abc" and "def" make 140 characters here, cut back to 73: the 67 blanks between them
    // stay.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.left(end);
}

void WriteNoteLines(db::Database& database, const QVariant& loan, const QVariant& commentDate,
                    const QStringList& slices)
{
    const db::TableDef* detail = LoanCatalog().Table(QStringLiteral("COMMENTSDETAIL"));
    if (!detail) throw db::DatabaseError(QStringLiteral("Table COMMENTSDETAIL is not in the catalog"));
    // The converted values serve the null check and the DELETE; InsertRow is given the originals.
    const QVariant storedLoan = StorageValue(database, *detail->Column(QStringLiteral("LOAN")), loan);
    const QVariant storedDate = StorageValue(database, *detail->Column(QStringLiteral("COMMENTDATE")), commentDate);
    if (db::IsNullValue(storedLoan) || db::IsNullValue(storedDate))
        throw db::DatabaseError(QStringLiteral("A note needs a LOAN and a COMMENTDATE"));

    database.ExecSQL(QStringLiteral("DELETE FROM COMMENTSDETAIL WHERE LOAN = ? AND COMMENTDATE = ?"),
                     {storedLoan, storedDate});
    // With text in slices 1 and 3 only, last is 3, and the blank slice 2 still gets its row.
    int last = 0;
    for (int i = 0; i < slices.size() && i < kNoteSlices; ++i)
        if (!slices.at(i).trimmed().isEmpty()) last = i + 1;
    const QStringList columns = {QStringLiteral("LOAN"), QStringLiteral("COMMENTDATE"),
                                 QStringLiteral("COMMENTNUMBER"), QStringLiteral("COMMENT")};
    for (int i = 1; i <= last; ++i)
        InsertRow(database, *detail, columns, {loan, commentDate, i, slices.at(i - 1)});
}

} // namespace server
