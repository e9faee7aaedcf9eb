/*
 * Turns the printed bands of a report into comma-separated lines and writes them as UTF-8. Both
 * exports share Line for the format of a row; one takes a finished document, the other receives
 * pages from Report::Render and writes each as it comes, without gathering all lines first. The
 * target is replaced only by the commit at the end, so a failure or exception before it leaves an
 * existing file as it was.
 */
#include "platform/report/CommaSeparatedFilter.h"

#include "platform/report/PageSink.h"
#include "platform/report/Report.h"
#include "platform/text/Exception.h"
#include "platform/text/PrivateFiles.h"

#include <QSaveFile>

namespace report {

QString CommaSeparatedFilter::GuardedText(const QString& value)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !value.isEmpty() && formulaStarts.contains(value.front()) ? QLatin1Char('\'') + value : value;
}

QString CommaSeparatedFilter::Line(const QStringList& values, const std::vector<bool>& textFields)
{
    QStringList out;
    out.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The apostrophe is added before the quoting test, so it lands inside the quotes: a text
        // field's =A1,B1 is written as "'=A1,B1". Values past the end of textFields count as no
        // text field.
        const QString v = size_t(i) < textFields.size() && textFields[size_t(i)] ? GuardedText(values[i]) : values[i];
        if (v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\n')) ||
            v.contains(QLatin1Char('\r')))
            out << QLatin1Char('"') + QString(v).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        else
            out << v;
    }
    return out.join(QLatin1Char(','));
}

QStringList CommaSeparatedFilter::Lines(const Document& document)
{
    QStringList lines;
    for (int i = 0; i < document.PageCount(); ++i)
        for (const BandText& band : document.BandTexts(i))
            lines << Line(band.texts, band.textFields);
    return lines;
}

void CommaSeparatedFilter::Export(const Document& document) const
{
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly))
        throw text::Exception(QStringLiteral("Cannot write %1: %2").arg(fileName_, file.errorString()));
    text::MakePrivate(file);
    // The results of write are not tested: QSaveFile remembers a failed write, and its commit then
    // returns false.
    for (const QString& line : Lines(document))
        file.write((line + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit())
        throw text::Exception(QStringLiteral("Cannot write %1: %2").arg(fileName_, file.errorString()));
}

void CommaSeparatedFilter::Export(Report& report) const
{
    // Written page by page as the report is laid out.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly))
        throw text::Exception(QStringLiteral("Cannot write %1: %2").arg(fileName_, file.errorString()));
    text::MakePrivate(file);
    struct LineSink : PageSink {
        QSaveFile& file;
        explicit LineSink(QSaveFile& f) : file(f) {}
        void TakePage(const Page& page, int) override
        {
            for (const BandText& band : BandTextsOf(page))
                file.write((Line(band.texts, band.textFields) + QStringLiteral("\r\n")).toUtf8());
        }
    } sink(file);
    report.Render(sink);
    if (!file.commit())
        throw text::Exception(QStringLiteral("Cannot write %1: %2").arg(fileName_, file.errorString()));
}

} // namespace report
