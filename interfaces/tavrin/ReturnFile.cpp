/*
 * Turns the bytes of a return file into a list of entries, or throws at the first fault. One pass
 * over the lines drives a small state machine: expect names the records allowed next, and an
 * accepted record sets it for the following line. An entry is appended at its "6" record and
 * completed by the "7" that must come next, while two counters gather what the control records are
 * checked against. The list is handed out only once the file control record was seen.
 */
#include "interfaces/tavrin/ReturnFile.h"

#include "platform/text/Exception.h"

#include <QDir>
#include <QStringList>

namespace tavrin {
namespace {

constexpr int kRecordLength = 94;

// Accepts only ASCII 0 to 9, where QChar::isDigit would also take digits of other scripts. Empty
// text is refused, since the loop alone would let it pass.
bool Digits(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// "R01" or "C01": the letter and two digits.
bool Code(const QString& text, QLatin1Char letter) { return text.size() == 3 && text.at(0) == letter && Digits(text.mid(1)); }

class Reader {
public:
    explicit Reader(const QString& path) : path_(path) {}

    // Ends the whole read by throwing, so the code after a call may rely on the check. The fault
    // has to begin with a verb, because it is put right after the line number.
    [[noreturn]] void Refuse(int line, const QString& fault) const
    {
        throw text::Exception(QStringLiteral("The ACH return file %1 was not imported: line %2 %3")
                                  .arg(QDir::toNativeSeparators(path_))
                                  .arg(line)
                                  .arg(fault));
    }

    std::vector<ReturnEntry> Read(const QByteArray& file)
    {
        // Latin-1 makes one character of each byte, so the lengths and positions below count
        // bytes.
        QStringList lines = QString::fromLatin1(file).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // after the last line end
        enum class Expect { FileHeader, BatchHeader, Entry, Addenda, AfterFile } expect = Expect::FileHeader;
        std::vector<ReturnEntry> entries;
        // Both count entries and addenda together: two entries with their addenda make 4, which
        // the batch control must give as "000004".
        int inBatch = 0, inFile = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const int n = i + 1;
            QString line = lines.at(i);
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            if (line.contains(QLatin1Char('\r')))
                Refuse(n, QStringLiteral("holds a carriage return that ends no line: lines end with CR LF"));
            // Has to come before the length check, which would refuse an empty line as short.
            if (expect == Expect::AfterFile && line.isEmpty()) continue;
            if (line.size() < kRecordLength)
                Refuse(n, QStringLiteral("is %1 characters long: a record has %2").arg(line.size()).arg(kRecordLength));
            // From here the line has exactly 94 characters, so the fixed offsets below lie within
            // it; what was cut off is not checked.
            line = line.left(kRecordLength);
            for (int p = 0; p < line.size(); ++p)
                if (line.at(p).unicode() < 0x20 || line.at(p).unicode() > 0x7E)
                    Refuse(n, QStringLiteral("holds a character that is not printable ASCII at position %1").arg(p + 1));
            const QChar type = line.at(0);
            switch (expect) {
            case Expect::FileHeader:
                if (type != QLatin1Char('1')) Refuse(n, QStringLiteral("is not the file header record (1)"));
                expect = Expect::BatchHeader;
                break;
            case Expect::BatchHeader:
                if (type == QLatin1Char('5')) {
                    inBatch = 0;
                    expect = Expect::Entry;
                } else if (type == QLatin1Char('9')) {
                    // Offset 13 is position 14 counted from 1. inFile is complete here, as a "9"
                    // is accepted only outside a batch.
                    CheckCount(n, line.mid(13, 8), inFile, QStringLiteral("file control"), QStringLiteral("14-21"));
                    expect = Expect::AfterFile;
                } else {
                    Refuse(n, QStringLiteral("is a record of type \"%1\" where a batch header (5) or the file "
                                             "control (9) belongs")
                                  .arg(type));
                }
                break;
            case Expect::Entry:
                if (type == QLatin1Char('6')) {
                    const QString amount = line.mid(29, 10);
                    if (!Digits(amount) || amount.size() != 10)
                        Refuse(n, QStringLiteral("has the amount \"%1\" at 30-39: it takes ten digits").arg(amount));
                    ReturnEntry entry;
                    entry.line = n;
                    // Ten digits fit a qint64 with room to spare: "0000033214" becomes 33214
                    // cents, or 332.14.
                    entry.cents = amount.toLongLong();
                    entry.loan = line.mid(39, 10).trimmed();
                    entries.push_back(entry);
                    ++inBatch;
                    expect = Expect::Addenda;
                } else if (type == QLatin1Char('8')) {
                    CheckCount(n, line.mid(4, 6), inBatch, QStringLiteral("batch control"), QStringLiteral("5-10"));
                    inFile += inBatch;
                    expect = Expect::BatchHeader;
                } else {
                    Refuse(n, QStringLiteral("is a record of type \"%1\" where an entry (6) or the batch control "
                                             "(8) belongs")
                                  .arg(type));
                }
                break;
            case Expect::Addenda: {
                // The entry appended by the line before; this state is reached in no other way, so
                // the list is not empty.
                ReturnEntry& entry = entries.back();
                const QString addenda = line.mid(1, 2);
                const QString code = line.mid(3, 3);
                if (type != QLatin1Char('7'))
                    Refuse(n, QStringLiteral("is not the addenda record (7) of the entry at line %1").arg(entry.line));
                if (addenda == QLatin1String("99")) {
                    if (!Code(code, QLatin1Char('R')))
                        Refuse(n, QStringLiteral("has the return reason \"%1\" at 4-6: it is \"R\" and two digits").arg(code));
                } else if (addenda == QLatin1String("98")) {
                    if (!Code(code, QLatin1Char('C')))
                        Refuse(n, QStringLiteral("has the change code \"%1\" at 4-6: it is \"C\" and two digits").arg(code));
                    entry.change = true;
                    entry.correctedData = line.mid(35, 29).trimmed();
                } else {
                    Refuse(n, QStringLiteral("is an addenda record of type \"%1\": a return's is 99, a notification "
                                             "of change's 98")
                                  .arg(addenda));
                }
                entry.reason = code;
                ++inBatch;
                // One addenda per entry: a second "7" in a row is refused in the Entry state.
                expect = Expect::Entry;
                break;
            }
            case Expect::AfterFile:
                if (line != QString(kRecordLength, QLatin1Char('9')))
                    Refuse(n, QStringLiteral("follows the file control record and is not a record of \"9\"s"));
                break;
            }
        }
        if (expect != Expect::AfterFile)
            Refuse(int(lines.size()) + 1, QStringLiteral("is missing: the file ends without its file control record (9)"));
        return entries;
    }

private:
    void CheckCount(int line, const QString& count, int read, const QString& record, const QString& positions) const
    {
        // Digits comes first because toLongLong gives 0 for text it cannot read, and a blank count
        // would then match an empty batch.
        if (!Digits(count) || count.toLongLong() != read)
            Refuse(line, QStringLiteral("is a %1 whose entry/addenda count (%2) is \"%3\": the file holds %4")
                             .arg(record, positions, count)
                             .arg(read));
    }

    QString path_;
};

} // namespace

std::vector<ReturnEntry> ReadReturnFile(const QString& path, const QByteArray& file)
{
    return Reader(path).Read(file);
}

} // namespace tavrin
