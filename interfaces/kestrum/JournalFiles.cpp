/*
 * Turns single journal rows into text lines, without reading a database, writing a file or keeping
 * anything between calls. Amounts are rounded by JournalCents before they are compared or printed,
 * so the choice between debit and credit agrees with the printed figures. Text values pass through
 * LineText with the separator of their format, which keeps the number of fields in a line fixed.
 * The caller supplies the account description and uses SameJournalTransaction to place the blank
 * lines between MYOB entries.
 */
#include "interfaces/kestrum/JournalFiles.h"

#include "platform/text/Rounding.h"

namespace kestrum {

namespace {

const char* const kJournalClearingAccount = "Temporary Distribution";
const char* const kJournalClearingCode = "000000";

// A text value of a line: no blanks around it, and none of the characters
// that would split the line's fields (SEPARATOR) or the line itself.
QString LineText(const QString& value, QChar separator)
{
    QString text = value;
    for (QChar& c : text)
        if (c == separator || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    // Trimmed after the replacement, so separators and line ends at the edges vanish as well: "
    // 12,345\r\n" becomes "12 345" for MYOB.
    return text.trimmed();
}
QString IifText(const QString& value) { return LineText(value, QLatin1Char('\t')); }
QString MyobText(const QString& value) { return LineText(value, QLatin1Char(',')); }

double JournalCents(double value)
{
    const double cents = text::RoundTo2(value);
    return cents == 0 ? 0.0 : cents;  // never "-0.00"
}

// The fields follow the columns of IifHeader: the account's description goes under ACCNT and its
// code under DOCNUM. Texts must have been through IifText already, as nothing is replaced here.
QString IifLine(const char* kind, const QString& date, const QString& account, const char* name, double amount,
                const QString& docNumber, const QString& memo)
{
    return QStringList{QString::fromLatin1(kind), QStringLiteral("GENERAL JOURNAL"), date, account,
                       QString::fromLatin1(name), JournalAmount(amount), docNumber, memo}
        .join(QLatin1Char('\t'));
}

} // namespace

// The second trim drops a blank that the cut leaves at the end: "12345 67" is cut to "12345 " and
// becomes "12345".
QString JournalAccountCode(const QString& stored) { return stored.trimmed().left(6).trimmed(); }

// The value is a whole number of cents already, so fixed notation with two
// decimals prints exactly those cents.
QString JournalAmount(double value) { return QString::number(JournalCents(value), 'f', 2); }

QString IifFileName(const QDate& endDate)
{
    return QStringLiteral("QB") + endDate.toString(QStringLiteral("MMddyy")) + QStringLiteral(".IIF");
}

QString MyobFileName(const QDate& endDate)
{
    return QStringLiteral("MYOB") + endDate.toString(QStringLiteral("MMdd")) + QStringLiteral(".TXT");
}

QStringList IifHeader()
{
    return {QStringLiteral("!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO"),
            QStringLiteral("!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tAMOUNT\tDOCNUM\tMEMO"), QStringLiteral("!ENDTRNS")};
}

QStringList IifTransactions(const JournalRow& row)
{
    const QString date = row.date.toString(QStringLiteral("MM/dd/yy"));
    const QString account = IifText(JournalAccountCode(row.accountCode));
    const QString description = IifText(row.accountDescription);
    const QString memo = IifText(row.loan);
    const QString clearing = QString::fromLatin1(kJournalClearingAccount);
    const QString clearingCode = QString::fromLatin1(kJournalClearingCode);
    // Rounded before the tests below, so a credit of 0.0004 counts as 0 and makes no credit group.
    const double debit = JournalCents(row.debit);
    const double credit = JournalCents(row.credit);
    QStringList lines;
    // A row with both amounts books each of them: dropping one would leave
    // the ledger short.
    if (credit == 0 || debit != 0) {
        // A row with neither amount comes here too, so each row gives at least one group. The SPL
        // amount is the negated TRNS amount, which makes the group sum to 0.
        lines << IifLine("TRNS", date, description, "DEBIT", debit, account, memo)
              << IifLine("SPL", date, clearing, "CREDIT", -debit, clearingCode, memo) << QStringLiteral("ENDTRNS");
    }
    if (credit != 0) {
        lines << IifLine("TRNS", date, clearing, "DEBIT", credit, clearingCode, memo)
              << IifLine("SPL", date, description, "CREDIT", -credit, account, memo) << QStringLiteral("ENDTRNS");
    }
    return lines;
}

// The code is cut twice, "1010203" to "101020" and then to "10102". A row with both amounts shows
// both in its one line and is marked CREDIT.
QString MyobLine(const JournalRow& row)
{
    const double credit = JournalCents(row.credit);
    return QStringList{QStringLiteral("GJ000001"),
                       row.date.toString(QStringLiteral("MM/dd/yyyy")),
                       MyobText(row.accountDescription),
                       MyobText(JournalAccountCode(row.accountCode).left(5)),
                       QStringLiteral("$") + JournalAmount(row.debit),
                       QStringLiteral("$") + JournalAmount(row.credit),
                       QString(),
                       QString(),
                       QString(),
                       MyobText(row.loan),
                       credit != 0 ? QStringLiteral("CREDIT") : QStringLiteral("DEBIT")}
        .join(QLatin1Char(','));
}

// Account and amounts do not count, since the debit and credit lines of one payment differ in
// them.
bool SameJournalTransaction(const JournalRow& a, const JournalRow& b)
{
    return a.date == b.date && a.loan == b.loan && a.transactionCode == b.transactionCode &&
           a.transactionNumber == b.transactionNumber;
}

} // namespace kestrum
