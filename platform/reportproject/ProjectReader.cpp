/*
 * Parses the text of a report project, one statement per line, into report layouts, and loads the
 * images they name. Reader splits each line into words, and Statement hands them to the method for
 * the leading word, which reads on from a shared position. The open report, block and band decide
 * which statements are allowed and where items go. The first error ends the whole read with an
 * exception giving file and line. Each report also keeps its original text and what stood before
 * it.
 */
#include "platform/reportproject/ProjectReader.h"

#include "platform/text/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <functional>
#include <map>

namespace rave {

namespace {

using report::Band;
using report::BandKind;
using report::Item;
using report::ItemKind;

// Splits a line into words; "..." is one word, "" inside it a quote, and an
// unquoted # starts a comment.
QStringList Words(const QString& line, const std::function<void(const QString&)>& fail)
{
    // A # counts as a comment only where a word would begin, so a#b stays one word. A closing
    // quote ends its word even without a blank after it: "a"b gives two words.
    QStringList words;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        if (line[i] == QLatin1Char('#'))
            break;
        QString word;
        if (line[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    // A doubled quote is tested before a closing one: "say ""hi""" reads as say
                    // "hi", its last quote closing the word.
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        word += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += line[i++];
            }
            if (!closed)
                fail(QStringLiteral("a quoted text is not closed"));
        } else {
            while (i < n && !line[i].isSpace())
                word += line[i++];
        }
        // A quoted word is added even when empty, so "" can stand for an empty caption or title.
        words << word;
    }
    return words;
}

class Reader {
public:
    explicit Reader(const QString& fileName) : fileName_(fileName) {}

    // Good for one call per Reader, since the reports are moved out at the end. TRAILING may be
    // null, and is written only when the whole text was read without error.
    std::vector<ProjectReport> Read(const QString& text, QString* trailing)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Where each line starts in TEXT, so every report keeps its own text.
        std::vector<qsizetype> starts{0};
        // Each line is followed by one newline except the last, hence the limit. For "a\nbc\n" the
        // lines are "a", "bc" and "", and the starts 0, 2, 5 and 5; the extra entry lets starts[i
        // + 1] work for the last line too.
        for (const QString& l : lines)
            starts.push_back(std::min<qsizetype>(starts.back() + l.size() + 1, text.size()));
        qsizetype taken = 0; // the text up to here belongs to reports already read
        for (int i = 0; i < lines.size(); ++i) {
            line_ = i + 1;
            // Comparing the state before and after the statement shows whether this line opened or
            // closed a report. The end of a group or sub-detail leaves report_ set, so it cuts
            // nothing.
            const bool starting = !report_;
            // Carriage returns are removed only from the copy that is parsed; the kept text is cut
            // from TEXT and still has them.
            words_ = Words(QString(lines[i]).remove(QLatin1Char('\r')),
                           [this](const QString& why) { Fail(why); });
            pos_ = 0;
            if (!words_.isEmpty())
                Statement();
            if (starting && report_) {
                // A report starts on this line: what came before it is its leading text.
                reports_.back().leading = text.mid(taken, starts[i] - taken);
                taken = starts[i];
            } else if (!starting && !report_) {
                // Its "end": the report's text runs to the end of this line.
                reports_.back().source = text.mid(taken, starts[i + 1] - taken);
                taken = starts[i + 1];
            }
        }
        if (report_)
            Fail(QStringLiteral("the report \"%1\" has no end").arg(report_->name));
        // With no report in the text, this is all of it.
        if (trailing)
            *trailing = text.mid(taken);
        return std::move(reports_);
    }

private:
    enum class Block { None, Report, Group, SubDetail };

    // Being noreturn, it lets callers go on without an else or a dummy return value after a failed
    // check.
    [[noreturn]] void Fail(const QString& why) const
    {
        throw text::Exception(QStringLiteral("%1, line %2: %3").arg(fileName_).arg(line_).arg(why));
    }
    bool More() const { return pos_ < words_.size(); }
    // WHAT names the expected word for the error message. Quoted and unquoted words are not told
    // apart here, so a keyword in quotes is still a keyword.
    QString Next(const QString& what)
    {
        if (!More())
            Fail(QStringLiteral("%1 is missing").arg(what));
        return words_[pos_++];
    }
    double Number(const QString& what)
    {
        const QString w = Next(what);
        bool ok = false;
        const double v = w.toDouble(&ok);
        if (!ok)
            Fail(QStringLiteral("%1 must be a number, not '%2'").arg(what, w));
        return v;
    }
    bool YesNo(const QString& what)
    {
        const QString w = Next(what).toLower();
        if (w == QLatin1String("yes"))
            return true;
        if (w == QLatin1String("no"))
            return false;
        Fail(QStringLiteral("%1 must be yes or no, not '%2'").arg(what, w));
    }
    // Called once a statement has its words, so that surplus ones are refused and not silently
    // dropped.
    void End()
    {
        if (More())
            Fail(QStringLiteral("unexpected '%1'").arg(words_[pos_]));
    }

