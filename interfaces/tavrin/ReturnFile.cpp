#include "interfaces/tavrin/ReturnFile.h"

#include "platform/text/Exception.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace tavrin {
namespace {

constexpr int kRecordLength = 94;

QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw text::Exception(
            QStringLiteral("Cannot read the file %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // after the last line end
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        line = line.left(kRecordLength);
    }
    return lines;
}

qint64 WholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) throw text::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace

std::vector<ReturnEntry> ReadReturnFile(const QString& path)
{
    const QStringList lines = Lines(path);
    std::vector<ReturnEntry> entries;
    for (int i = 2; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (!line.startsWith(QLatin1Char('6'))) continue;
        const bool last = i + 1 >= lines.size();
        if (last || lines.at(i + 1).startsWith(QLatin1Char('6')))
            throw text::Exception(
                QStringLiteral("The ACH return file %1 was not imported: the entry at line %2 %3")
                    .arg(QDir::toNativeSeparators(path))
                    .arg(i + 1)
                    .arg(last ? QStringLiteral("has no addenda record after it")
                              : QStringLiteral("is followed directly by another entry (line %1)").arg(i + 2)));
        ReturnEntry entry;
        entry.line = i + 1;
        entry.cents = WholeNumber(line.mid(29, 10).trimmed());
        entry.loan = line.mid(39, 10).trimmed();
        entry.reason = lines.at(i + 1).mid(3, 3).trimmed();
        entries.push_back(entry);
        ++i;  // the addenda record is read
    }
    return entries;
}

} // namespace tavrin
