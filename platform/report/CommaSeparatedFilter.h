#pragma once
// The comma-separated export: one line per printed band that holds text, its
// items left to right, values separated by ",", a value quoted ("...", inner
// quotes doubled) when it holds a comma, a quote or a line break, so a value
// never splits its row. A text field's value that a spreadsheet would run as
// a formula (it begins with "=", "+", "-", "@", a tab or a CR) gets a leading
// apostrophe; numbers, money and dates are written as they are, so -5 stays
// "-5". Lines end with CR LF.
#include "platform/report/Document.h"

namespace report {

class Report;

class CommaSeparatedFilter {
public:
    explicit CommaSeparatedFilter(QString fileName) : fileName_(std::move(fileName)) {}
    const QString& FileName() const { return fileName_; }

    // Writes the file whole (an empty report gives an empty file); throws
    // text::Exception naming the file when it cannot be written.
    void Export(const Document& document) const;
    // Lays the report out and exports it.
    void Export(Report& report) const;

    // TEXTFIELDS marks the values of text fields (none when empty).
    static QString Line(const QStringList& values, const std::vector<bool>& textFields = {});
    // VALUE as a text field is written: with the apostrophe when a
    // spreadsheet would take it as a formula.
    static QString GuardedText(const QString& value);
    static QStringList Lines(const Document& document);

private:
    QString fileName_;
};

} // namespace report