    void Statement()
    {
        const QString word = Next(QStringLiteral("a word")).toLower();
        // Tested before the check for an open report, as it is the one statement allowed outside;
        // inside a report, StartReport refuses it with its own message.
        if (word == QLatin1String("report"))
            return StartReport();
        if (!report_)
            Fail(QStringLiteral("'%1' outside a report").arg(word));
        if (word == QLatin1String("end"))
            return EndBlock();
        if (word == QLatin1String("band"))
            return StartBand();
        if (word == QLatin1String("group"))
            return StartGroup();
        if (word == QLatin1String("subdetail"))
            return StartSubDetail();
        static const QStringList itemWords{"label", "field", "expr", "system", "line", "rect", "image"};
        if (itemWords.contains(word))
            return AddItem(word);
        // Settings are taken only at report level with no band open. After "band detail" a "title"
        // line fails here; after the "end" of a group it is accepted again, because EndBlock
        // clears the band.
        if (block_ != Block::Report || band_)
            Fail(QStringLiteral("'%1' is not an item").arg(word));
        ReportSetting(word);
    }

    void StartReport()
    {
        if (report_)
            Fail(QStringLiteral("a report starts inside the report \"%1\"").arg(report_->name));
        ProjectReport r;
        r.name = Next(QStringLiteral("the report's name"));
        End();
        // Names are compared regardless of case, as Project looks them up, so "Sales" and "SALES"
        // cannot both be there.
        for (const auto& other : reports_)
            if (other.name.compare(r.name, Qt::CaseInsensitive) == 0)
                Fail(QStringLiteral("the report \"%1\" is there twice").arg(r.name));
        r.layout.title = r.name;
        reports_.push_back(std::move(r));
        // Taken only after push_back, which may move the vector's elements. The pointer stays good
        // because no report is added until this one has ended and report_ is null.
        report_ = &reports_.back();
        block_ = Block::Report;
        band_ = nullptr;
    }

    // Closes the innermost block: a group or sub-detail returns to the report, a report to the
    // outside. Bands have no end of their own; the next band, block or end takes their place.
    void EndBlock()
    {
        End();
        band_ = nullptr;
        if (block_ == Block::Report) {
            report_ = nullptr;
            block_ = Block::None;
        } else {
            block_ = Block::Report;
        }
    }

    void ReportSetting(const QString& word)
    {
        report::Report& r = report_->layout;
        if (word == QLatin1String("title"))
            r.title = Next(QStringLiteral("the title"));
        else if (word == QLatin1String("data"))
            r.dataName = Next(QStringLiteral("the connection's name"));
        else if (word == QLatin1String("paper")) {
            const QString paper = Next(QStringLiteral("the paper")).toLower();
            // Letter is accepted but nothing is stored for it; any other paper is an error.
            if (paper != QLatin1String("letter"))
                Fail(QStringLiteral("paper '%1' is not known; letter is").arg(paper));
        } else if (word == QLatin1String("orientation")) {
            const QString o = Next(QStringLiteral("the orientation")).toLower();
            if (o == QLatin1String("portrait"))
                r.page.orientation = report::Orientation::Portrait;
            else if (o == QLatin1String("landscape"))
                r.page.orientation = report::Orientation::Landscape;
            else
                Fail(QStringLiteral("orientation must be portrait or landscape, not '%1'").arg(o));
        } else if (word == QLatin1String("margins")) {
            // The four numbers are read into variables first because the order in which a call's
            // arguments are evaluated is not fixed, and each Number takes the next word of the
            // line.
            const double l = Number("the left margin"), t = Number("the top margin");
            const double rt = Number("the right margin"), b = Number("the bottom margin");
            r.page.SetMargins(l, t, rt, b);
        } else if (word == QLatin1String("columns")) {
            const double count = Number(QStringLiteral("the number of columns"));
            // Compared with its whole part: 2.5 becomes 2 and is refused, 3 passes. A full line is
            // "columns 3 width 60".
            if (count < 1 || count != double(int(count)))
                Fail(QStringLiteral("columns must be a whole number of at least 1"));
            r.detailColumns = int(count);
            if (Next(QStringLiteral("the word width")).toLower() != QLatin1String("width"))
                Fail(QStringLiteral("columns N must be followed by width MM"));
            r.columnWidth = Number(QStringLiteral("the column width"));
        } else if (word == QLatin1String("printifempty"))
            r.printIfEmpty = YesNo(word);
        else if (word == QLatin1String("headeronfirstpage"))
            r.headerOnFirstPage = YesNo(word);
        else if (word == QLatin1String("footeronlastpage"))
            r.footerOnLastPage = YesNo(word);
        else
            Fail(QStringLiteral("unknown word '%1'").arg(word));
        // One check serves all the settings above, so each branch must take exactly its own words.
        End();
    }

