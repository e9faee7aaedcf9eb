/*
 * Turns a topic text file and a program's menu table into a folder of linked HTML pages, and
 * copies a finished book to its installed place. WriteHelpBook parses the topics, builds the pages
 * in memory and touches the disk only if the shared error list is still empty. Building a page
 * marks its topic as used, so the search for unused topics must come after the contents page.
 * Writing and installing both fill a staging folder beside the target, which Replace then swaps in
 * by renaming.
 */
#include "shared/help/HelpBook.h"
#include "platform/text/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <vector>

namespace shared {

namespace {

// One section of the topic texts: "[300]" for a numbered topic, "[ACH]" for a
// command without a number of its own, which the contents page describes.
struct Topic {
    QString what;
    QStringList how;
    QList<QPair<QString, QString>> messages;  // the message as shown, what it means
    // Set when a page takes the text; a section still unmarked at the end is reported as belonging
    // to no menu item.
    bool used = false;
};

struct Topics {
    QMap<QString, Topic> byKey;
    QStringList errors;
};

// Collects errors instead of stopping at the first, so one run reports the bad lines together.
// Only a file that cannot be opened ends the reading early.
Topics ReadTopics(const QString& path) {
    Topics topics;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        topics.errors << "Cannot read " + path;
        return topics;
    }
    QTextStream in(&file);
    // Points into the map, whose nodes stay in place when further sections are inserted.
    Topic* topic = nullptr;
    // May point at a list element that a later append could move, so each branch that appends sets
    // it again at once.
    QString* last = nullptr;  // the field a continuation line adds to
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine();
        const QString where = QString("%1:%2: ").arg(path).arg(number);
        // A comment needs its # in the first column; an indented one is taken as continuation
        // text. Blank lines leave the current field open, so a continuation may follow them.
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        if (line.front().isSpace()) {
            if (!last) topics.errors << where + "continuation without a field";
            else *last += ' ' + line.trimmed();
            continue;
        }
        if (line.startsWith('[') && line.trimmed().endsWith(']')) {
            // "[ 300 ]" becomes " 300 ]", then " 300 ", then "300", so spaces inside the brackets
            // do not matter.
            const QString key = line.trimmed().mid(1).chopped(1).trimmed();
            if (topics.byKey.contains(key)) topics.errors << where + "second section [" + key + "]";
            topic = &topics.byKey[key];
            // Without this reset, an indented line right after a section heading would be added to
            // the previous section's last field.
            last = nullptr;
            continue;
        }
        // Only the first colon divides the line: "How: Type: ALL" has the field How and the value
        // "Type: ALL".
        const qsizetype colon = line.indexOf(':');
        if (!topic || colon < 0) {
            topics.errors << where + "expected a [section] or a Field: line";
            continue;
        }
        const QString field = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (field == "What") {
            topic->what = value;
            last = &topic->what;
        } else if (field == "How") {
            topic->how << value;
            last = &topic->how.back();
        } else if (field == "Message") {
            const qsizetype bar = value.indexOf('|');
            if (bar < 0) {
                topics.errors << where + "a Message needs \"text\" | meaning";
                continue;
            }
            topic->messages.append({value.left(bar).trimmed(), value.mid(bar + 1).trimmed()});
            last = &topic->messages.back().second;
        } else {
            topics.errors << where + "unknown field " + field;
        }
    }
    return topics;
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

QString Caption(const MenuEntry& e) {
    // Works on a copy because remove changes the string in place; the menu table keeps its &
    // accelerator marks.
    QString caption = e.caption;
    return caption.remove('&');
}

// The menu as a tree: each entry's parent, by index into the program's table.
struct Menu {
    std::span<const MenuEntry> entries;
    std::vector<int> parent;

