#pragma once
// The bank's ACH return file as Tavrin reads it. Nothing of a file is
// posted unless the whole file is sound NACHA, so that no misread file is
// archived with its returns lost:
//   - one record a line, lines ended by CR LF (or LF), each at least 94
//     characters (a longer one is cut at 94);
//   - a file header "1"; batches of a batch header "5", entries "6" each
//     followed by its addenda "7", and a batch control "8"; the file control
//     "9"; after it only records of 94 "9"s and empty lines;
//   - each entry's amount (30-39) ten digits, its addenda of type "99" (a
//     return, reason "R" and two digits at 4-6) or "98" (a notification of
//     change, change code "C" and two digits, the corrected data at 36-64);
//   - the entry/addenda counts of every batch control (5-10) and of the file
//     control (14-21) those of the records read.
// The loan is the entry's 40-49, without blanks at either end.
#include <QByteArray>
#include <QString>
#include <vector>

namespace tavrin {

struct ReturnEntry {
    int line = 0;  // of the entry detail, from 1
    QString loan;
    qint64 cents = 0;
    QString reason;         // "R01"; for a notification of change its change code "C01"
    bool change = false;    // a notification of change (addenda "98"): it moves no money
    QString correctedData;  // a notification's corrected data, without blanks at either end
};

// The entries of the file PATH whose bytes are FILE. Throws text::Exception
// "The ACH return file PATH was not imported: line N FAULT" for the first
// fault found.
std::vector<ReturnEntry> ReadReturnFile(const QString& path, const QByteArray& file);

} // namespace tavrin