    void StartGroup()
    {
        if (block_ != Block::Report)
            Fail(QStringLiteral("a group must stand in a report, outside groups and sub-details"));
        const QString name = Next(QStringLiteral("the group's name"));
        // The group is added before its options are read and filled in place. An error throws away
        // the whole read, so no caller sees a half-filled group.
        report::Group& g = report_->layout.AddGroup(name, {});
        while (More()) {
            const QString w = Next({}).toLower();
            if (w == QLatin1String("key"))
                g.expression = Next(QStringLiteral("the group's key"));
            else if (w == QLatin1String("newpage"))
                g.newPage = true;
            else
                Fail(QStringLiteral("unknown word '%1'").arg(w));
        }
        if (g.expression.isEmpty())
            Fail(QStringLiteral("the group %1 has no key").arg(name));
        block_ = Block::Group;
        // Without this, an item right after the group line would land in the report band that was
        // open before it.
        band_ = nullptr;
    }

    void StartSubDetail()
    {
        if (block_ != Block::Report)
            Fail(QStringLiteral("a sub-detail must stand in a report, outside groups and sub-details"));
        const QString name = Next(QStringLiteral("the sub-detail's name"));
        report::SubDetail& s = report_->layout.AddSubDetail(name, nullptr);
        while (More()) {
            const QString w = Next({}).toLower();
            if (w == QLatin1String("data"))
                s.dataName = Next(QStringLiteral("the connection's name"));
            else if (w == QLatin1String("masterkey"))
                s.masterKey = Next(QStringLiteral("the master key"));
            else if (w == QLatin1String("detailkey"))
                s.detailKey = Next(QStringLiteral("the detail key"));
            else
                Fail(QStringLiteral("unknown word '%1'").arg(w));
        }
        if (s.dataName.isEmpty())
            Fail(QStringLiteral("the sub-detail %1 names no data").arg(name));
        // Keys are lists parted by semicolons, and empty parts do not count: "A;B" matches "X;Y",
        // "A;" counts as one. Leaving out both keys gives 0 and 0, which passes.
        if (s.masterKey.split(';', Qt::SkipEmptyParts).size() != s.detailKey.split(';', Qt::SkipEmptyParts).size())
            Fail(QStringLiteral("the sub-detail %1 pairs master and detail keys of different counts").arg(name));
        block_ = Block::SubDetail;
        band_ = nullptr;
    }

    // Finds the band of that kind in the open block, or null when the block has none. Only the
    // newest group or sub-detail can be open, so back() is the right one. The pointer leads into
    // the layout itself, so what StartBand and AddItem write goes straight there.
    Band* BandOf(BandKind kind)
    {
        report::Report& r = report_->layout;
        switch (block_) {
        case Block::Report:
            switch (kind) {
            case BandKind::PageHeader: return &r.pageHeader;
            case BandKind::ColumnHeader: return &r.columnHeader;
            case BandKind::Detail: return &r.detail;
            case BandKind::Summary: return &r.summary;
            case BandKind::PageFooter: return &r.pageFooter;
            default: return nullptr;
            }
        case Block::Group:
            if (kind == BandKind::GroupHeader) return &r.groups.back().header;
            if (kind == BandKind::GroupFooter) return &r.groups.back().footer;
            return nullptr;
        case Block::SubDetail:
            if (kind == BandKind::SubDetailHeader) return &r.subDetails.back().header;
            if (kind == BandKind::SubDetail) return &r.subDetails.back().detail;
            if (kind == BandKind::SubDetailFooter) return &r.subDetails.back().footer;
            return nullptr;
        case Block::None:
            break;
        }
        return nullptr;
    }