    // The open list holds the chain of ancestors of the next entry, and cutting it to the entry's
    // depth drops finished branches. Depths 0, 1, 2, 1 give the parents -1, 0, 1, 0. Depth may
    // rise by at most one between neighbours, since resize would fill a gap with index 0.
    explicit Menu(std::span<const MenuEntry> tree) : entries(tree) {
        std::vector<int> open;
        for (const MenuEntry& e : entries) {
            open.resize(e.depth);
            parent.push_back(open.empty() ? -1 : open.back());
            open.push_back(static_cast<int>(parent.size()) - 1);
        }
    }
    int Size() const { return static_cast<int>(entries.size()); }
    const MenuEntry& At(int i) const { return entries[i]; }
    bool IsLeaf(int i) const { return !HasChildren(entries, entries[i]); }
    int Context(int i) const { return EffectiveHelpContext(entries, entries[i]); }
    // Everything below an entry follows it directly with a greater depth, so the scan ends at the
    // first entry that is not deeper. The parent test then keeps the direct children only.
    std::vector<int> Children(int i) const {
        std::vector<int> children;
        for (int j = i + 1; j < Size() && At(j).depth > At(i).depth; ++j)
            if (parent[j] == i) children.push_back(j);
        return children;
    }
    // Climbs from j through its parents; an entry is not under itself.
    bool Under(int j, int i) const {
        for (int p = parent[j]; p >= 0; p = parent[p])
            if (p == i) return true;
        return false;
    }
    // The names run from the top menu down to the entry itself, which is included.
    QStringList Path(int i) const {
        QStringList path;
        for (int p = i; p >= 0; p = parent[p]) path.prepend(Caption(At(p)));
        return path;
    }
};

QString GateText(Gate gate) {
    switch (gate) {
    case Gate::AllLevels: return "every security level";
    case Gate::RefuseLevel1: return "every security level but 1";
    case Gate::Level4Only: return "security level 4 only";
    case Gate::Submenu: break;
    }
    return {};
}

const char* const kStyle =
    "body{font-family:sans-serif;max-width:48em;margin:1em auto;padding:0 1em;line-height:1.4}"
    "p.path{font-size:90%}p.note{background:#fff6d5;padding:.4em}dt{font-weight:bold;margin-top:.5em}"
    "ul ul{margin-top:.2em}footer{margin-top:2em;font-size:85%;color:#555}";

// Titles are passed as plain text and escaped here; escaping them beforehand would show the
// entities to the reader.
QString PageStart(const QString& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escaped(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"help.css\">\n</head>\n<body>\n";
}

QString Paragraphs(const QStringList& texts, const char* tag = "p") {
    QString html;
    // Both values go in with one arg call, so a % followed by a digit in the help text is not
    // mistaken for a placeholder.
    for (const QString& t : texts) html += QString("<%1>%2</%1>\n").arg(tag, Escaped(t));
    return html;
}

QString MessagesHtml(const QList<QPair<QString, QString>>& messages) {
    QString html = "<dl>\n";
    for (const auto& [text, meaning] : messages)
        html += "<dt>" + Escaped(text) + "</dt><dd>" + Escaped(meaning) + "</dd>\n";
    return html + "</dl>\n";
}

const QPair<QString, QString> kRefused{
    "\"Access Denied\" (caption \"Invalid Security Level\")",
    "Your security level may not use this command. Nothing was done; ask an employee of a higher "
    "level, or the administrator to change your level."};

// The page of numbered item I: the item, the commands under it that take its
// number, who may use them and what their messages mean.
QString TopicPage(const Menu& menu, int i, const Topic& topic) {
    const MenuEntry& e = menu.At(i);
    std::vector<int> commands;  // the commands this page covers
    if (menu.IsLeaf(i)) commands.push_back(i);
    // Leaves with a different effective number are passed over, as their F1 leads to another page.
    // The scan can stop at the first entry outside the branch because a branch is contiguous.
    for (int j = i + 1; j < menu.Size() && menu.Under(j, i); ++j)
        if (menu.IsLeaf(j) && menu.Context(j) == e.helpContext) commands.push_back(j);

    QString html = PageStart(Caption(e));
    QStringList path = menu.Path(i);
    // The item itself appears as the heading, so the trail ends at its parent.
    path.removeLast();
    html += "<p class=\"path\"><a href=\"index.html\">Help Topics</a>";
    for (const QString& step : path) html += " &rsaquo; " + Escaped(step);
    html += "</p>\n<h1>" + Escaped(Caption(e)) + "</h1>\n" + Paragraphs({topic.what});
    if (!topic.how.isEmpty()) html += "<h2>How to use it</h2>\n<ol>\n" + Paragraphs(topic.how, "li") + "</ol>\n";

    bool refuses = false, unavailable = false, oneGate = true;
    for (int c : commands) {
        refuses = refuses || menu.At(c).gate != Gate::AllLevels;
        unavailable = unavailable || !menu.At(c).handler;
        // With no commands the loop does not run, so front is never asked of an empty list.
        oneGate = oneGate && menu.At(c).gate == menu.At(commands.front()).gate;
    }
    if (!commands.empty()) {
        html += "<h2>Who may use it</h2>\n";
        // Three commands with one gate get this sentence and a plain list; with different gates
        // they get only the list, each line naming its own gate. A single command gets the
        // sentence alone.
        if (commands.size() == 1 || oneGate) {
            html += "<p>Open to " + GateText(menu.At(commands.front()).gate) + ".</p>\n";
        }
        if (commands.size() > 1 || !oneGate) {
            html += "<ul>\n";
            for (int c : commands) {
                // Drops the part of the path that leads to this page: for an item with 2 names in
                // its path, a command with 4 names is shown by its last 2.
                QStringList where = menu.Path(c).mid(menu.Path(i).size());
                html += "<li>" + Escaped(where.join(" › "));
                if (!oneGate) html += ": " + GateText(menu.At(c).gate);
                if (!menu.At(c).handler) html += " (not available in this release)";
                html += "</li>\n";
            }
            html += "</ul>\n";
        }
    }
    if (unavailable)
        html += "<p class=\"note\">In this release the menu shows " +
                QString(commands.size() == 1 ? "this command" : "the commands marked above") +
                " greyed out: they are not available yet.</p>\n";

    QList<QPair<QString, QString>> messages = topic.messages;
    // The list is a copy, so the general refusal goes before the topic's own messages without
    // changing the topic.
    if (refuses) messages.prepend(kRefused);
    if (!messages.isEmpty()) html += "<h2>Messages</h2>\n" + MessagesHtml(messages);
    html += QString("<footer>Help context %1 &middot; <a href=\"index.html\">Help Topics</a></footer>\n")
                .arg(e.helpContext);
    return html + "</body>\n</html>\n";
}

// The contents: the whole menu, each item linked to the page it opens with
// F1; the commands whose F1 opens the contents are told here.
QString ContentsPage(const Menu& menu, QMap<QString, Topic>& byKey, QStringList& errors) {
    QString html = PageStart("Help Topics");
    html += "<h1>Help Topics</h1>\n";
    const QString intro = "intro";
    if (byKey.contains(intro)) {
        Topic& t = byKey[intro];
        t.used = true;
        html += Paragraphs({t.what}) + Paragraphs(t.how);
    }
    // A std::function rather than a plain auto lambda, because the body calls itself by name for
    // the submenus.
    std::function<void(int)> item = [&](int i) {
        const MenuEntry& e = menu.At(i);
        const int context = menu.Context(i);
        html += "<li>";
        // The number goes in first and the caption last, so a % in the caption is not replaced by
        // a later arg.
        if (context != 0)  // its own page, or the one it inherits
            html += QString("<a href=\"%1.html\">%2</a>").arg(context).arg(Escaped(Caption(e)));
        else
            html += Escaped(Caption(e));
        if (e.helpContext == 0 && byKey.contains(e.name)) {
            Topic& t = byKey[e.name];
            t.used = true;
            html += ": " + Escaped(t.what);
            if (!t.messages.isEmpty()) html += MessagesHtml(t.messages);
        } else if (e.helpContext == 0 && menu.IsLeaf(i) && context == 0) {
            // F1 on it opens this page, so this page must say what it does.
            bool told = false;
            // A text for any menu above the command is enough, for example one for its top menu,
            // which is printed under that menu's heading.
            for (int p = menu.parent[i]; p >= 0 && !told; p = menu.parent[p])
                told = byKey.contains(menu.At(p).name);
            if (!told) errors << QString("no text for %1 (%2), whose F1 opens the contents").arg(e.name, Caption(e));
        }
        if (e.helpContext == 0 && menu.IsLeaf(i) && menu.At(i).gate == Gate::Level4Only)
            html += " (security level 4 only)";
        const std::vector<int> children = menu.Children(i);
        if (!children.empty()) {
            html += "\n<ul>\n";
            for (int c : children) item(c);
            html += "</ul>\n";
        }
        html += "</li>\n";
    };
    // Only top-level menus start here, as headings; the recursion reaches the entries below them.
    for (int i = 0; i < menu.Size(); ++i) {
        if (menu.At(i).depth != 0) continue;
        html += "<h2>" + Escaped(Caption(menu.At(i))) + "</h2>\n";
        if (byKey.contains(menu.At(i).name)) {
            Topic& t = byKey[menu.At(i).name];
            t.used = true;
            html += Paragraphs({t.what});
        }
        html += "<ul>\n";
        for (int c : menu.Children(i)) item(c);
        html += "</ul>\n";
    }
    html += "<footer>Help context 0</footer>\n";
    return html + "</body>\n</html>\n";
}

QString WriteFile(const QString& path, const QString& text) {
    // Without Text mode the line ends stay a single newline on every platform. MakePrivate runs
    // before any text is written, and flush brings a late write error, such as a full disk, into
    // the result. An empty string means success.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !::text::MakePrivate(file) ||
        file.write(text.toUtf8()) < 0 || !file.flush())
        return "Cannot write " + path + ": " + file.errorString();
    return {};
}

// Puts the complete folder STAGING in the place of TARGET.
// A folder beside TARGET of this process's own, so two programs starting at
// once on one installation never write into each other's copy.
QString Beside(const QString& target, const char* what) {
    // For the target "help", the word "new" and process 42 this gives "help.new-42". A sibling
    // folder lets the swap be done by renaming.
    return QString("%1.%2-%3").arg(target, what).arg(QCoreApplication::applicationPid());
}

// Moves the present book aside, moves the new one in, and deletes the old one only once that has
// worked. On either failure the staging folder is removed, so the caller has nothing to clean up.
QString Replace(const QString& staging, const QString& target) {
    const QString old = Beside(target, "old");
    QDir(old).removeRecursively();
    if (QFileInfo::exists(target) && !QDir().rename(target, old)) {
        QDir(staging).removeRecursively();
        return "Cannot replace " + target;
    }
    if (!QDir().rename(staging, target)) {
        // Brings the previous book back. On a first installation there is none, and the ignored
        // rename simply fails.
        QDir().rename(old, target);
        QDir(staging).removeRecursively();
        return "Cannot move " + staging + " to " + target;
    }
    QDir(old).removeRecursively();
    return {};
}

QStringList Files(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, and SameBook compares two of these lists element by element.
    files.sort();
    return files;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so it differs from any counterpart with
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SameBook(const QString& a, const QString& b) {
    const QStringList files = Files(a);
    // Comparing the names first finds added and missing files; a folder that does not exist gives
    // an empty list.
    if (files != Files(b)) return false;
    for (const QString& f : files)
        if (Contents(QDir(a).filePath(f)) != Contents(QDir(b).filePath(f))) return false;
    return true;
}

} // namespace

QStringList WriteHelpBook(std::span<const MenuEntry> tree, const QString& topicsFile, const QString& folder) {
    Topics topics = ReadTopics(topicsFile);
    QStringList& errors = topics.errors;
    const Menu menu(tree);

    QMap<QString, QString> pages;  // file name -> text
    for (int i = 0; i < menu.Size(); ++i) {
        const MenuEntry& e = menu.At(i);
        if (e.helpContext == 0) continue;
        const QString key = QString::number(e.helpContext);
        // Uses find because the index operator would insert an empty section for a missing number,
        // which would then be reported as unused too.
        auto t = topics.byKey.find(key);
        if (t == topics.byKey.end() || t->what.isEmpty()) {
            errors << QString("no topic [%1] for %2 (%3)").arg(key, e.name, Caption(e));
            continue;
        }
        t->used = true;
        pages[key + ".html"] = TopicPage(menu, i, *t);
    }
    pages["index.html"] = ContentsPage(menu, topics.byKey, errors);
    pages["help.css"] = QString(kStyle) + "\n";
    for (auto t = topics.byKey.cbegin(); t != topics.byKey.cend(); ++t)
        if (!t->used) errors << "topic [" + t.key() + "] belongs to no menu item";
    // Up to here nothing has been written, so a faulty topic file leaves the existing book as it
    // was.
    if (!errors.isEmpty()) return errors;

    // absolutePath also drops a trailing slash; with it, the staging name would land inside the
    // target instead of beside it.
    const QString target = QDir(folder).absolutePath();
    const QString staging = Beside(target, "new");
    // Clears what an earlier process with the same number may have left, so no stale page enters
    // the book.
    QDir(staging).removeRecursively();
    if (!text::MakePrivateFolder(staging)) return {"Cannot create " + staging};
    for (auto p = pages.cbegin(); p != pages.cend(); ++p) {
        const QString error = WriteFile(QDir(staging).filePath(p.key()), p.value());
        if (!error.isEmpty()) {
            QDir(staging).removeRecursively();
            return {error};
        }
    }
    const QString error = Replace(staging, target);
    return error.isEmpty() ? QStringList() : QStringList{error};
}

// The exit code is 0 for a written book, 1 for errors, which go to stderr one per line, and 2 for
// a wrong number of arguments.
int HelpBookTool(int argc, char** argv, std::span<const MenuEntry> tree) {
    if (argc != 3) {
        // argc may be 0, and then argv[0] holds no name to show.
        const QString tool = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QStringLiteral("helpbook");
        std::fprintf(stderr, "usage: %s TOPICS BOOK-FOLDER\n", qPrintable(tool));
        return 2;
    }
    const QStringList errors =
        WriteHelpBook(tree, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    for (const QString& e : errors) std::fprintf(stderr, "%s\n", qPrintable(e));
    return errors.isEmpty() ? 0 : 1;
}

// An empty result means there is no error to report: the book was installed, was already the same,
// or was not shipped at all, which a missing index.html tells.
QString InstallHelpBook(const QString& shipped, const QString& installed) {
    if (!QFileInfo(QDir(shipped).filePath("index.html")).isFile()) return {};
    // An unchanged book is left alone, so its files are not rewritten by every call.
    if (SameBook(shipped, installed)) return {};
    const QString target = QDir(installed).absolutePath();
    const QString staging = Beside(target, "new");
    QDir(staging).removeRecursively();
    for (const QString& f : Files(shipped)) {
        const QString to = QDir(staging).filePath(f);
        // The folder comes first because QFile::copy creates none. It also refuses to overwrite,
        // which is why the staging folder must start out empty.
        if (!text::MakePrivateFolder(QFileInfo(to).absolutePath()) || !QFile::copy(QDir(shipped).filePath(f), to) ||
            !text::MakePrivate(to)) {
            QDir(staging).removeRecursively();
            return "Cannot copy the help book to " + staging;
        }
    }
    return Replace(staging, target);
}

} // namespace shared
