/*
 * Builds the text of a report project and saves text to disk. ProjectText goes through the reports
 * in order and takes either the stored source or, for a changed report, what ReportText builds.
 * ReportText collects lines in a list that the band and item helpers extend. Most settings are
 * written only where they differ from a default-constructed Report, Font or Item, so a change to
 * those defaults changes what an omitted word means. WriteFile works on finished text and knows
 * nothing of reports.
 */
#include "platform/reportproject/ProjectWriter.h"

#include "platform/text/Exception.h"
#include "platform/text/PrivateFiles.h"

#include <QSaveFile>

namespace rave {

namespace {

using report::Band;
using report::Item;
using report::ItemKind;

// Doubles each quote inside the text and puts one at either end: 5" pipe becomes "5"" pipe".
QString WriterQuoted(const QString& text)
{
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// A word as the reader splits it: quoted when it holds blanks, quotes or a
// comment sign, or is empty.
QString WriterWord(const QString& word)
{
    bool plain = !word.isEmpty();
    for (QChar c : word)
        if (c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('#'))
            plain = false;
    return plain ? word : WriterQuoted(word);
}

// Twelve significant digits without trailing zeros: 2.50 gives 2.5 and a third gives
// 0.333333333333. QString::number ignores the user's locale, so the decimal sign stays a point.
QString WriterNumber(double value) { return QString::number(value, 'g', 12); }

const char* WriterItemWord(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Label: return "label";
    case ItemKind::DataText: return "field";
    case ItemKind::Expression: return "expr";
    case ItemKind::SystemData: return "system";
    case ItemKind::Line: return "line";
    case ItemKind::Rectangle: return "rect";
    case ItemKind::Image: return "image";
    }
    // Reached only by a value without a case above. A new kind needs its own case, or it is
    // written as a label.
    return "label";
}

const char* WriterSystemWord(report::SystemDataKind kind)
{
    switch (kind) {
    case report::SystemDataKind::Date: return "date";
    case report::SystemDataKind::Time: return "time";
    case report::SystemDataKind::DateTime: return "datetime";
    case report::SystemDataKind::PageNumber: return "page";
    case report::SystemDataKind::ReportTitle: return "title";
    }
    return "date";
}

QString WriterItem(const Item& item)
{
    QStringList w{QString::fromLatin1(WriterItemWord(item.kind)), WriterWord(item.name)};
    w << "at" << WriterNumber(item.rect.left) << WriterNumber(item.rect.top);
    w << "size" << WriterNumber(item.rect.width) << WriterNumber(item.rect.height);
    // Family and size go out together when either differs, so a change of size alone still writes
    // the family.
    const report::Font standard;
    if (item.font.family != standard.family || item.font.pointSize != standard.pointSize)
        w << "font" << WriterQuoted(item.font.family) << WriterNumber(item.font.pointSize);
    if (item.font.bold) w << "bold";
    if (item.font.italic) w << "italic";
    if (item.font.underline) w << "underline";
    // Only right and center are written; an item without the word has neither.
    if (item.alignment == report::Alignment::Right) w << "align" << "right";
    if (item.alignment == report::Alignment::Center) w << "align" << "center";
    switch (item.kind) {
    case ItemKind::DataText: w << "field" << WriterWord(item.field); break;
    case ItemKind::Expression:
        w << "expr" << WriterQuoted(item.expression);
        if (item.resetAfterPrint) w << "reset";
        break;
    case ItemKind::SystemData: w << "kind" << QString::fromLatin1(WriterSystemWord(item.system)); break;
    case ItemKind::Image: w << "file" << WriterQuoted(item.imageFile); break;
    default: break;
    }
    // A page number without a caption of its own reads as "Page ".
    const bool pageNumber = item.kind == ItemKind::SystemData && item.system == report::SystemDataKind::PageNumber;
    // The empty caption of a page number must be written as caption "", because leaving the word
    // out would bring back the default text.
    if (!item.caption.isEmpty() || pageNumber) w << "caption" << WriterQuoted(item.caption);
    if (!item.mask.isEmpty()) w << "mask" << WriterQuoted(item.mask);
    // Lines and rectangles state their pen even at the default width; other kinds only when it
    // differs.
    if (item.kind == ItemKind::Line || item.kind == ItemKind::Rectangle || item.penWidth != Item().penWidth)
        w << "pen" << WriterNumber(item.penWidth);
    return w.join(QLatin1Char(' '));
}

// Whether the band says anything beyond what a band of its place has anyway.
bool WriterBandShown(const Band& band, const QString& defaultName)
{
    return !band.items.empty() || band.height != 0 || band.name != defaultName || !band.enabled || band.forceNewPage;
}

// Appends one line for the band and one per item, indented two spaces deeper, or nothing when the
// band equals the default. The caller passes the name the band would have without a name word, so
// that word appears only for a name that differs.
void WriterBand(QStringList& lines, const Band& band, const QString& defaultName, const QString& indent)
{
    if (!WriterBandShown(band, defaultName)) return;
    QStringList w{"band", report::BandKindName(band.kind)};
    if (band.height != 0) w << "height" << WriterNumber(band.height);
    if (band.name != defaultName) w << "name" << WriterWord(band.name);
    if (!band.enabled) w << "off";
    if (band.forceNewPage) w << "newpage";
    lines << indent + w.join(QLatin1Char(' '));
    for (const Item& item : band.items)
        lines << indent + QStringLiteral("  ") + WriterItem(item);
}

} // namespace

QString ProjectWriter::ReportText(const ProjectReport& project)
{
    const report::Report& r = project.layout;
    const report::Report standard;
    QStringList lines{QStringLiteral("report ") + WriterQuoted(project.name)};
    // A missing title line stands for a title equal to the report name.
    if (r.title != project.name) lines << QStringLiteral("  title ") + WriterQuoted(r.title);
    if (!r.dataName.isEmpty()) lines << QStringLiteral("  data ") + WriterWord(r.dataName);
    if (r.page.orientation == report::Orientation::Landscape) lines << QStringLiteral("  orientation landscape");
    // One differing margin writes all four, in the order left, top, right, bottom, since the
    // values are told apart only by position.
    if (r.page.leftMargin != standard.page.leftMargin || r.page.topMargin != standard.page.topMargin ||
        r.page.rightMargin != standard.page.rightMargin || r.page.bottomMargin != standard.page.bottomMargin)
        lines << QStringLiteral("  margins %1 %2 %3 %4")
                     .arg(WriterNumber(r.page.leftMargin), WriterNumber(r.page.topMargin),
                          WriterNumber(r.page.rightMargin), WriterNumber(r.page.bottomMargin));
    if (r.printIfEmpty) lines << QStringLiteral("  printifempty yes");
    if (!r.headerOnFirstPage) lines << QStringLiteral("  headeronfirstpage no");
    if (!r.footerOnLastPage) lines << QStringLiteral("  footeronlastpage no");
    // Either value off its default writes both: two columns with no set width give "columns 2
    // width 0".
    if (r.detailColumns != 1 || r.columnWidth != 0)
        lines << QStringLiteral("  columns %1 width %2").arg(r.detailColumns).arg(WriterNumber(r.columnWidth));
    const QString in = QStringLiteral("  ");
    WriterBand(lines, r.pageHeader, standard.pageHeader.name, in);
    WriterBand(lines, r.columnHeader, standard.columnHeader.name, in);
    for (const report::Group& g : r.groups) {
        QString line = QStringLiteral("  group ") + WriterWord(g.name) + QStringLiteral(" key ") + WriterQuoted(g.expression);
        if (g.newPage) line += QStringLiteral(" newpage");
        lines << line;
        // The default band names derive from the group: in group Cust a header called CustHeader
        // gets no name word, while one called Top gets "name Top".
        WriterBand(lines, g.header, g.name + QStringLiteral("Header"), in + in);
        WriterBand(lines, g.footer, g.name + QStringLiteral("Footer"), in + in);
        lines << QStringLiteral("  end");
    }
    WriterBand(lines, r.detail, standard.detail.name, in);
    for (const report::SubDetail& s : r.subDetails) {
        QString line = QStringLiteral("  subdetail ") + WriterWord(s.name) + QStringLiteral(" data ") + WriterWord(s.dataName);
        // One key is enough to write both; the empty one appears as "", which keeps a value after
        // each keyword.
        if (!s.masterKey.isEmpty() || !s.detailKey.isEmpty())
            line += QStringLiteral(" masterkey ") + WriterWord(s.masterKey) + QStringLiteral(" detailkey ") +
                    WriterWord(s.detailKey);
        lines << line;
        WriterBand(lines, s.header, s.name + QStringLiteral("Header"), in + in);
        // The detail band defaults to the name of the sub-detail itself, without a suffix.
        WriterBand(lines, s.detail, s.name, in + in);
        WriterBand(lines, s.footer, s.name + QStringLiteral("Footer"), in + in);
        lines << QStringLiteral("  end");
    }
    WriterBand(lines, r.summary, standard.summary.name, in);
    WriterBand(lines, r.pageFooter, standard.pageFooter.name, in);
    lines << QStringLiteral("end");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString ProjectWriter::ProjectText(const std::vector<ProjectReport>& reports, const QString& trailing)
{
    QString text;
    for (const ProjectReport& r : reports) {
        // The leading text is written for changed reports too, so comments before a report survive
        // an edit; those between its "report" and "end" do not, as ReportText knows only the
        // layout.
        text += r.leading;
        // A report read last, without a line end after its "end", gets one
        // once another follows.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
        text += r.Changed() ? ReportText(r) : r.source;
    }
    return text + trailing;
}

void ProjectWriter::WriteFile(const QString& fileName, const QString& text)
{
    // Encoded first because the write below is checked in bytes, and a character beyond ASCII
    // takes more than one.
    const QByteArray content = text.toUtf8();
    QSaveFile file(fileName);
    // The order matters: each step runs only if the one before succeeded, so MakePrivate acts on
    // the open file before any content is in it, and commit replaces the old file only after a
    // complete write. Without a commit, QSaveFile discards its temporary file when it is
    // destroyed.
    if (!file.open(QIODevice::WriteOnly) || !::text::MakePrivate(file) || file.write(content) != content.size() ||
        !file.commit())
        throw text::Exception(QStringLiteral("Cannot save the report project %1: %2").arg(fileName, file.errorString()));
}

} // namespace rave