    void StartBand()
    {
        const QString kindName = Next(QStringLiteral("the band's kind"));
        BandKind kind;
        try {
            // An unknown kind is reported again through Fail, which adds the file and line.
            kind = report::BandKindFromName(kindName);
        } catch (const text::Exception& e) {
            Fail(e.Message());
        }
        Band* band = BandOf(kind);
        if (!band)
            Fail(QStringLiteral("a %1 band does not belong here").arg(kindName));
        // Options may come in any order. Naming the same band twice in a block returns to the same
        // Band: new options overwrite, and further items are added after the earlier ones.
        while (More()) {
            const QString w = Next({}).toLower();
            if (w == QLatin1String("height"))
                band->height = Number(QStringLiteral("the height"));
            else if (w == QLatin1String("name"))
                band->name = Next(QStringLiteral("the band's name"));
            else if (w == QLatin1String("off"))
                band->enabled = false;
            else if (w == QLatin1String("newpage"))
                band->forceNewPage = true;
            else
                Fail(QStringLiteral("unknown word '%1'").arg(w));
        }
        band_ = band;
    }

    // LoadProjectImage knows no line number, so its error is thrown again through Fail.
    QImage LoadImage(const QString& file)
    {
        try {
            return LoadProjectImage(fileName_, file);
        } catch (const text::Exception& e) {
            Fail(e.Message());
        }
    }

    void AddItem(const QString& word)
    {
        if (!band_)
            Fail(QStringLiteral("an item must stand in a band"));
        static const std::map<QString, ItemKind> kinds{
            {"label", ItemKind::Label}, {"field", ItemKind::DataText}, {"expr", ItemKind::Expression},
            {"system", ItemKind::SystemData}, {"line", ItemKind::Line}, {"rect", ItemKind::Rectangle},
            {"image", ItemKind::Image}};
        Item item;
        // at() cannot miss: Statement lets through just the seven words that are keys here.
        item.kind = kinds.at(word);
        item.name = Next(QStringLiteral("the item's name"));
        // Set before the options are read, so a line or rectangle without "size" has height 0,
        // while a "size" still replaces it.
        if (item.kind == ItemKind::Line || item.kind == ItemKind::Rectangle)
            item.rect.height = 0;
        bool hasSystemKind = false;
        bool hasCaption = false;
        // Options may follow in any order, and a repeated one overwrites the earlier. A word tied
        // to one kind of item has that kind in its condition, so "reset" on a label falls through
        // to the unknown word error.
        while (More()) {
            const QString w = Next({}).toLower();
            if (w == QLatin1String("at")) {
                item.rect.left = Number(QStringLiteral("the left edge"));
                item.rect.top = Number(QStringLiteral("the top edge"));
            } else if (w == QLatin1String("size")) {
                item.rect.width = Number(QStringLiteral("the width"));
                item.rect.height = Number(QStringLiteral("the height"));
            } else if (w == QLatin1String("font")) {
                item.font.family = Next(QStringLiteral("the font's name"));
                item.font.pointSize = Number(QStringLiteral("the font's size"));
            } else if (w == QLatin1String("bold"))
                item.font.bold = true;
            else if (w == QLatin1String("italic"))
                item.font.italic = true;
            else if (w == QLatin1String("underline"))
                item.font.underline = true;
            else if (w == QLatin1String("align")) {
                const QString a = Next(QStringLiteral("the alignment")).toLower();
                if (a == QLatin1String("left"))
                    item.alignment = report::Alignment::Left;
                else if (a == QLatin1String("right"))
                    item.alignment = report::Alignment::Right;
                else if (a == QLatin1String("center") || a == QLatin1String("centre"))
                    item.alignment = report::Alignment::Center;
                else
                    Fail(QStringLiteral("align must be left, right or center, not '%1'").arg(a));
            } else if (w == QLatin1String("caption")) {
                item.caption = Next(QStringLiteral("the caption"));
                hasCaption = true;
            }
            else if (w == QLatin1String("field") && item.kind == ItemKind::DataText)
                item.field = Next(QStringLiteral("the field's name"));
            else if (w == QLatin1String("mask"))
                item.mask = Next(QStringLiteral("the mask"));
            else if (w == QLatin1String("expr") && item.kind == ItemKind::Expression)
                item.expression = Next(QStringLiteral("the expression"));
            else if (w == QLatin1String("reset") && item.kind == ItemKind::Expression)
                item.resetAfterPrint = true;
            else if (w == QLatin1String("kind") && item.kind == ItemKind::SystemData) {
                item.system = SystemKind(Next(QStringLiteral("the system datum")));
                // item.system alone cannot tell whether a kind was written, so the flag records it
                // for the check below.
                hasSystemKind = true;
            } else if (w == QLatin1String("pen"))
                item.penWidth = Number(QStringLiteral("the pen width"));
            else if (w == QLatin1String("file") && item.kind == ItemKind::Image) {
                item.imageFile = Next(QStringLiteral("the image file"));
                item.image = LoadImage(item.imageFile);
            }
            else
                Fail(QStringLiteral("unknown word '%1' for a %2").arg(w, word));
        }
        if (item.kind == ItemKind::DataText && item.field.isEmpty())
            Fail(QStringLiteral("the field %1 names no field").arg(item.name));
        if (item.kind == ItemKind::Expression && item.expression.isEmpty())
            Fail(QStringLiteral("the expression %1 has no expr").arg(item.name));
        if (item.kind == ItemKind::SystemData && !hasSystemKind)
            Fail(QStringLiteral("the system item %1 has no kind").arg(item.name));
        // Tested by flag and not by an empty caption, so that caption "" gives the bare page
        // number without "Page ".
        if (item.system == report::SystemDataKind::PageNumber && item.kind == ItemKind::SystemData && !hasCaption)
            item.caption = QStringLiteral("Page ");
        // A file that cannot be read has already failed in LoadImage, so a null image here means
        // no "file" was given.
        if (item.kind == ItemKind::Image && item.image.isNull())
            Fail(QStringLiteral("the image %1 has no file").arg(item.name));
        band_->items.push_back(std::move(item));
    }

