#pragma once
// The two journal files for accounting software, built from the journal rows
// of a range: the QuickBooks IIF general journal ("QB" + mmddyy + ".IIF")
// and the MYOB journal ("MYOB" + mmdd + ".TXT"), without quoting, as their
// importers read them. IIF is tab-separated: text keeps its commas, and a
// tab, CR or LF in a value is written as a blank. MYOB is comma-separated, so
// a comma in a text value is written as a blank; each journal transaction's
// lines are followed by a blank line, which ends the entry.
#include <QDate>
#include <QString>
#include <QStringList>

namespace kestrum {

// One GLJE row as the files write it.
struct JournalRow {
    QDate date;
    QString accountCode;         // as stored; the files cut it
    QString accountDescription;  // of the 6-character code, blank when none
    QString loan;
    double debit = 0;
    double credit = 0;
    QString transactionCode;
    int transactionNumber = 0;
};

// The account code the files use and look the description up by: the first
// 6 characters of the code without blanks around it.
QString JournalAccountCode(const QString& stored);

// To the cent, half to even, with two decimals, a minus sign for negatives
// and no thousands separator: 0.125 -> "0.12", -125.5 -> "-125.50".
QString JournalAmount(double value);

QString IifFileName(const QDate& endDate);
QString MyobFileName(const QDate& endDate);

// The three header lines of the IIF file.
QStringList IifHeader();
// The TRNS, SPL and ENDTRNS lines of ROW, balanced against "Temporary
// Distribution": a debit group, a credit group, or both (debit first) for a
// row that carries a debit and a credit.
QStringList IifTransactions(const JournalRow& row);
// The eleven fields of ROW's MYOB line.
QString MyobLine(const JournalRow& row);
// Whether two rows are lines of one journal transaction (one MYOB entry):
// the same date, loan, code and number.
bool SameJournalTransaction(const JournalRow& a, const JournalRow& b);

} // namespace kestrum
