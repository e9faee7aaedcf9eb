#pragma once
// The bank's ACH return file as Tavrin reads it: lines of at most 94
// characters taken, the first two (file and batch header) skipped; each
// entry detail (position 1 "6") gives the returned amount in cents (30-39)
// and the loan (40-49), the line after it, its addenda record, the return
// reason (4-6); any other line is skipped. An entry not followed by its
// addenda (another entry next, or the end of the file) refuses the whole
// file, so that no return is lost.
#include <QString>
#include <vector>

namespace tavrin {

struct ReturnEntry {
    int line = 0;  // of the entry detail, from 1
    QString loan;
    qint64 cents = 0;
    QString reason;
};

// Throws text::Exception naming the file and the line of an entry without
// its addenda record, text::EConvertError for an amount that is no whole
// number, and text::Exception when the file cannot be read.
std::vector<ReturnEntry> ReadReturnFile(const QString& path);

} // namespace tavrin