    report::SystemDataKind SystemKind(const QString& name)
    {
        static const std::map<QString, report::SystemDataKind> kinds{
            {"date", report::SystemDataKind::Date}, {"time", report::SystemDataKind::Time},
            {"datetime", report::SystemDataKind::DateTime}, {"page", report::SystemDataKind::PageNumber},
            {"title", report::SystemDataKind::ReportTitle}};
        // The keys are lower case, so the name is lowered for the search; the message shows it as
        // written.
        auto it = kinds.find(name.toLower());
        if (it == kinds.end())
            Fail(QStringLiteral("kind must be date, time, datetime, page or title, not '%1'").arg(name));
        return it->second;
    }

    QString fileName_;
    std::vector<ProjectReport> reports_;
    // Points into reports_, and is null outside a report.
    ProjectReport* report_ = nullptr;
    Block block_ = Block::None;
    // Points into the open report's layout and takes the items that follow; null while no band is
    // open.
    Band* band_ = nullptr;
    // The words of the current line, with pos_ the next one to take; both are set anew for each
    // line.
    QStringList words_;
    int pos_ = 0;
    // Counted from 1 and set before the line is split, so that errors in quoting name the right
    // line too.
    int line_ = 0;
};

} // namespace

std::vector<ProjectReport> ReadProject(const QString& text, const QString& fileName, QString* trailing)
{
    return Reader(fileName).Read(text, trailing);
}

QImage LoadProjectImage(const QString& projectFile, const QString& file)
{
    // Images lie beside the project; a name cannot lead elsewhere.
    if (file.isEmpty() || QDir::isAbsolutePath(file) || file.contains(QLatin1String("..")))
        throw text::Exception(QStringLiteral("the image '%1' must be a file beside the project").arg(file));
    // Relative to the project file's folder, not the working directory. A name such as
    // "img/logo.png" passes the check above and is looked for in a folder below the project.
    const QString path = QFileInfo(projectFile).absoluteDir().filePath(file);
    QImage image(path);
    // QImage does not throw: a missing file and an unknown format both give a null image.
    if (image.isNull())
        throw text::Exception(QStringLiteral("the image %1 cannot be read").arg(path));
    return image;
}

} // namespace rave
